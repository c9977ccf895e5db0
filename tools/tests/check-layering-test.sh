#!/usr/bin/env bash
# The include check refuses an include into a layer above, naming the file
# and the line: planted in a tree of its own, from image/fat/ into engine/
# and from image/io/ into image/fat/, beside an include it allows.
#   check-layering-test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvex-layering-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/image/fat" "$work/image/io"
cp "$here/../check-layering.py" "$work/tools/"
printf '#include "image/io/ImageReader.h"\n#include "engine/NameRule.h"\n' >"$work/image/fat/Planted.cpp"
printf '#include "image/fat/FatLayout.h"\n' >"$work/image/io/Planted.h"
git -C "$work" init -q && git -C "$work" add -A
output=$(python3 "$work/tools/check-layering.py" 2>&1)
status=$?
echo "$output"
failed=0
if [ "$status" -ne 1 ]; then
  echo "check-layering-test: the check ended with $status over the planted includes, not 1" >&2
  failed=1
fi
for refusal in "image/fat/Planted.cpp:2: includes engine/NameRule.h, above its layer" \
               "image/io/Planted.h:1: includes image/fat/FatLayout.h, above its layer" \
               "2 include(s) against the layering"; do
  if ! grep -qF "$refusal" <<<"$output"; then
    echo "check-layering-test: the check does not say: $refusal" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "check-layering-test: both planted includes were refused, the allowed one taken"
exit "$failed"
