#!/usr/bin/env bash
# Makes the fuzz targets' starting inputs, all from text or from the
# program's own writers: small FAT images from images.txt, batch files, lists.
#   make-corpus.sh LFN-SEEDS-PROGRAM OUT-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seeds=$1
out=$2
rm -rf "$out"
mkdir -p "$out/image" "$out/batch" "$out/lfn"
python3 "$here/../image/tests/hostile/build-images.py" "$here/images.txt" "$out/image"
cp "$here/../image/tests/worked-example.bat" "$here"/batch-seeds/*.bat "$out/batch/"
"$seeds" "$out/lfn"
