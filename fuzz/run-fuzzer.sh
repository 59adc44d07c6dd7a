#!/usr/bin/env bash
# Runs one fuzz target as a test and says in one line when it starts and in
# one when it ends, with its executions and seconds; libFuzzer's own running
# commentary goes to a log beside the corpus, shown only when the run fails.
#
# Usage: run-fuzzer.sh NAME TARGET LOG LIBFUZZER-ARGUMENT... CORPUS-DIR...
set -uo pipefail

name=$1 target=$2 log=$3
shift 3

seeds=0
for argument in "$@"; do
    [ -d "$argument" ] && seeds=$((seeds + $(find "$argument" -type f | wc -l)))
done
echo "$name: started, on $seeds inputs"

start=$(date +%s.%N)
"$target" "$@" >"$log" 2>&1
status=$?
seconds=$(awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { printf "%.1f", end - start }')
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)

if [ "$status" -eq 0 ]; then
    echo "$name: ${executions:-?} executions in $seconds s, nothing found"
else
    echo "$name: FAILED with status $status after ${executions:-?} executions in $seconds s; the end of $log:"
    tail -n 60 "$log" | sed "s/^/$name: /"
fi
exit "$status"
