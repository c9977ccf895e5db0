#!/usr/bin/env bash
# --help and the manual page name the same commands and options.
#   manual-page-test.sh TARVEX_IMAGE MANUAL_PAGE_SOURCE
set -euo pipefail
program=$1
page=$2

# The options (-x, --xxx) and the commands of the usage lines a text names.
words_of() {
  grep -oE '(^|[][ (|,])--?[A-Za-z][A-Za-z-]*' "$1" | sed -E 's/^[][ (|,]//'
  sed -nE 's/^ *tarvex-image ([a-z]+) .*/\1/p; s/^ *tarvex-image ([a-z]+)$/\1/p' "$1" | sort -u
}
help_text=$(mktemp)
manual_text=$(mktemp)
trap 'rm -f "$help_text" "$manual_text"' EXIT
"$program" --help >"$help_text"
sed 's/@TARVEX_VERSION@/0/' "$page" | MANWIDTH=200 man -l - 2>/dev/null | col -b >"$manual_text"
from_help=$(words_of "$help_text" | sort -u)
from_manual=$(words_of "$manual_text" | sort -u)
if [ "$from_help" != "$from_manual" ]; then
  diff <(echo "$from_help") <(echo "$from_manual") | sed 's/^</--help only:/; s/^>/manual page only:/' >&2
  exit 1
fi
echo "--help and the manual page name the same $(wc -l <<<"$from_help") commands and options"
