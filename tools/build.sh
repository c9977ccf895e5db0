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

# The C++ compiler that folder DIR was last configured with, when it names
# another than the toolchain file among the CMake options does now (as when
# the toolchain moved to another thread model). CMake keeps the compiler it
# found first, whatever the toolchain says later.
#   stale_compiler DIR CMAKE_OPTION...
stale_compiler() {
  local dir=$1 option toolchain= named configured
  shift
  for option; do
    [[ $option != -DCMAKE_TOOLCHAIN_FILE=* ]] || toolchain=${option#*=}
  done
  [ -n "$toolchain" ] || return 1
  named=$(cmake -DTOOLCHAIN="$toolchain" -P cmake/toolchain-compiler.cmake)
  for configured in $(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$dir"/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null); do
    if [ "${configured##*/}" != "${named##*/}" ]; then
      echo "$configured"
      return 0
    fi
  done
  return 1
}

# configure NAME TARGET CMAKE_OPTION...
configure() {
  local name=$1 target=$2 fresh=() stale; shift 2
  if stale=$(stale_compiler "build/$name" "$@"); then
    echo "build/$name was configured with $stale, which its toolchain names no more: configuring it afresh"
    fresh=(--fresh)
  fi
  cmake "${fresh[@]}" -S . -B "build/$name" -G Ninja "$@" >/dev/null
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
