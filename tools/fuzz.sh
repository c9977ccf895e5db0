#!/usr/bin/env bash
# Fuzzes each target for SECONDS (default 60): the image reader with the walk
# and the batch file it gives, check's reader, the list file reader. Inputs
# that grow coverage collect in build/fuzz/work/TARGET; a crash lands in
# build/fuzz/crashes.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tools/install-deps.sh
tools/build.sh fuzz >/dev/null
corpus=build/fuzz/fuzz/corpus
bash fuzz/make-corpus.sh build/fuzz/fuzz/lfn_seeds "$corpus"
mkdir -p build/fuzz/crashes
for target in image batch lfn; do
  work=build/fuzz/work/$target
  mkdir -p "$work"
  max_len=65536
  [ "$target" = image ] || max_len=8192
  echo "== fuzzing $target for $seconds s"
  "build/fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/crashes/"$target"- "$work" "$corpus/$target"
done
