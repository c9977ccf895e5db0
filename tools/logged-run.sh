#!/usr/bin/env bash
# Runs a test command, showing its output and keeping it in LOG_DIR: the
# last passing run's as NAME.log, every failing run's (a run killed on its
# time limit too) as NAME-failed-DATE.log, which later runs leave alone.
#   tools/logged-run.sh LOG_DIR NAME COMMAND...
set -uo pipefail
dir=$1 name=$2
shift 2
mkdir -p "$dir"
log="$dir/$name-failed-$(date +%Y%m%d-%H%M%S)-$$.log"
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ]; then
  mv "$log" "$dir/$name.log"
else
  echo "(this output is kept in $log)"
fi
exit "$status"
