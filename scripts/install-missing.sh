# shellcheck shell=bash
# Sourced by the project's scripts: install_missing PACKAGE... installs the
# Debian packages among those that are not installed yet, through sudo when
# not root. Says what it does on standard error, so that a script's own
# output stays clean.
#
# QUORBEL_NO_INSTALL=1 installs nothing: what is missing is said, and the
# script goes on without it. Where there is no dpkg-query or apt-get, this
# is not Debian: nothing is installed, the packages are named by their
# Debian names, and the commands among them are looked for.

# The command that tells, on any system, whether what a package holds is
# there; the others (libraries, headers, fonts) cannot be looked for here.
declare -gA quorbel_package_command=(
    [cmake]=cmake [ninja-build]=ninja [g++]=g++ [git]=git [clang-format]=clang-format
    [dpkg-dev]=dpkg-shlibdeps [file]=file [devscripts]=hardening-check
    [xvfb]=Xvfb [openbox]=openbox [xdotool]=xdotool [wmctrl]=wmctrl [x11-utils]=xwininfo
    [imagemagick]=import [dbus-daemon]=dbus-daemon [dbus-bin]=dbus-send [orca]=orca
    [desktop-file-utils]=desktop-file-validate [appstream]=appstreamcli
    [shellcheck]=shellcheck [clang]=clang++ [llvm]=llvm-symbolizer [valgrind]=valgrind
)

quorbel_say() {
    echo "quorbel: $*" >&2
}

quorbel_no_install() {
    [ -n "${QUORBEL_NO_INSTALL:-}" ] && [ "$QUORBEL_NO_INSTALL" != 0 ]
}

# Runs a command as root: as it is when root, otherwise through sudo, which
# may ask for a password only where there is a terminal to ask it on.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif ! command -v sudo >/dev/null 2>&1; then
        quorbel_say "installing packages needs root, and sudo is not installed."
        return 1
    elif sudo -n true 2>/dev/null; then
        sudo -n "$@"
    elif (: </dev/tty) 2>/dev/null; then
        sudo "$@"
    else
        quorbel_say "installing packages needs root, and sudo wants a password" \
            "with no terminal to ask for it on."
        return 1
    fi
}

# Not Debian ($1 names what is missing of dpkg-query and apt-get): says
# what the step needs and looks for the commands among it. Fails when one is
# missing, unless QUORBEL_NO_INSTALL is set.
quorbel_check_elsewhere() {
    local absent=$1 package command missing=() unchecked=()
    shift
    for package in "$@"; do
        command=${quorbel_package_command[$package]:-}
        if [ -z "$command" ]; then
            unchecked+=("$package")
        elif ! command -v "$command" >/dev/null 2>&1; then
            missing+=("$command ($package)")
        fi
    done
    quorbel_say "no $absent here: this script installs packages on Debian only."
    quorbel_say "what this needs, by Debian package name: $*"
    if [ ${#missing[@]} -gt 0 ]; then
        quorbel_say "missing commands: ${missing[*]}"
        if quorbel_no_install; then
            quorbel_say "QUORBEL_NO_INSTALL is set: going on without them."
            return 0
        fi
        quorbel_say "install them from this system's own packages and run again," \
            "or set QUORBEL_NO_INSTALL=1 to go on without them."
        return 1
    fi
    if [ ${#unchecked[@]} -gt 0 ]; then
        quorbel_say "every command is there; not looked for: ${unchecked[*]}" \
            "(one of those missing shows as an error while building or testing)."
    fi
}

install_missing() {
    local tool absent=
    for tool in dpkg-query apt-get; do
        command -v "$tool" >/dev/null 2>&1 || absent=${absent:+$absent or }$tool
    done
    if [ -n "$absent" ]; then
        quorbel_check_elsewhere "$absent" "$@"
        return
    fi
    local missing=() package
    for package in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if quorbel_no_install; then
        quorbel_say "QUORBEL_NO_INSTALL is set, so these are not installed: ${missing[*]};" \
            "going on without them."
        return 0
    fi
    quorbel_say "installing ${missing[*]}"
    if ! as_root apt-get update -q >&2 ||
        ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
            "${missing[@]}" >&2; then
        quorbel_say "could not install ${missing[*]}: run this as root, install them yourself," \
            "or set QUORBEL_NO_INSTALL=1 to go on without them."
        return 1
    fi
}
