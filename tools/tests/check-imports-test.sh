#!/usr/bin/env bash
# The import check refuses a program with an import of a later Windows, and
# says which function it is; and it holds each program to the oldest systems
# the list names for it: the console program, held to older systems than its
# own, is refused by the first function they lack.
#   check-imports-test.sh OBJDUMP LIST PLANTED_EXE CONSOLE_EXE
set -uo pipefail
objdump=$1 list=$2 planted=$3 console=$4
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect_refusal WHAT LIST EXE TEXT: the check ends with 1 and its output holds TEXT.
expect_refusal() {
  local what=$1 with_list=$2 exe=$3 text=$4 output status
  output=$(python3 "$here/../check-imports.py" --objdump "$objdump" "$with_list" "$exe" 2>&1)
  status=$?
  echo "$output"
  if [ "$status" -ne 1 ]; then
    echo "check-imports-test: $what: the check ended with $status, not 1" >&2
    failed=1
  elif ! grep -qF "$text" <<<"$output"; then
    echo "check-imports-test: $what: the refusal does not say: $text" >&2
    failed=1
  else
    echo "check-imports-test: $what: refused, saying: $text"
  fi
}

# with_floor NINE_X NT: the list with the console program's oldest systems changed.
with_floor() {
  local changed="$work/floor-$1-$2.txt"
  sed -E "s/^(program +tarvex-image\.exe +)[^ ]+ +[^ ]+/\1$1 $2/" "$list" >"$changed"
  grep -qE "^program +tarvex-image\.exe +$1 +$2\$" "$changed" || { echo "check-imports-test: no program line for tarvex-image.exe in $list" >&2; exit 1; }
  echo "$changed"
}

expect_refusal "a planted import of GetTickCount64" "$list" "$planted" \
  "imports KERNEL32.dll!GetTickCount64, which is not among the functions"
# case: oldest systems | the import they lack that the refusal names
while IFS='|' read -r nine_x nt text; do
  expect_refusal "the console program held to $nine_x/$nt" "$(with_floor "$nine_x" "$nt")" "$console" "$text"
done <<'CASES'
-|5.0|imports msvcrt.dll!_fstat64, which came with Windows XP, and with no Windows 9x (line
-|4.0|imports KERNEL32.dll!CreateHardLinkW, which came with Windows 2000, and with no Windows 9x (line
95-OSR2|4.0|imports KERNEL32.dll!CreateFileW, which came with NT 3.1, and with no Windows 9x (line
CASES
exit "$failed"
