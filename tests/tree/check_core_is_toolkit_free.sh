#!/usr/bin/env bash
# The core must build without any toolkit: no Qt header in its sources and
# no Qt library among what its target links.
set -euo pipefail
source_dir=$1
build_dir=$2

if grep -rnE '#\s*include\s*[<"](Q[A-Za-z]|qt)' "$source_dir/core"; then
    echo "core/ includes Qt headers (above)" >&2
    exit 1
fi
# Each entry of the compilation database names its command before its file.
if awk -v core="$source_dir/core/" '
    /"command":/ { command = $0 }
    /"file":/ && index($0, core) && tolower(command) ~ /qt/ { print; found = 1 }
    END { exit !found }' "$build_dir/compile_commands.json"; then
    echo "core/ is compiled against Qt (above)" >&2
    exit 1
fi
if grep -rn 'Qt' "$source_dir/core/CMakeLists.txt" | grep -v '^\S*:\s*#'; then
    echo "core/CMakeLists.txt mentions Qt (above)" >&2
    exit 1
fi
echo "core is toolkit-free"
