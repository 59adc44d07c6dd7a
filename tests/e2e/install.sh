#!/usr/bin/env bash
# Installs the build into a scratch root the way the Debian package does
# (prefix /usr) and checks what desktops read from it: the menu entry, the
# software-centre data, the icon at every size, and that they name each other
# by the one application id; and, in a build with the release flags, that
# the program is hardened. Then packs the Debian package and checks that it
# depends on the Qt libraries the program links and on a font for its
# Chinese texts.
#
# Usage: install.sh BUILD-DIR [CMAKE [CPACK]]
# Exit status 77 (skipped) when the validators, or the tools the package
# needs, are not installed. The hardening is checked where hardening-check
# (devscripts) is installed, and said so where not.
set -uo pipefail

build=$1
cmake=${2:-cmake}
cpack=${3:-$(dirname "$cmake")/cpack}
readonly ID=org.quorbel.Quorbel

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (bash scripts/bootstrap.sh test installs it)."
        exit 77
    fi
done

root=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$root.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$root.log")"
rm -f "$root.log"
share=$root/usr/share

# A game's program, in the place Debian gives games.
[ -x "$root/usr/games/quorbel" ] || fail "no executable /usr/games/quorbel"
[ ! -e "$root/usr/bin" ] || fail "something is installed in /usr/bin: $(ls "$root/usr/bin")"

desktop=$share/applications/$ID.desktop
[ -f "$desktop" ] || fail "no desktop entry $ID.desktop"
# The validator prints hints, warnings and errors alike; none is acceptable.
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate: $report"
fi
grep -qx "Icon=$ID" "$desktop" || fail "the desktop entry does not name the icon $ID"
grep -qx "Exec=quorbel" "$desktop" || fail "the desktop entry does not start quorbel"

metainfo=$share/metainfo/$ID.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo $ID.metainfo.xml"
grep -q "<id>$ID</id>" "$metainfo" || fail "the metainfo's id is not $ID"
grep -q '<image>https://' "$metainfo" || fail "the metainfo has no screenshot"
# validate-tree also checks that the launchable desktop entry is installed.
report=$(appstreamcli validate-tree --no-net --explain "$root" 2>&1) ||
    fail "appstreamcli validate-tree: $report"

# Prints the width and height recorded in a PNG's header, two 32-bit
# big-endian numbers.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '
        function be32(i) { return (($i * 256 + $(i + 1)) * 256 + $(i + 2)) * 256 + $(i + 3) }
        { print be32(1) "x" be32(5) }'
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$ID.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
        fail "the ${size}x${size} icon is not a PNG"
    actual=$(png_size "$icon")
    [ "$actual" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$ID.svg" 2>/dev/null || fail "no scalable icon"

gzip -t "$share/man/man6/quorbel.6.gz" 2>/dev/null || fail "no manual page quorbel(6)"
# DEP-5's name for the MIT licence.
grep -qx 'License: Expat' "$share/doc/quorbel/copyright" 2>/dev/null ||
    fail "the copyright file does not name the Expat licence"

# Installed files are 0644 and directories 0755, whatever the umask of the
# build; only the program is executable.
modes=$(find "$root/usr" \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -path "$root/usr/games/quorbel" \) \
    -printf '%m %P\n')
[ -z "$modes" ] || fail "installed with other modes: $modes"
[ "$(stat -c %a "$root/usr/games/quorbel")" = 755 ] || fail "the program is not installed 0755"

echo "PASS: the installed desktop entry, metainfo, icons and manual page"

# The release flags make the program hardened as Debian hardens its
# packages: stack protector, position-independent code, read-only
# relocations bound at start. _FORTIFY_SOURCE must be on every compile line;
# hardening-check cannot see it here, since every memcpy, memmove and memset
# the program calls is on a buffer whose size is not known when compiling
# (strings and vectors of the C++ library), which no fortify level can
# check, so its "only unprotected functions" verdict is accepted.
check_hardening() {
    local binary=$1 report feature
    report=$(hardening-check "$binary" 2>&1)
    for feature in "Position Independent Executable" "Stack protected" \
        "Read-only relocations" "Immediate binding"; do
        grep -q "^ $feature: yes" <<<"$report" || fail "not hardened: $report"
    done
    grep -Eq '^ Fortify Source functions: (yes|unknown|no, only unprotected functions found!)' <<<"$report" ||
        fail "fortify: $report"
    if awk '/"command":/ && !/-D_FORTIFY_SOURCE=[1-9]/ { found = 1 } END { exit !found }' \
        "$build/compile_commands.json"; then
        fail "a compile line of the build lacks -D_FORTIFY_SOURCE"
    fi
    echo "PASS: hardened: $(grep -E '^ (Position|Stack protected|Fortify|Read-only|Immediate)' <<<"$report" |
        sed 's/^ //' | paste -sd ';' | sed 's/;/; /g')"
}
if ! grep -qx 'QUORBEL_RELEASE_FLAGS:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "NOTE: the hardening is not checked: this build is made without the release flags."
elif ! command -v hardening-check >/dev/null 2>&1; then
    echo "NOTE: the hardening is not checked: hardening-check (devscripts) is not installed."
else
    check_hardening "$root/usr/games/quorbel"
fi

for tool in dpkg-deb dpkg-shlibdeps file; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: the Debian package: $tool is not installed (bash scripts/bootstrap.sh test installs it)."
        exit 77
    fi
done
packages=$root/packages
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$packages" >"$root.log" 2>&1 ||
    fail "cpack -G DEB failed: $(cat "$root.log")"
rm -f "$root.log"
deb=$(find "$packages" -maxdepth 1 -name 'quorbel_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack wrote no package"
contents=$(dpkg-deb --contents "$deb") || fail "dpkg-deb cannot read $deb"
grep -q ' \./usr/games/quorbel$' <<<"$contents" || fail "the package holds no /usr/games/quorbel"
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "the package's section is not games"
depends=$(dpkg-deb --field "$deb" Depends)
# Debian 13 calls the core library libqt6core6t64.
for package in libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Eq "(^|, )$package(t64)?( |,|$)" <<<"$depends" ||
        fail "the package does not depend on $package: Depends: $depends"
done
grep -Eq '(^|, )fonts-arphic-uming \| fonts-noto-cjk(,|$)' <<<"$depends" ||
    fail "the package does not depend on a font of the screens' Chinese texts: Depends: $depends"
echo "PASS: the Debian package depends on the Qt libraries and a font: $depends"
