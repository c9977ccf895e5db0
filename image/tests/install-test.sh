#!/usr/bin/env bash
# A copy of the source tree configured with CMake and a C++ compiler alone
# (no GoogleTest, no Google Benchmark, no Ninja) builds tarvex-image and
# installs it with its manual page and bash completion, and nothing else.
#   install-test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/src"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$work/src"
cmake -S "$work/src" -B "$work/build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DTARVEX_GTEST_SOURCE="$work/no-googletest" >"$work/configure.log"
grep -q "the tests are left out" "$work/configure.log"
grep -q "the native benchmarks are left out" "$work/configure.log"
cmake --build "$work/build" --target tarvex-image -j 4 >"$work/build.log" || { cat "$work/build.log"; exit 1; }
cmake --install "$work/build" --prefix "$work/prefix" >"$work/install.log"

installed=$(cd "$work/prefix" && find . -type f | sort)
expected="./bin/tarvex-image
./share/bash-completion/completions/tarvex-image
./share/man/man1/tarvex-image.1"
if [ "$installed" != "$expected" ]; then
  printf 'installed:\n%s\nexpected:\n%s\n' "$installed" "$expected" >&2
  exit 1
fi
[ "$("$work/prefix/bin/tarvex-image" --version)" = "tarvex-image 3.6" ]

completion=$work/prefix/share/bash-completion/completions/tarvex-image
bash -n "$completion"
# The completion offers a command's options, and the values of --depth.
completes() {
  # completes EXPECTED WORD... : what completing the last word offers
  local expected=$1
  shift
  local offered
  offered=$(bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tarvex_image; echo "${COMPREPLY[*]}"' \
    - "$completion" tarvex-image "$@")
  [ "$offered" = "$expected" ] || { echo "completing $*: \"$offered\", not \"$expected\"" >&2; return 1; }
}
completes "scan" sc
completes "list ls" l
completes "--partition" scan card.img 'C:\Work' --pa
completes "--depth --debug" scan card.img 'C:\Work' --de
completes "All" scan card.img 'C:\Work' --depth A
completes "--dry-run" restore --dr
completes "--list" strip --li
completes "--force" undo card.img --fo

page=$work/prefix/share/man/man1/tarvex-image.1
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man: $warnings" >&2; exit 1; }
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$rendered" || { echo "the manual page has no $section" >&2; exit 1; }
done
grep -q "Tarvex 3.6" <<<"$rendered"
echo "tarvex-image, its manual page and its completion installed from a build that needs only a compiler"
