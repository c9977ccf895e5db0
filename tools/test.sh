#!/usr/bin/env bash
# Installs what is missing, builds every build and runs every test: native
# (AddressSanitizer + UBSan, then ThreadSanitizer) and Windows (under wine64,
# windows on a virtual display). Screenshots land in build/win64/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh native-asan native-tsan win64 win32 fuzz

ctest --test-dir build/native-asan -j2 --output-on-failure
ctest --test-dir build/native-tsan -j2 --output-on-failure
ctest --test-dir build/fuzz --output-on-failure  # each fuzz target once over its corpus
# Windows tests one at a time: the GUI tests share the display and its focus.
tools/wine-session.sh ctest --test-dir build/win64 --output-on-failure
tools/check-shipped-exe.sh build/win32/mainwindow/tarvex.exe
tools/check-shipped-exe.sh build/win32/setup/setup.exe
tools/release.sh build/win32 build/release
tools/check-release.sh build/release/Tarvex-3.6
echo "All tests passed."
