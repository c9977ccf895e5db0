#!/usr/bin/env bash
# Makes the release folder and its zip from a Windows build:
#   tools/release.sh [BUILD_DIR [OUT_DIR]]
# Without arguments it builds the i686 build (build/win32) and writes
# build/release/Tarvex-<version>/ and build/release/Tarvex-<version>.zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  (cd "$root" && tools/install-deps.sh && tools/build.sh win32 >/dev/null)
fi
build=$(cd "${1:-$root/build/win32}" && pwd)
out=${2:-$root/build/release}

# Named by the product version: major and minor.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=\([0-9]*\.[0-9]*\).*/\1/p' "$build/CMakeCache.txt")
name="Tarvex-$version"
files=(
  "$build/setup/setup.exe"
  "$root/setup/tarvex.inf"
  "$root/setup/licence.txt"
  "$build/mainwindow/tarvex.exe"
  "$build/image/tarvex-image.exe"
  "$build/mainwindow/tarvex.chm"
  "$build/mainwindow/WhatsNew.Txt"
  "$build/mainwindow/Products.Txt"
)
for file in "${files[@]}"; do
  [ -f "$file" ] || { echo "release: $file is missing; build first" >&2; exit 1; }
done

rm -rf "${out:?}/$name" "$out/$name.zip"
mkdir -p "$out/$name"
cp "${files[@]}" "$out/$name/"
(cd "$out" && zip -q -r -X "$name.zip" "$name")
echo "release: $out/$name/ and $out/$name.zip"
