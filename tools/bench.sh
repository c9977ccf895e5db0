#!/usr/bin/env bash
# Runs the benchmarks: the batch file writer natively, then one run with its
# progress window under wine64 over a generated tree of 20,000 long names,
# and tarvex-image over a FAT image of 100,000 names next to mtools.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh bench win64 >/dev/null

build/bench/bench/batchfile_bench
build/bench/bench/list_file_bench

tree=$(mktemp -d /tmp/tarvex-bench-tree.XXXXXX)
trap 'rm -rf "$tree"' EXIT
for folder in $(seq -w 1 100); do
  mkdir "$tree/Benchmark folder $folder"
  (cd "$tree/Benchmark folder $folder" && seq -f "Long file name %03g.txt" 1 200 | xargs -d '\n' touch)
done
tools/wine-session.sh tools/wine-run build/win64/bench/progress_bench.exe "Z:${tree//\//\\}\\"

image/bench/image_bench.sh build/bench/image/tarvex-image
