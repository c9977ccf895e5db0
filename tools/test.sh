#!/usr/bin/env bash
# Installs what is missing, builds every build and runs every test: native
# (AddressSanitizer + UBSan, then ThreadSanitizer on the tests whose code
# starts threads) and the whole Windows suite twice, windows on a virtual
# display: the x86_64 build under wine64 and the i686 build, the program that
# ships, under 32-bit Wine. Screenshots land in build/win64/artifacts and
# build/win32/artifacts, the Windows tests' logs in artifacts/logs there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# Said at once, and the command fails at the end: everything else still runs.
no_32_bit=
tools/check-32-bit.sh "the i686 build, the program that ships," || no_32_bit=yes
tools/build.sh native-asan native-tsan win64 win32

ctest --test-dir build/native-asan -j2 --output-on-failure
ctest --test-dir build/native-tsan -j2 --output-on-failure
# Windows tests one at a time: the GUI tests share the display and its focus.
tools/wine-session.sh ctest --test-dir build/win64 --output-on-failure
if [ -n "$no_32_bit" ]; then
  tools/check-32-bit.sh "the i686 build, the program that ships,"
fi
tools/wine-session.sh ctest --test-dir build/win32 --output-on-failure
# The same run in both builds: the same batch file and the same reported rows.
cmp build/win64/artifacts/awkward-names-run.txt build/win32/artifacts/awkward-names-run.txt ||
  { echo "The 32-bit program's run differs from the 64-bit program's (awkward-names-run.txt under each build's artifacts)" >&2; exit 1; }
tools/check-shipped-exe.sh build/win32/mainwindow/tarvex.exe
tools/check-shipped-exe.sh build/win32/setup/setup.exe
tools/release.sh build/win32 build/release
tools/check-release.sh build/release/Tarvex-3.6
echo "All tests passed."
