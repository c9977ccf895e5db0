#!/usr/bin/env bash
# tarvex-image scan over a FAT32 image of 100,000 long names in 500 folders,
# next to mtools' recursive listing of the same image, with peak memory; then
# restore over that image stripped of its long names, which must take no
# more than twice the time of scan; then the peak memory of scan and restore
# over 20,000 and 50,000 names, which stays flat; then scan and check over the
# hostile images of image/tests/hostile, whose time and memory stay in
# proportion to the image; last check --complete, strip and restore over a
# folder of 32,700 names that share one short-name basis, where finding the
# lowest free tail must not cost more with every name (under a second each).
#   image/bench/image_bench.sh PATH-TO-TARVEX-IMAGE
set -euo pipefail
program=$(realpath "$1")
hostile=$(cd "$(dirname "$0")/../tests/hostile" && pwd)
work=$(mktemp -d /tmp/tarvex-image-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
export MTOOLS_SKIP_CHECK=1
# The notes of undo files go to a state folder of the run's own.
export XDG_STATE_HOME=$work/state

# An image of FOLDERS folders of 200 empty files with long names. Names that
# differ in their first characters keep mtools quick.
make_image() {
  local folders=$1 image=$2
  rm -rf tree && mkdir tree
  for folder in $(seq -w 1 "$folders"); do
    mkdir "tree/Benchmark folder $folder"
    (cd "tree/Benchmark folder $folder" && seq -f "%03g Long file name.txt" 1 200 | xargs -d '\n' touch)
  done
  mkfs.fat -C -F 32 "$image" 262144 >/dev/null
  mcopy -s -i "$image" tree/* ::/
}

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
  printf '%-44s %6.2f s %8d KB\n' "$label" "$best_time" "$best_memory"
}

# Scan, strip and restore (from the stripped image each time) over IMAGE;
# the scan time in scan_time, the restore time in restore_time.
scan_and_restore() {
  local names=$1 image=$2
  measure "tarvex-image scan ($names names)" : "$program" scan "$image" 'C:\' -o names.bat
  scan_time=$best_time
  "$program" strip names.bat "$image" 'C:\' >/dev/null
  cp --sparse=always "$image" stripped.img
  # The copy is put on the disk first: restore flushes the image, and would
  # otherwise flush the whole copy.
  measure "tarvex-image restore ($names names)" "cp --sparse=always stripped.img $image && sync $image" \
    "$program" restore names.bat "$image" 'C:\'
  restore_time=$best_time
}

echo "== building the image of 100,000 names in 500 folders"
make_image 500 large.img
measure "mdir -/ -a (100,000 names)" : mdir -/ -a -i large.img ::/
scan_and_restore 100,000 large.img
echo "batch file: $(wc -l <names.bat) lines, $(wc -c <names.bat) bytes"
awk "BEGIN { printf \"restore takes %.2f times the time of scan (at most 2)\\n\", $restore_time / $scan_time }"

for folders in 100 250; do
  make_image "$folders" small.img
  scan_and_restore "$((folders * 200))" small.img
  rm -f small.img
done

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
