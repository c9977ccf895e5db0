#!/usr/bin/env bash
# Installs what is missing, checks that every include keeps to its layer,
# builds the named builds and runs their tests; with no name, every build
# and every test, as CI runs it:
#   tools/test.sh [native-asan|native-tsan|fuzz|win64|win32]...
#   native-asan  the native tests, AddressSanitizer + UBSan
#   native-tsan  the tests whose code starts threads, under ThreadSanitizer
#   fuzz         each fuzz target once over its corpus
#   win64        the whole Windows suite under wine64
#   win32        the whole Windows suite under 32-bit Wine (the i686 build, the
#                program that ships), its import tables and its release folder
# Native tests run as many at once as the machine has cores. The Windows
# suites run one test at a time, as their GUI tests share a display and its
# focus, but the two suites run side by side, each on a virtual display and
# Wine prefixes of its own; each one's output goes to its log
# (build/NAME/artifacts/windows-suite.log) and is printed whole when it ends,
# its failures first. Screenshots land in build/NAME/artifacts, the Windows
# tests' logs in artifacts/logs there.
#
# On a machine that cannot run 32-bit code the i686 build is still built and
# checked, and every test that needs no 32-bit code runs; the i686 Windows
# tests cannot, and the command says so first and last. It does not fail for
# that alone: a machine of that kind would otherwise never pass.
set -euo pipefail
cd "$(dirname "$0")/.."

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(native-asan native-tsan fuzz win64 win32)
for build in "${builds[@]}"; do
  case $build in
    native-asan | native-tsan | fuzz | win64 | win32) ;;
    *) echo "usage: tools/test.sh [native-asan|native-tsan|fuzz|win64|win32]... (unknown build: $build)" >&2; exit 2 ;;
  esac
done
# Whether the build named is among those to test.
testing() {
  local build
  for build in "${builds[@]}"; do [ "$build" = "$1" ] && return 0; done
  return 1
}

tools/install-deps.sh

i686_not_run=
if testing win32 && ! reason=$(tools/check-32-bit.sh "the i686 build, the program that ships," 2>&1); then
  i686_not_run="$reason"
fi
# The i686 suite not run, said as loudly as a failure.
say_i686_not_run() {
  echo
  echo "######################################################################"
  echo "# NOT RUN ON THIS MACHINE: the i686 Windows test suite, the tests of"
  echo "# tarvex.exe and setup.exe as they ship (32-bit)."
  echo "# $i686_not_run"
  echo "# The i686 build was built and checked; its tests that need no 32-bit"
  echo "# code ran. Run tools/test.sh on a machine that runs 32-bit code to test"
  echo "# the program that ships."
  echo "######################################################################"
}
if [ -n "$i686_not_run" ]; then
  say_i686_not_run
  # Last, whatever else comes of the run.
  trap say_i686_not_run EXIT
fi

# Dependencies run one way: no source includes a header of a layer above it.
tools/check-layering.py
tools/build.sh "${builds[@]}"

# The native tests, as many at once as there are cores (fuzz: each target once over its corpus).
cores=$(nproc)
for build in native-asan native-tsan fuzz; do
  if testing "$build"; then ctest --test-dir "build/$build" -j"$cores" --output-on-failure; fi
done
if testing win32; then
  [ -z "$i686_not_run" ] || ctest --test-dir build/win32 -LE wine -j"$cores" --output-on-failure
  tools/check-shipped-exe.sh build/win32/mainwindow/tarvex.exe
  tools/check-shipped-exe.sh build/win32/setup/setup.exe
  tools/check-shipped-exe.sh --console build/win32/image/tarvex-image.exe
  tools/release.sh build/win32 build/release
  tools/check-release.sh build/release/Tarvex-3.6
fi

# The Windows suites, side by side.
declare -A suite_of_job=() suite_start=()
suites=()
testing win64 && suites+=(win64)
testing win32 && [ -z "$i686_not_run" ] && suites+=(win32)
suite_log() { echo "build/$1/artifacts/windows-suite.log"; }
for suite in "${suites[@]}"; do
  # A display of its own, even where one is given: the two suites' windows must not share a focus.
  env -u DISPLAY tools/wine-session.sh ctest --test-dir "build/$suite" --output-on-failure >"$(suite_log "$suite")" 2>&1 &
  suite_of_job[$!]=$suite
  suite_start[$suite]=$SECONDS
  echo "== the $suite Windows suite runs (its output: $(suite_log "$suite"))"
done
# Prints the whole output of a suite that ended with status, failures first.
report_suite() {
  local suite=$1 status=$2 log seconds
  log=$(suite_log "$suite")
  seconds=$((SECONDS - suite_start[$suite]))
  echo
  if [ "$status" -eq 0 ]; then
    echo "== the $suite Windows suite passed in $seconds s; its output:"
  else
    echo "== the $suite Windows suite FAILED (status $status) in $seconds s:"
    sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$log"
    echo "== its whole output:"
  fi
  cat "$log"
  echo "== end of the $suite Windows suite's output ($log)"
}
failed_suites=()
while [ ${#suite_of_job[@]} -gt 0 ]; do
  status=0
  wait -n -p ended "${!suite_of_job[@]}" || status=$?
  suite=${suite_of_job[$ended]}
  unset "suite_of_job[$ended]"
  report_suite "$suite" "$status"
  [ "$status" -eq 0 ] || failed_suites+=("$suite")
done
if [ ${#failed_suites[@]} -gt 0 ]; then
  echo "The Windows suite failed in: ${failed_suites[*]} (each one's output above)" >&2
  exit 1
fi
if [ ${#suites[@]} -eq 2 ]; then
  # The same run in both builds: the same batch file and the same reported rows.
  cmp build/win64/artifacts/awkward-names-run.txt build/win32/artifacts/awkward-names-run.txt ||
    { echo "The 32-bit program's run differs from the 64-bit program's (awkward-names-run.txt under each build's artifacts)" >&2; exit 1; }
fi

if [ -n "$i686_not_run" ]; then
  echo "All tests that this machine can run passed."
elif [ $# -gt 0 ]; then
  echo "All tests of ${builds[*]} passed."
else
  echo "All tests passed."
fi
