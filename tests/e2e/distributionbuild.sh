#!/usr/bin/env bash
# Builds a copy of the source the way a distribution's own build does, and
# runs the test suite there: as debhelper configures CMake (build type None,
# the build folder obj-<triplet> inside the source tree, dpkg-buildflags'
# flags exported into the environment), and without the display and
# platform variables the test presets set. The copy lies under a path that
# holds "qt" and is no git work tree, as a release tarball is; afterwards
# its git metadata is put back and the checks of the tree run again, as in
# a packager's git clone with the build folder still in it.
#
# Usage: distributionbuild.sh SOURCE-DIR [CMAKE [CTEST]]
# Exit status 77 (skipped) when the build tools of a Debian package are not
# installed. The parallelism of the build and of its tests follows
# CMAKE_BUILD_PARALLEL_LEVEL, as the outer build's does.
set -uo pipefail

source_dir=$1
cmake=${2:-cmake}
ctest=${3:-ctest}

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in ninja dpkg-buildflags dpkg-architecture git python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (bash scripts/bootstrap.sh test installs it)."
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quorbel-distribution.XXXXXX")
trap 'rm -rf "$work"' EXIT

# shellcheck source=SCRIPTDIR/sourcecopy.sh
source "$(dirname "$0")/sourcecopy.sh"
tree=$work/qt-packaging/quorbel
copy_source "$source_dir" "$tree" || fail "could not copy the source"
# The copy's own git metadata, kept aside while the copy is a tarball.
if ! git -C "$tree" -c init.defaultBranch=main init -q || ! git -C "$tree" add -A ||
    ! mv "$tree/.git" "$work/copy.git"; then
    fail "could not give the copy a git index"
fi

build=obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# The suite in the copy, as dh_auto_configure, dh_auto_build and
# dh_auto_test (debhelper 13) run it, but for the tests running side by
# side. This test and e2e_reproducible, which builds two packages of its
# own, are left out: the one would build again without end, the other
# tells nothing of this build.
distribution_build() {
    cd "$tree" || return 1
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    eval "$(dpkg-buildflags --export=sh)" || return 1
    "$cmake" -S . -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_INSTALL_SYSCONFDIR=/etc -DCMAKE_INSTALL_LOCALSTATEDIR=/var \
        -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
        -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON -DFETCHCONTENT_FULLY_DISCONNECTED=ON \
        -DCMAKE_INSTALL_RUNSTATEDIR=/run -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
        -DCMAKE_VERBOSE_MAKEFILE=ON \
        "-DCMAKE_INSTALL_LIBDIR=lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" &&
        "$cmake" --build "$build" --parallel "$jobs" &&
        LC_ALL=C.UTF-8 CTEST_OUTPUT_ON_FAILURE=1 "$ctest" --test-dir "$build" --parallel "$jobs" \
            --exclude-regex '^(e2e_distribution_build|e2e_reproducible)$'
}
log=$work/build.log
(distribution_build) >"$log" 2>&1 || fail "the build or its tests failed: $(tail -n 60 "$log")"

# tree_checks SOURCES: the checks of the tree again, on their own; the
# includes must have been read from SOURCES ("named by the build", "tracked
# by git").
tree_checks() {
    (cd "$tree" && "$ctest" --test-dir "$build" --verbose --no-tests=error \
        --tests-regex '^(includes_form_a_tree|core_is_toolkit_free)$') >"$log" 2>&1 ||
        fail "the checks of the tree failed with the sources $1: $(tail -n 40 "$log")"
    grep -q "C++ sources $1 " "$log" ||
        fail "the tree's includes were not read from the sources $1: $(tail -n 40 "$log")"
}
tree_checks "named by the build"
mv "$work/copy.git" "$tree/.git" || fail "could not put the copy's git metadata back"
tree_checks "tracked by git"

echo "PASS: built and tested as debhelper does, in $build inside a tree under a path holding \"qt\""
