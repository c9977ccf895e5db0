#!/usr/bin/env bash
# Checks a program that ships (tarvex.exe, setup.exe): a 32-bit GUI executable carrying its version.
set -euo pipefail
exe=${1:-build/win32/mainwindow/tarvex.exe}
headers=$(i686-w64-mingw32-objdump -p "$exe")
fail() { echo "check-shipped-exe: $exe: $1" >&2; exit 1; }
grep -q "file format pei-i386" <<<"$headers" || fail "not a 32-bit Windows executable"
grep -Eq "^Subsystem\s+00000002" <<<"$headers" || fail "not a GUI-subsystem program"
# Version strings are UTF-16 in the resource.
strings=$(strings -el -n 3 "$exe")
for expected in "Velkor Software" "Tarvex!" "3.6.0.0" "3.6"; do
  grep -qxF "$expected" <<<"$strings" || fail "version resource lacks \"$expected\""
done
echo "check-shipped-exe: $exe is a 32-bit GUI program, version 3.6.0.0 of Velkor Software"
