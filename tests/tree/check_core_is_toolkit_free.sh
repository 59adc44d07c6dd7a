#!/usr/bin/env bash
# The core must build without any toolkit: no Qt header among what its
# sources include, no Qt library among what its target links, and neither
# Qt's include directories nor its modules' definitions on the lines it is
# compiled with. What the core is comes from CMake (its target's sources
# and links, and the build's compilation database), so that neither a build
# folder inside the tree nor the tree's own path counts.
#
# Usage: check_core_is_toolkit_free.sh COMPILE-COMMANDS CORE-SOURCES QT-INCLUDE-DIRS [LINKED...]
# CORE-SOURCES and QT-INCLUDE-DIRS are files of one path a line (the second
# empty in a build without Qt); LINKED are the libraries the core links.
set -euo pipefail
compile_commands=$1
core_sources=$2
qt_includes=$3
shift 3

mapfile -t sources <"$core_sources"
if [ "${#sources[@]}" -eq 0 ]; then
    echo "$core_sources lists no source of the core" >&2
    exit 1
fi

failed=0
if grep -nE '^\s*#\s*include\s*(["<]Q[A-Za-z]|<q[a-z0-9_]*\.h>)' "${sources[@]}"; then
    echo "core/ includes Qt headers (above)" >&2
    failed=1
fi

for library in "$@"; do
    if [[ $library =~ (^|[^A-Za-z0-9_])(Qt[0-9]*::|libQt[0-9]) ]]; then
        echo "the core links $library" >&2
        failed=1
    fi
done

# CMake writes each entry of the database a field a line, its command
# before its file. A command is read word by word: "-isystem DIR",
# "-IDIR", "-I DIR", "-DQT_CORE_LIB".
if ! awk -v sources="$core_sources" -v qt="$qt_includes" '
    BEGIN {
        while ((getline line < sources) > 0) core[line] = 1
        while ((getline line < qt) > 0) if (line != "") qtdir[line] = 1
    }
    function value(text) {
        sub(/^[^:]*: *"/, "", text)
        sub(/",? *$/, "", text)
        gsub(/\\"/, "\"", text)
        gsub(/\\\\/, "\\", text)
        return text
    }
    /^ *"command":/ { command = value($0) }
    /^ *"file":/ {
        file = value($0)
        if (!(file in core)) next
        seen++
        n = split(command, word, / +/)
        for (i = 1; i <= n; i++) {
            dir = ""
            if (word[i] == "-isystem" || word[i] == "-I") dir = word[i + 1]
            else if (word[i] ~ /^-I/) dir = substr(word[i], 3)
            if (dir in qtdir || word[i] ~ /^-DQT_[A-Z0-9_]*_LIB$/) {
                print file ": compiled with " (dir == "" ? word[i] : dir)
                bad = 1
            }
        }
    }
    END {
        if (!seen) { print "no source of the core in the compilation database"; exit 1 }
        exit bad
    }' "$compile_commands" >&2; then
    echo "core/ is compiled against Qt (above)" >&2
    failed=1
fi

[ "$failed" -eq 0 ] && echo "core is toolkit-free: ${#sources[@]} sources, their compile lines and links"
exit "$failed"
