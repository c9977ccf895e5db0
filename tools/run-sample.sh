#!/usr/bin/env bash
# The main job: installs what is missing, builds, makes a small tree with long
# names, lets tarvex.exe (under wine64) write its restoration batch file, and
# prints that file. With a display the progress window shows on it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh win64 win32 >/dev/null

sample=$(mktemp -d /tmp/tarvex-sample.XXXXXX)
mkdir -p "$sample/Old reports" "$sample/Folder with space/Deeper level" "$sample/Salt & Pepper"
echo "notes" > "$sample/Project notes.txt"
echo "readme" > "$sample/Readme.txt"
echo "sure" > "$sample/100% sure.txt"
echo "summary" > "$sample/Old reports/Summary 1998.doc"
echo "deep" > "$sample/Folder with space/Deeper level/A long file name.txt"
echo "spice" > "$sample/Salt & Pepper/Cayenne & paprika.txt"

windows_path="Z:${sample//\//\\}"
# The hidden attribute is set through Wine, which keeps it where Windows programs see it.
tools/wine-session.sh sh -c '
  tools/wine-run attrib +H "$1\\Project notes.txt" >/dev/null
  tools/wine-run build/win64/mainwindow/tarvex.exe "$1" /G /E
' sh "$windows_path"
echo "== $windows_path\\LFNRENEW.BAT"
cat "$sample/LFNRENEW.BAT"
rm -rf "$sample"
