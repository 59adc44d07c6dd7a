#!/usr/bin/env bash
# Every C++ file of the tree is formatted by the .clang-format at its root.
set -euo pipefail
cd "$1"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "all C++ files are formatted"
