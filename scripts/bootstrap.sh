#!/usr/bin/env bash
# Sets a Debian 12 machine up for quorbel, builds it, then starts the
# program ("run") or runs every test ("test"). Safe to run again: it installs
# only what is missing and rebuilds only what changed.
set -euo pipefail

cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

# What building, running and testing need, by Debian package name.
packages=(
    cmake ninja-build g++ git clang-format
    qt6-base-dev libgtest-dev
    fonts-arphic-uming # a Traditional Chinese Ming face for the screens' larger texts
    # the end-to-end tests: an X server, a window manager, real input,
    # window properties and screenshots, and the desktop-file validators
    xvfb openbox xdotool wmctrl x11-utils imagemagick
    at-spi2-core dbus-daemon dbus-bin python3-pyatspi # a screen reader's accessibility bus and listener
    desktop-file-utils appstream
    # the fuzz targets: clang with libFuzzer and its sanitizer runtimes; and
    # llvm-symbolizer, for readable sanitizer reports
    clang libclang-rt-dev llvm
)

# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh

# Configures, builds and tests one preset.
workflow() {
    cmake --preset "$1"
    cmake --build --preset "$1" --parallel "$(nproc)"
    ctest --preset "$1" --parallel "$(nproc)"
}

install_missing "${packages[@]}"

if [ "$mode" = test ]; then
    workflow ci
    workflow asan
    workflow fuzz
    exit
fi

cmake --preset dev
cmake --build --preset dev --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "quorbel: no display to show the program on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    exit 1
fi
exec build/dev/app/quorbel
