#!/usr/bin/env bash
# Configures and builds the named builds (default: all of them) under build/.
#   native-asan  portable code and its tests, AddressSanitizer + UBSan
#   native-tsan  the tests whose code starts threads, under ThreadSanitizer
#   win64        the Windows x86_64 build and its tests, run under wine64
#   win32        the Windows i686 build, the program that ships, and its tests, run under 32-bit Wine
#   bench        native release build of the benchmarks
#   fuzz         the libFuzzer targets, built with clang (tools/fuzz.sh runs them)
set -euo pipefail
cd "$(dirname "$0")/.."

# configure NAME TARGET CMAKE_OPTION...
configure() {
  local name=$1 target=$2; shift 2
  cmake -S . -B "build/$name" -G Ninja "$@" >/dev/null
  cmake --build "build/$name" --target "$target"
}

builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(native-asan native-tsan win64 win32)
for build in "${builds[@]}"; do
  echo "== building $build"
  case $build in
    native-asan) configure "$build" all -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=address -DTARVEX_BUILD_BENCHMARKS=ON ;;
    native-tsan) configure "$build" tarvex_tests -DCMAKE_BUILD_TYPE=Debug -DTARVEX_SANITIZE=thread -DTARVEX_BUILD_BENCHMARKS=OFF ;;
    win64) configure "$build" all -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake -DTARVEX_BUILD_BENCHMARKS=ON ;;
    win32) configure "$build" all -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake -DTARVEX_BUILD_BENCHMARKS=OFF ;;
    bench) configure "$build" all -DCMAKE_BUILD_TYPE=Release -DTARVEX_BUILD_TESTS=OFF ;;
    fuzz) configure "$build" all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTARVEX_FUZZ=ON -DTARVEX_BUILD_TESTS=OFF -DTARVEX_BUILD_BENCHMARKS=OFF ;;
    *) echo "unknown build: $build" >&2; exit 2 ;;
  esac
done
