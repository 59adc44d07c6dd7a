# shellcheck shell=bash
# copy_source SOURCE-DIR COPY: copies the source as it is, committed or not,
# without any build tree: the files git tracks and those it would track,
# or, where the source is no git work tree, everything but build/. Returns
# non-zero when the copy failed. Sourced by the tests that build copies of
# their own.
copy_source() {
    local source_dir=$1 copy=$2
    mkdir -p "$copy" || return 1
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
            xargs -0 cp --parents -t "$copy")
    else
        (cd "$source_dir" && tar -c --exclude=./build .) | tar -x -C "$copy"
    fi
}
