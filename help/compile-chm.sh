#!/usr/bin/env bash
# Compiles the help project in the given folder to tarvex.chm there.
#   help/compile-chm.sh CHMCMD FOLDER
# chmcmd 3.2.2 records each context topic with the folder it compiles in, so
# HTML Help would look inside the file for "/that/folder/topic.htm". Compiled
# at the root of a private file system (chmcmd and its libraries copied in),
# the topics come out as "/topic.htm", the names they have inside the file.
set -euo pipefail
chmcmd=$(readlink -f "$1")
folder=$(readlink -f "$2")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
libc=$(ldd "$chmcmd" | grep -o '/[^ ]*libc\.so[^ ]*')
# The run-time library loads the thread libraries itself, past ldd's list.
for file in "$chmcmd" $(ldd "$chmcmd" | grep -o '/[^ ]*') "$(dirname "$libc")"/{libpthread.so.0,libdl.so.2}; do
  [ -e "$file" ] || continue
  mkdir -p "$root$(dirname "$file")"
  cp -L "$file" "$root$file"
done
mkdir -p "$root/tmp"
cp -r "$folder"/. "$root"/
if [ "$(id -u)" -eq 0 ]; then
  chroot "$root" "$chmcmd" --no-html-scan --verbosity 0 tarvex.hhp
else
  unshare --map-root-user chroot "$root" "$chmcmd" --no-html-scan --verbosity 0 tarvex.hhp
fi
cp "$root/tarvex.chm" "$folder/tarvex.chm"
