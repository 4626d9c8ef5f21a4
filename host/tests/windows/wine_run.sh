#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, under an X server of its
# own (own_display.sh). The build's own Wine prefix (build-windows/wine) is
# made once, quietly, with Mono and Gecko turned off so that Wine never
# offers to download them. Runs on one prefix take turns. Wine links the
# prefix's Documents, Downloads and Desktop to $HOME: each prefix has a home
# of its own beside it (<prefix>.home), so that no test writes in the user's.
#   wine_run.sh <program.exe> [arguments...]
#   VARNELLO_WINEPREFIX  another prefix (made as above when it is not there)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
export WINEPREFIX="${VARNELLO_WINEPREFIX:-$root/build-windows/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
if [ ! -x "$wine" ]; then
  echo "wine_run.sh: Wine is not installed (Debian's wine64)" >&2
  exit 1
fi
export HOME="$WINEPREFIX.home"
mkdir -p "$HOME"
exec 9>"$WINEPREFIX.lock"
if ! flock -w 600 9; then
  echo "wine_run.sh: another run held the Wine prefix $WINEPREFIX for 10 minutes" >&2
  exit 1
fi
# A prefix made before it had a home of its own links to the user's.
if [ -d "$WINEPREFIX/drive_c/users" ] &&
  find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l ! -lname "$HOME*" | grep -q .; then
  rm -rf "$WINEPREFIX"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # a busy machine's first start of Wine takes a minute or more
  if ! timeout 300 "$wine" wineboot --init >/dev/null 2>&1; then
    echo "wine_run.sh: the Wine prefix $WINEPREFIX could not be made within 300 s" >&2
    rm -rf "$WINEPREFIX"
    exit 1
  fi
  timeout 60 "$wineserver" --wait || true
fi
status=0
"$here/../window/own_display.sh" timeout --kill-after=10 "${VARNELLO_WINE_TIMEOUT:-280}" \
  "$wine" "$@" || status=$?
# Wine's own processes go with this run's X server.
timeout 60 "$wineserver" --wait || "$wineserver" --kill || true
if [ "$status" -eq 124 ]; then
  echo "wine_run.sh: $1 did not end within ${VARNELLO_WINE_TIMEOUT:-280} s" >&2
fi
exit "$status"
