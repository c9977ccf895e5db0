#!/usr/bin/env bash
# Checks a program that ships: a 32-bit executable carrying its version, of the
# GUI subsystem (tarvex.exe, setup.exe) or, with --console, of the console one
# (tarvex-image.exe).
#   tools/check-shipped-exe.sh [--console] EXE
set -euo pipefail
kind=GUI subsystem=2
if [ "${1:-}" = --console ]; then
  kind=console subsystem=3
  shift
fi
exe=${1:-build/win32/mainwindow/tarvex.exe}
headers=$(i686-w64-mingw32-objdump -p "$exe")
fail() { echo "check-shipped-exe: $exe: $1" >&2; exit 1; }
grep -q "file format pei-i386" <<<"$headers" || fail "not a 32-bit Windows executable"
grep -Eq "^Subsystem\s+0000000$subsystem" <<<"$headers" || fail "not a $kind-subsystem program"
# Version strings are UTF-16 in the resource.
strings=$(strings -el -n 3 "$exe")
for expected in "Velkor Software" "Tarvex!" "3.6.0.0" "3.6"; do
  grep -qxF "$expected" <<<"$strings" || fail "version resource lacks \"$expected\""
done
echo "check-shipped-exe: $exe is a 32-bit $kind program, version 3.6.0.0 of Velkor Software"
