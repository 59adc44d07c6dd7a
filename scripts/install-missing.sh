# Sourced by the project's scripts: install_missing PACKAGE... installs the
# Debian packages among those that are not installed yet, through sudo when
# not root. Says what it does on standard error, so that a script's own
# output stays clean.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "quorbel: installing packages needs root; install sudo or run this as root." >&2
        exit 1
    fi
}

install_missing() {
    local missing=()
    for package in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "quorbel: installing ${missing[*]}" >&2
    as_root apt-get update -q >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >&2
}
