#!/usr/bin/env bash
# Runs the Windows console build of tarvex-image under Wine over the
# worked example's tree, in a FAT12 image made with mkfs.fat and mtools (scan
# and check, then strip and restore, which give the image back), and over a
# tree of names only some of which are safe, whose batch file then runs in
# Wine's own command interpreter.
#   wine_console_test.sh TARVEX-IMAGE.EXE WINE-RUN
set -euo pipefail
exe=$1
wine_run=$2
here=$(cd "$(dirname "$0")" && pwd)
expected=$here/worked-example.bat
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

"$wine_run" "$exe" scan disk.img 'C:\Work' -o WHOLE.BAT >/dev/null
cp disk.img before.img
"$wine_run" "$exe" strip WHOLE.BAT disk.img 'C:\Work' | tr -d '\r' | tail -1 >strip.txt
echo "Removed the long names of 5 entries in C:\Work\ (3 sectors written); 'tarvex-image restore' with WHOLE.BAT puts them back." |
  diff - strip.txt
fsck.fat -n disk.img >/dev/null
if cmp -s disk.img before.img; then echo "strip left the image as it was" >&2; exit 1; fi
"$wine_run" "$exe" restore WHOLE.BAT disk.img 'C:\Work' | tr -d '\r' >restore.txt
echo 'Restored 5 long filename(s) in C:\Work\: 3 sectors written.' | diff - restore.txt
cmp disk.img before.img
[ ! -e disk.img.tarvex-undo ]
"$wine_run" "$exe" undo disk.img | tr -d '\r' >undo.txt
echo 'disk.img has no unfinished change to undo.' | diff - undo.txt

# A name outside the ANSI code page: one wide path for every file call.
"$wine_run" "$exe" scan disk.img 'C:\Work' --exclude 'C:\Work\TEMP' --debug -o '€uro.bat' >/dev/null
cmp '€uro.bat' "$expected"
"$wine_run" "$exe" check '€uro.bat' disk.img 'C:\Work' >/dev/null
# Standard output takes the bytes as they are, CR LF and all.
"$wine_run" "$exe" scan disk.img 'C:\Work' --exclude 'C:\Work\TEMP' --debug -o - 2>/dev/null | cmp - "$expected"
[ -z "$(find . -name '.*.tmp')" ]

# Names that would put commands into the batch file, or that a DOS box cannot
# give back exactly, get no lines and are listed; the others come back.
python3 "$here/hostile/build-images.py" "$here/hostile/images.txt" . names
status=0
"$wine_run" "$exe" scan names.img 'C:\Work' -o NAMES.BAT >names-out.txt 2>names-err.txt || status=$?
[ "$status" -eq 1 ]
grep -q '^tarvex-image: 16 name(s) not saved' names-err.txt
mkdir -p WORK/SAFEFO~1 WORK/X~1
(cd WORK && touch PLAINL~1.TXT 100~1.TXT CAF~1.TXT HIDDEN~1.TXT SAFEFO~1/INSIDE~1.TXT A~1 A~2 X~1/LONGIN~1.TXT \
  LESS~1.TXT TAB~1.TXT BACK~1.TXT STAR~1.TXT COLON~1.TXT XXXX~1.TXT BLANKS~1 DOTS~1 TRAIL~1 AUX~1.TXT)
cp NAMES.BAT WORK/
(cd WORK && "$wine_run" cmd /c 'attrib +h HIDDEN~1.TXT' && "$wine_run" cmd /c NAMES.BAT </dev/null >../names-cmd.txt 2>&1)
(cd WORK && find . -mindepth 1 | sort) >restored.txt
printf '%s\n' ./A~1 ./A~2 ./AUX~1.TXT ./BACK~1.TXT ./BLANKS~1 ./COLON~1.TXT ./DOTS~1 ./LESS~1.TXT \
  ./NAMES.BAT ./STAR~1.TXT ./TAB~1.TXT ./TRAIL~1 ./X~1 ./X~1/LONGIN~1.TXT ./XXXX~1.TXT \
  './100% & ^sure.txt' './Café menu.txt' './Hidden long name.txt' './Plain long name.txt' './Safe folder' \
  './Safe folder/Inside safe.txt' | sort | diff - restored.txt
# (A test that begins with ! does not stop a script under set -e.)
if grep -q INJECTED names-cmd.txt; then echo "a name put a command into the batch file" >&2; exit 1; fi
[ ! -e "${WINEPREFIX:-/nonexistent}/drive_c/PWNED.TXT" ]
# Its help speaks of Windows, not of Linux's devices and mount table.
"$wine_run" "$exe" --help | tr -d '\r' >help.txt
grep -q 'LOCALAPPDATA' help.txt
if grep -E 'XDG_STATE_HOME|/dev/|mounted|FUSE' help.txt; then echo "the help speaks of Linux" >&2; exit 1; fi

# A partitioned disk: its drives by their letters.
truncate -s 64M parts.img
printf 'label: dos\nstart=63, size=40897, type=6\nstart=43008, size=40960, type=e\n' | sfdisk -q parts.img
mkfs.fat -F 16 --offset 43008 -n DRIVE_D parts.img 20480 >/dev/null 2>&1
mmd -i parts.img@@22020096 ::/Work
mcopy -i parts.img@@22020096 "files/Project notes.txt" ::/Work/
"$wine_run" "$exe" list parts.img | tr -d '\r' | sed -n 4p >list.txt
echo '  2  D:     0E W95 FAT16 (LBA)          FAT16           43008    20.0 MiB  DRIVE_D' | diff - list.txt
"$wine_run" "$exe" scan parts.img 'D:\Work' -o - | tr -d '\r' | grep -q 'ren "LFN00000" "Project notes.txt"'

echo "tarvex-image.exe: list, scan, check, strip, restore, undo and help as expected"
