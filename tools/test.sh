#!/usr/bin/env bash
# Installs what is missing, checks that every include keeps to its layer,
# builds every build and runs every test: native (AddressSanitizer + UBSan,
# then ThreadSanitizer on the tests whose code starts threads), each fuzz
# target once over its corpus, and the whole Windows suite twice, windows on a virtual
# display: the x86_64 build under wine64 and the i686 build, the program that
# ships, under 32-bit Wine. Screenshots land in build/win64/artifacts and
# build/win32/artifacts, the Windows tests' logs in artifacts/logs there.
#
# On a machine that cannot run 32-bit code the i686 build is still built and
# checked, and every test that needs no 32-bit code runs; the i686 Windows
# tests cannot, and the command says so first and last. It does not fail for
# that alone: a machine of that kind would otherwise never pass.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

i686_not_run=
if ! reason=$(tools/check-32-bit.sh "the i686 build, the program that ships," 2>&1); then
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
tools/build.sh native-asan native-tsan win64 win32 fuzz

ctest --test-dir build/native-asan -j2 --output-on-failure
ctest --test-dir build/native-tsan -j2 --output-on-failure
ctest --test-dir build/fuzz --output-on-failure  # each fuzz target once over its corpus
# Windows tests one at a time: the GUI tests share the display and its focus.
tools/wine-session.sh ctest --test-dir build/win64 --output-on-failure
if [ -z "$i686_not_run" ]; then
  tools/wine-session.sh ctest --test-dir build/win32 --output-on-failure
  # The same run in both builds: the same batch file and the same reported rows.
  cmp build/win64/artifacts/awkward-names-run.txt build/win32/artifacts/awkward-names-run.txt ||
    { echo "The 32-bit program's run differs from the 64-bit program's (awkward-names-run.txt under each build's artifacts)" >&2; exit 1; }
else
  ctest --test-dir build/win32 -LE wine --output-on-failure
fi
tools/check-shipped-exe.sh build/win32/mainwindow/tarvex.exe
tools/check-shipped-exe.sh build/win32/setup/setup.exe
tools/release.sh build/win32 build/release
tools/check-release.sh build/release/Tarvex-3.6
if [ -n "$i686_not_run" ]; then
  echo "All tests that this machine can run passed."
else
  echo "All tests passed."
fi
