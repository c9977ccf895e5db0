#!/usr/bin/env bash
# Checks a release folder and its zip: exactly the files a person needs.
#   tools/check-release.sh RELEASE_FOLDER   (its zip lies beside it)
set -euo pipefail
out=$(dirname "$1") name=$(basename "$1")
expected=$(printf '%s\n' Products.Txt WhatsNew.Txt licence.txt setup.exe tarvex-image.exe tarvex.chm \
  tarvex.exe tarvex.inf)
fail() { echo "check-release: $1" >&2; exit 1; }
[ "$(cd "$out/$name" && ls | LC_ALL=C sort)" = "$expected" ] || fail "$out/$name does not hold exactly: $expected"
[ "$(unzip -Z1 "$out/$name.zip" | grep -v '/$' | LC_ALL=C sort)" = "$(sed "s|^|$name/|" <<<"$expected")" ] ||
  fail "$out/$name.zip does not hold exactly the release folder"
for file in $expected; do
  unzip -p "$out/$name.zip" "$name/$file" | cmp -s - "$out/$name/$file" || fail "$file differs in the zip"
done
echo "check-release: $out/$name and its zip hold the eight files"
