#!/usr/bin/env bash
# The long kill campaign of tarvex-image: strip, restore and undo over a
# FAT12 and a FAT32 image, killed (SIGKILL) and made to fail (EIO, ENOSPC)
# at each of their writes, flushes, renames, removals and punched holes, and
# killed at random moments; every image judged byte for byte. The test
# command runs a short pass of it.
#   tools/kill-campaign.sh [RANDOM-KILLS [SEED]]   (default 500 kills per command, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh native-asan >/dev/null
python3 image/tests/kill-campaign.py build/native-asan/image/tarvex-image --long \
  --random-kills "${1:-500}" --seed "${2:-1}"
