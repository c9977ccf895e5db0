#!/usr/bin/env bash
# Runs a command with throwaway Wine prefixes (one per kind, made by
# tools/wine-run when a program of that kind first runs) and, unless one is
# given, a virtual display; both are gone afterwards.
#   tools/wine-session.sh COMMAND...
set -euo pipefail
cd "$(dirname "$0")/.."

export TARVEX_WINE_PREFIXES; TARVEX_WINE_PREFIXES=$(mktemp -d /tmp/tarvex-wine.XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=
cleanup() {
  for prefix in "$TARVEX_WINE_PREFIXES"/win32 "$TARVEX_WINE_PREFIXES"/win64; do
    [ -d "$prefix" ] || continue
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    # Debian's Wine server has a folder of its own in the temporary folder,
    # named in the prefix's file "wineserver", which outlives it.
    server_folder=$(cat "$prefix/wineserver" 2>/dev/null) || continue
    [[ $server_folder != wine-?????? ]] || rm -rf "${TMPDIR:-/tmp}/$server_folder"
  done
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$TARVEX_WINE_PREFIXES"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$display_file")"
  rm -f "$display_file"
fi

"$@"
