#!/usr/bin/env bash
# Builds the Debian package twice from the same source, as
# `bash scripts/bootstrap.sh package` builds it (the package workflow), and
# checks that the two are the same bytes. The two copies of the source lie
# at paths of different lengths, their files carry times an hour apart, and
# one is built under umask 022, the other under 002; SOURCE_DATE_EPOCH is
# the same for both, as it is for every build of one commit.
#
# Usage: reproducible.sh SOURCE-DIR [CMAKE]
# Exit status 77 (skipped) when the tools the package needs are not
# installed.
set -uo pipefail

source_dir=$1
cmake=${2:-cmake}

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in ninja dpkg-deb dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (bash scripts/bootstrap.sh test installs it)."
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# shellcheck source=SCRIPTDIR/sourcecopy.sh
source "$(dirname "$0")/sourcecopy.sh"
one=$work/a/quorbel
other=$work/a-longer-path/elsewhere/quorbel-copy
copy_source "$source_dir" "$one" || fail "could not copy the source"
copy_source "$source_dir" "$other" || fail "could not copy the source"
find "$other" -exec touch -h -d '1 hour ago' {} +

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}

# Builds the package in source copy $1 under umask $2, logging to $1.log.
build_package() {
    (cd "$1" && umask "$2" && "$cmake" --workflow --preset package) >"$1.log" 2>&1
}
build_package "$one" 022 &
one_pid=$!
build_package "$other" 002 &
other_pid=$!
wait "$one_pid" || fail "the build under umask 022 failed: $(tail -n 30 "$one.log")"
wait "$other_pid" || fail "the build under umask 002 failed: $(tail -n 30 "$other.log")"

one_deb=$(find "$one/build/app" -maxdepth 1 -name 'quorbel_*.deb')
other_deb=$(find "$other/build/app" -maxdepth 1 -name 'quorbel_*.deb')
if [ -z "$one_deb" ] || [ -z "$other_deb" ]; then
    fail "a build wrote no package"
fi

# Says where two packages differ: the ar members' headers, the file list
# with modes and times, and each file's checksum.
explain_difference() {
    local deb
    for deb in "$one_deb" "$other_deb"; do
        echo "== $deb"
        ar tv "$deb" 2>/dev/null
        dpkg-deb --contents "$deb"
        dpkg-deb --info "$deb" md5sums 2>/dev/null
    done
}
if ! cmp -s "$one_deb" "$other_deb"; then
    explain_difference
    fail "the two packages differ"
fi
echo "PASS: two builds from different paths, file times and umasks give the same package:" \
    "$(sha256sum "$one_deb" | cut -d' ' -f1)"
