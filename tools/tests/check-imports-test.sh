#!/usr/bin/env bash
# The import check refuses a program with an import of a later Windows, and
# says which function it is.
#   check-imports-test.sh OBJDUMP LIST PLANTED_EXE
set -uo pipefail
objdump=$1 list=$2 planted=$3
here=$(dirname "$0")
output=$(python3 "$here/../check-imports.py" --objdump "$objdump" "$list" "$planted" 2>&1)
status=$?
echo "$output"
if [ "$status" -ne 1 ]; then
  echo "check-imports-test: the check ended with $status on a program importing GetTickCount64, not 1" >&2
  exit 1
fi
if ! grep -q "imports KERNEL32.dll!GetTickCount64, which is not among the functions" <<<"$output"; then
  echo "check-imports-test: the check's refusal does not name GetTickCount64" >&2
  exit 1
fi
echo "check-imports-test: the planted import of GetTickCount64 was refused by name"
