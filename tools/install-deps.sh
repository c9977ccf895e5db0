#!/usr/bin/env bash
# Installs what building and testing Tarvex needs on Debian 12, if it is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ googletest libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine64 wine32:i386 fonts-wine xvfb xdotool imagemagick
  dosfstools mtools sleuthkit p7zip-full time python3 strace dosbox
  fdisk qemu-utils
  clang libclang-rt-14-dev
  fp-utils-3.2.2 libchm-bin zip unzip
  cups printer-driver-cups-pdf poppler-utils
  man-db groff-base
)
# Installed with their recommends, as Wine is tested here: its fonts and X
# libraries come that way. wine32:i386, the 32-bit loader, runs the program
# that ships (i686); it needs the i386 architecture.

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || "${as_root[@]}" dpkg --add-architecture i386
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}"
