#!/usr/bin/env bash
# Every shell script of the tree passes shellcheck: the files git tracks
# that end in .sh or start with a #! line naming sh or bash. Run from the
# root, where the scripts' "shellcheck source=" paths start.
set -euo pipefail
cd "$1"
scripts=()
while IFS= read -r -d '' file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -Eq '^#!.*[/ ](ba)?sh( |$)'; then
        scripts+=("$file")
    fi
done < <(git ls-files -z)
shellcheck --external-sources "${scripts[@]}"
echo "every shell script passes shellcheck"
