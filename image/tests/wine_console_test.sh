#!/usr/bin/env bash
# Runs the Windows console build of tarvex-image under Wine over the
# worked example's tree, in a FAT12 image made with mkfs.fat and mtools.
#   wine_console_test.sh TARVEX-IMAGE.EXE WINE-RUN
set -euo pipefail
exe=$1
wine_run=$2
expected=$(cd "$(dirname "$0")" && pwd)/worked-example.bat
work=$(mktemp -d /tmp/tarvex-image-wine.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

export MTOOLS_SKIP_CHECK=1
mkfs.fat -C -F 12 disk.img 1440 >/dev/null
mkdir files
touch files/LFNRENEW.BAT "files/Project notes.txt" files/Readme.txt "files/Summary 1998.doc" "files/Scratch file.tmp"
mmd -i disk.img ::/Work
mcopy -i disk.img files/LFNRENEW.BAT "files/Project notes.txt" files/Readme.txt ::/Work/
mmd -i disk.img "::/Work/Old reports" ::/Work/TEMP
mcopy -i disk.img "files/Summary 1998.doc" "::/Work/Old reports/"
mcopy -i disk.img "files/Scratch file.tmp" ::/Work/TEMP/
mattrib -i disk.img +h "::/Work/Project notes.txt"
mattrib -i disk.img +h +s "::/Work/Old reports/Summary 1998.doc"

"$wine_run" "$exe" scan disk.img 'C:\Work' --exclude 'C:\Work\TEMP' --debug -o LFNRENEW.BAT | tr -d '\r' >scan.txt
cmp LFNRENEW.BAT "$expected"
printf '%s\n' 'Wrote LFNRENEW.BAT: 4 long filename(s) to restore in C:\Work\' \
  'Copy it into C:\Work\ on that disk and run it there, in a Windows DOS box.' | diff - scan.txt

"$wine_run" "$exe" check LFNRENEW.BAT disk.img 'C:\Work' | tr -d '\r' >check.txt
echo 'All 11 attrib and ren lines would succeed; 4 long filename(s) would be restored.' | diff - check.txt
echo "tarvex-image.exe: scan and check as expected"
