#!/usr/bin/env bash
# Checks a compiled help file: the program's four context numbers lead to
# their topics, and every topic is in the file, its contents and its index.
#   help/tests/check-help-file.sh tarvex.chm
set -euo pipefail
chm=$1
inside=$(mktemp -d)
trap 'rm -rf "$inside"' EXIT
extract_chmLib "$chm" "$inside" >/dev/null
fail() { echo "check-help-file: $chm: $1" >&2; exit 1; }

# The context map: a byte count, then pairs of a number and the offset of its
# topic's name in the stored strings.
read -r -a words <<<"$(od -An -v -t u4 "$inside/#IVB" | tr -s ' \n' ' ')"
map=""
for ((i = 1; i + 1 <= words[0] / 4; i += 2)); do
  name=$(tail -c +$((words[i + 1] + 1)) "$inside/#STRINGS" | tr '\0' '\n' | head -n 1)
  map+="${words[i]} ${name}"$'\n'
done
# Names as they are inside the file, where HTML Help looks them up.
expected=$'40 /debug.htm\n150 /toolsmenu.htm\n160 /filemenu.htm\n170 /mainwindow.htm'
[ "$(sort -n <<<"${map%$'\n'}")" = "$expected" ] || fail "context map is"$'\n'"$map"

while IFS='|' read -r file title; do
  grep -qF "<title>$title</title>" "$inside/$file" || fail "$file lacks its title \"$title\""
  grep -qF "value=\"$file\"" "$inside/tarvex.hhc" || fail "the contents lack $file"
  grep -qF "value=\"$file\"" "$inside/tarvex.hhk" || fail "the index lacks $file"
done <<'TOPICS'
overview.htm|Welcome to Tarvex!
mainwindow.htm|The main window
filemenu.htm|The File menu
toolsmenu.htm|The Tools menu
debug.htm|Include debug display
batchfile.htm|What the restoration batch file does
depths.htm|Subfolder depths
exclude.htm|Excluding folders
commandline.htm|The command line
restoring.htm|Restoring names after they were lost
unsaved.htm|Names that cannot be saved
requirements.htm|What Tarvex! needs
diskimages.htm|Disk images: tarvex-image
TOPICS
echo "check-help-file: $chm maps 40, 150, 160 and 170 and holds its thirteen topics"
