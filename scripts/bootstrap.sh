#!/usr/bin/env bash
# Sets a Debian 12 or 13 machine up for quorbel and then
#   run:     builds the program alone and starts it;
#   test:    builds and runs every test: the ci, asan and fuzz stages;
#   package: builds the Debian package and prints its path.
# Safe to run again: it installs only what is missing and rebuilds only what
# changed. With --no-install, or QUORBEL_NO_INSTALL=1, it installs nothing
# and says what is missing; elsewhere than on Debian it installs nothing
# either, and names what it needs.
set -euo pipefail

cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--no-install] run|test|package" >&2
    exit 2
}
if [ "${1:-}" = --no-install ]; then
    export QUORBEL_NO_INSTALL=1
    shift
fi
mode=${1:-}
case "$mode" in
run | test | package) ;;
*) usage ;;
esac
[ $# -eq 1 ] || usage

# What each command installs, by Debian package name: the lists in
# scripts/packages/, one package a line, with the reason for each group.
packages_of() {
    sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "scripts/packages/$1.list"
}
mapfile -t program_packages < <(packages_of program)
mapfile -t package_packages < <(packages_of package)
mapfile -t test_packages < <(packages_of test)

# shellcheck source=scripts/install-missing.sh
source scripts/install-missing.sh

jobs=$(nproc)

# The time a build records: the last commit's, or the release date's in a
# source tree without git, unless the caller gives one. Every build of one
# source so gets the same bytes, the package's above all; it is set for
# every mode, since run, test and package share build trees and a build
# does not notice when only the time changes.
source_date_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    elif [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
        git log -1 --format=%ct
    else
        date -u -d "$(sed -n 's/^set(QUORBEL_RELEASE_DATE \([0-9-]*\))$/\1/p' CMakeLists.txt)" +%s
    fi
}
SOURCE_DATE_EPOCH=$(source_date_epoch)
export SOURCE_DATE_EPOCH

# The test command's stages and their results, for the closing summary.
passed=0
failed=0

# Adds one stage's results, from the JUnit file ctest wrote and its exit
# status, to the totals. This command has installed every tool the tests
# use, so a test that skipped (an X server that did not start, say) or could
# not run at all (its executable missing) counts as failed; and a ctest that
# failed counts as one failure at least, whatever its file says.
count_results() {
    local junit=$1 status=$2 suite tests failures skipped disabled
    suite=$(tr '\n\t' '  ' <"$junit" | grep -o '<testsuite [^>]*>' | head -n 1 || true)
    attribute() { grep -o " $1=\"[0-9]*\"" <<<"$suite" | tr -dc '0-9' || true; }
    tests=$(attribute tests)
    failures=$(attribute failures)
    skipped=$(attribute skipped)
    disabled=$(attribute disabled)
    local stage_failed=$((${failures:-0} + ${skipped:-0} + ${disabled:-0}))
    if [ "$status" -ne 0 ] && [ "$stage_failed" -eq 0 ]; then
        echo "=== ctest failed (exit status $status) ==="
        stage_failed=1
    fi
    failed=$((failed + stage_failed))
    passed=$((passed + ${tests:-0} - ${failures:-0} - ${skipped:-0} - ${disabled:-0}))
}

# Configures, builds and tests one preset under a heading of its own. A stage
# that does not build counts as one failure; the next stage runs all the same.
stage() {
    local preset=$1 heading=$2
    local junit=$PWD/build/$preset-results.xml
    echo
    echo "=== $preset: $heading ==="
    rm -f "$junit"
    if ! cmake --preset "$preset" || ! cmake --build --preset "$preset" --parallel "$jobs"; then
        echo "=== $preset: the build failed, its tests did not run ==="
        failed=$((failed + 1))
        return
    fi
    local ctest=(ctest --preset "$preset" --parallel "$jobs" --output-junit "$junit")
    local status=0
    if [ "$preset" = fuzz ]; then
        # Verbose, so that each target's opening and closing lines show as
        # they come; the rest of ctest's verbose talk is left out.
        "${ctest[@]}" --verbose | sed -n -u \
            -e 's/^[0-9]*: \(fuzz_[a-z]*: \)/\1/p' \
            -e '/Test *#[0-9]*:/p' -e '/tests passed\|tests failed\|Total Test time/p' \
            -e '/The following tests/,$p' || status=${PIPESTATUS[0]}
    else
        "${ctest[@]}" || status=$?
    fi
    if [ -f "$junit" ]; then
        count_results "$junit" "$status"
    else
        echo "=== $preset: ctest wrote no results ==="
        failed=$((failed + 1))
    fi
}

# Starts the built program. Without a display for it, the program says so
# itself, in one line, and exits with status 1.
start_program() {
    exec build/app/app/quorbel
}

# Builds the package and checks that it depends on the Qt libraries: CPack
# itself refuses to write one without them (packaging/cpack-checks.cmake
# and packaging/check-deb-depends.cmake).
make_package() {
    cmake --workflow --preset package >&2
    local deb
    deb=$(find build/app -maxdepth 1 -name 'quorbel_*.deb' -printf '%T@ %p\n' 2>/dev/null |
        sort -nr | head -n 1 | cut -d' ' -f2- || true)
    if [ -z "$deb" ]; then
        echo "quorbel: CPack reported success but wrote no package in build/app." >&2
        exit 1
    fi
    echo "quorbel: Depends: $(dpkg-deb -f "$deb" Depends)" >&2
    realpath "$deb"
}

case "$mode" in
run)
    install_missing "${program_packages[@]}"
    cmake --preset app
    cmake --build --preset app --parallel "$jobs"
    start_program
    ;;
package)
    install_missing "${program_packages[@]}" "${package_packages[@]}"
    make_package
    ;;
test)
    install_missing "${program_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    stage ci "the test suite, warnings as errors"
    stage asan "the test suite under the address, undefined-behaviour and leak sanitizers"
    stage fuzz "the libFuzzer targets, a minute each"
    echo
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
esac
