#!/usr/bin/env bash
# Runs the benchmarks: the batch file writer natively, then one run with its
# progress window under wine64 over a generated tree of 20,000 long names,
# and tarvex-image over FAT images of 100,000 and 1,000,000 names next to
# mtools; last the ratios the figures are judged by.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh bench win64 >/dev/null

results=$(mktemp -d /tmp/tarvex-bench-results.XXXXXX)
tree=$(mktemp -d /tmp/tarvex-bench-tree.XXXXXX)
trap 'rm -rf "$tree" "$results"' EXIT
build/bench/bench/batchfile_bench --benchmark_out="$results/batchfile.json" --benchmark_out_format=json
build/bench/bench/list_file_bench --benchmark_out="$results/list_file.json" --benchmark_out_format=json

for folder in $(seq -w 1 100); do
  mkdir "$tree/Benchmark folder $folder"
  (cd "$tree/Benchmark folder $folder" && seq -f "Long file name %03g.txt" 1 200 | xargs -d '\n' touch)
done
tools/wine-session.sh tools/wine-run build/win64/bench/progress_bench.exe "Z:${tree//\//\\}\\"

image/bench/image_bench.sh build/bench/image/tarvex-image

echo "== ratios (the progress window's run against its floor is a/c above)"
python3 tools/bench-ratios.py "$results/batchfile.json" "$results/list_file.json"
