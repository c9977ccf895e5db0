#!/usr/bin/env bash
# tarvex-image over FAT32 images of 100,000 and 1,000,000 long names (200 a
# folder), which make-image.py writes byte by byte in seconds, next to
# mtools' recursive listing of the same image (mdir -/ -a): scan (into a
# new file, and over its own earlier batch file), check, check --complete,
# strip, salvage and restore, each with its peak memory, which stays flat; then the ratios they are judged by: check, strip and restore
# within 1.5 times mdir's time, restore and salvage (over the stripped
# image) within twice scan's. Then scan and
# check over the hostile images of image/tests/hostile, whose time and
# memory stay in proportion to the image; last check --complete, strip and
# restore over a folder of 32,700 names that share one short-name basis,
# where finding the lowest free tail must not cost more with every name
# (under a second each).
#   image/bench/image_bench.sh PATH-TO-TARVEX-IMAGE
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
hostile=$(cd "$here/../tests/hostile" && pwd)
work=$(mktemp -d /tmp/tarvex-image-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
export MTOOLS_SKIP_CHECK=1
# The notes of undo files go to a state folder of the run's own.
export XDG_STATE_HOME=$work/state

# Best of three: wall seconds and peak resident kilobytes, in best_time and
# best_memory. PREPARE runs, untimed, before each run.
measure() {
  local label=$1 prepare=$2; shift 2
  best_time= best_memory=
  for _ in 1 2 3; do
    eval "$prepare"
    /usr/bin/time -f "%e %M" -o time.txt "$@" >/dev/null 2>&1 || true  # a hostile image scans with status 1
    read -r seconds kilobytes < <(tail -n 1 time.txt)
    if [ -z "$best_time" ] || awk "BEGIN { exit !($seconds < $best_time) }"; then best_time=$seconds; fi
    if [ -z "$best_memory" ] || [ "$kilobytes" -lt "$best_memory" ]; then best_memory=$kilobytes; fi
  done
  printf '%-48s %6.2f s %8d KB\n' "$label" "$best_time" "$best_memory"
}

# TIME / BASE against the most it may be, as a line.
ratio() {
  awk "BEGIN { printf \"%-40s %5.2f (at most %s)\\n\", \"$1\", $2 / $3, \"$4\" }"
}

# The commands over an image of NAMES long names, and their ratios.
names_bench() {
  local names=$1 shown
  shown=$(sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$names")
  echo "== $shown long names in folders of 200"
  /usr/bin/time -f "%e" -o time.txt python3 "$here/make-image.py" "$names" big.img
  echo "image made in $(cat time.txt) s"
  measure "mdir -/ -a ($shown names)" : mdir -/ -a -i big.img ::/
  local mdir=$best_time
  measure "tarvex-image scan ($shown names)" "rm -f names.bat" "$program" scan big.img 'C:\' -o names.bat
  local scan=$best_time
  # Over its own earlier batch file, which it reads to see that no name it gives back is lost.
  measure "tarvex-image scan over its batch file ($shown)" : "$program" scan big.img 'C:\' -o names.bat
  echo "batch file: $(wc -l <names.bat) lines, $(wc -c <names.bat) bytes"
  cp --sparse=always big.img long.img
  measure "tarvex-image check ($shown names)" : "$program" check names.bat long.img 'C:\'
  local check=$best_time
  measure "tarvex-image check --complete ($shown names)" : "$program" check names.bat long.img 'C:\' --complete
  # The copy is put on the disk first: strip and restore flush the image, and would otherwise flush the whole copy.
  measure "tarvex-image strip ($shown names)" "cp --sparse=always long.img big.img && sync big.img" \
    "$program" strip names.bat big.img 'C:\'
  local strip=$best_time
  cp --sparse=always big.img stripped.img  # as the last strip left it
  # Every name from the deleted slots strip left, as when the batch file is lost.
  measure "tarvex-image salvage ($shown names, stripped)" : "$program" salvage stripped.img 'C:\' -o salvaged.bat
  local salvage=$best_time
  measure "tarvex-image restore ($shown names)" "cp --sparse=always stripped.img big.img && sync big.img" \
    "$program" restore names.bat big.img 'C:\'
  local restore=$best_time
  ratio "check / mdir" "$check" "$mdir" 1.5
  ratio "strip / mdir" "$strip" "$mdir" 1.5
  ratio "restore / mdir" "$restore" "$mdir" 1.5
  ratio "restore / scan" "$restore" "$scan" 2
  ratio "salvage / scan" "$salvage" "$scan" 2
  rm -f big.img long.img stripped.img names.bat salvaged.bat
}

# Finding the volume costs nothing measurable: the 100,000-name volume as
# partition 1 of an MBR disk (at sector 2048, as sfdisk puts it) and inside
# a dynamic VHD (qemu-img's), scanned next to the bare volume, within 5% of
# its time.
volume_bench() {
  echo "== the volume found inside a partition and a dynamic VHD (100,000 names)"
  python3 "$here/make-image.py" 100000 bare.img
  local bytes
  bytes=$(stat -c %s bare.img)
  truncate -s $((bytes + 2048 * 512)) disk.img
  echo 'start=2048, type=c' | sfdisk --quiet disk.img
  dd if=bare.img of=disk.img bs=1M seek=1 conv=notrunc,sparse status=none
  qemu-img convert -O vpc -o subformat=dynamic bare.img disk.vhd
  measure "tarvex-image scan (bare volume)" "rm -f names.bat" "$program" scan bare.img 'C:\' -o names.bat
  measure "tarvex-image scan (partition 1 of an MBR disk)" "rm -f names.bat" "$program" scan disk.img 'C:\' -o names.bat
  measure "tarvex-image scan (inside a dynamic VHD)" "rm -f names.bat" "$program" scan disk.vhd 'C:\' -o names.bat
  # A scan takes hundredths of a second: the ratios take the best of 20 turns of each, in turn, to the microsecond.
  local -A best=()
  for _ in $(seq 20); do
    for image in bare.img disk.img disk.vhd; do
      local start end
      rm -f names.bat
      start=$(date +%s%N)
      "$program" scan "$image" 'C:\' -o names.bat >/dev/null
      end=$(date +%s%N)
      local took=$(((end - start) / 1000))
      if [ -z "${best[$image]:-}" ] || [ "$took" -lt "${best[$image]}" ]; then best[$image]=$took; fi
    done
  done
  printf '%-48s %8d us\n' "best scan: bare volume" "${best[bare.img]}" "best scan: partition" "${best[disk.img]}" \
    "best scan: dynamic VHD" "${best[disk.vhd]}"
  ratio "partition / bare volume" "${best[disk.img]}" "${best[bare.img]}" 1.05
  ratio "dynamic VHD / bare volume" "${best[disk.vhd]}" "${best[bare.img]}" 1.05
  rm -f bare.img disk.img disk.vhd names.bat
}

names_bench 100000
volume_bench
names_bench 1000000

echo "== the hostile images"
python3 "$hostile/build-images.py" "$hostile/images.txt" hostile
measure "scan: 20 levels of two entries each" : "$program" scan hostile/crosslinks.img 'C:\' -o cross.bat
measure "scan: 254 folders sharing a 2 MB chain" : "$program" scan hostile/sharedchains.img 'C:\Nest' -o shared.bat
measure "scan: one folder of 16,000 names" : "$program" scan hostile/manynames.img 'C:\Many' -o many.bat
measure "check: one folder of 16,000 names" : "$program" check many.bat hostile/manynames.img 'C:\Many'

echo "== one folder of 32,700 names sharing one short-name basis (SHARED~1 to SH~32700)"
python3 - shared.txt <<'EOF'
import sys

with open(sys.argv[1], "w") as out:
    out.write('image sharedbasis fat=16\nfolder many in / short="MANY"\n')
    for n in range(1, 32701):
        out.write(f'file f{n} in many short="{"SHARED"[:7 - len(str(n))]}~{n}" long="Shared {n:05}"\n')
EOF
python3 "$hostile/build-images.py" shared.txt shared
"$program" scan shared/sharedbasis.img 'C:\Many' -o shared.bat >/dev/null
measure "check --complete: 32,700 names, one basis" : "$program" check shared.bat shared/sharedbasis.img 'C:\Many' --complete
measure "strip: 32,700 names, one basis" "cp --sparse=always shared/sharedbasis.img sharedwork.img && sync sharedwork.img" \
  "$program" strip shared.bat sharedwork.img 'C:\Many'
cp --sparse=always sharedwork.img sharedstripped.img
measure "restore: 32,700 names, one basis" "cp --sparse=always sharedstripped.img sharedwork.img && sync sharedwork.img" \
  "$program" restore shared.bat sharedwork.img 'C:\Many'
