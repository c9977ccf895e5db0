#!/usr/bin/env bash
# Fails, saying why, when this machine cannot run 32-bit Windows programs:
# the program that ships is one, so its tests cannot run here.
#   tools/check-32-bit.sh [PROGRAM]   (the program named in the message)
set -euo pipefail
loader=/usr/lib/wine/wine
what=${1:-the i686 build}
fail() {
  echo "This machine cannot run 32-bit code, so $what cannot run or be tested here: $1" >&2
  exit 1
}
[ -e "$loader" ] || fail "32-bit Wine ($loader, from the package wine32:i386) is not installed."
if ! output=$("$loader" --version 2>&1); then
  fail "its 32-bit Wine loader does not start (${output:-no output}); the kernel may lack 32-bit (IA-32) support."
fi
