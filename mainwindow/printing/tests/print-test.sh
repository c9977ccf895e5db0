#!/usr/bin/env bash
# Runs the printing test program against real printers: a CUPS scheduler
# (started here unless one runs already) with two PDF printers, the first made
# the default one, whose documents land in the user's PDF folder.
#   print-test.sh EMULATOR TEST_PROGRAM
set -euo pipefail
emulator=$1
program=$2
printers=(TarvexTestPDF TarvexTestPDF2)
skip=77

# One printing test at a time on this machine (both Windows suites run at
# once, and others may test here too): the scheduler, its printers and the
# default printer are shared, and the test counts the documents that arrive.
lock_dir=/run/lock
[ -d "$lock_dir" ] && [ -w "$lock_dir" ] || lock_dir=${TMPDIR:-/tmp}
exec 8>"$lock_dir/tarvex-print-test.lock"
flock 8
# What lives on (the scheduler, a Wine server) must not hold the lock: 8>&-.

started_cupsd=
added_printers=()
cleanup() {
  for printer in "${added_printers[@]}"; do lpadmin -x "$printer" >/dev/null 2>&1 || true; done
  [ -z "$started_cupsd" ] || kill "$started_cupsd" 2>/dev/null || true
}
trap cleanup EXIT

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
  if [ "$(id -u)" -ne 0 ]; then echo "No print scheduler runs and only root may start one."; exit $skip; fi
  # In the foreground of its own process, so that it ends by its id.
  /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 8>&- &
  started_cupsd=$!
  for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.1; done
fi
for printer in "${printers[@]}"; do
  if ! lpstat -p "$printer" >/dev/null 2>&1; then
    lpadmin -p "$printer" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    added_printers+=("$printer")
  fi
done
lpadmin -d "${printers[0]}"

# The PDF printer writes into the home folder that the user database gives.
export TARVEX_PDF_DIR="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
mkdir -p "$TARVEX_PDF_DIR"
"$emulator" "$program" 8>&-
