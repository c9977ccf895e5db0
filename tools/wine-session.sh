#!/usr/bin/env bash
# Runs a command with a throwaway Wine prefix and, unless one is given, a
# virtual display; both are gone afterwards.
#   tools/wine-session.sh COMMAND...
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX; WINEPREFIX=$(mktemp -d /tmp/tarvex-wine.XXXXXX)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=
cleanup() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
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

# Wine's helpers inherit the first Wine command's output; start the server
# apart so that nothing waits on it.
/usr/lib/wine/wineserver -p >/dev/null 2>&1
tools/wine-run wineboot -i >/dev/null 2>&1
# No window manager runs here: Wine draws the title bars itself.
for value in Decorated Managed; do
  tools/wine-run reg add 'HKCU\Software\Wine\X11 Driver' /v "$value" /t REG_SZ /d N /f >/dev/null 2>&1
done

"$@"
