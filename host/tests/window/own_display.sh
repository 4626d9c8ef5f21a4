#!/usr/bin/env bash
# Runs a command (a window test program) under an X server of its own.
# Xvfb picks a free display itself and tells its number once it accepts
# connections (-displayfd), so two of these started at once, or one started
# while the last one's server is still going away, never share or miss a
# display. -noreset keeps the server as it is when its last client goes:
# a server that resets then turns away whoever connects during the reset,
# which is when a test starts the program again after killing it.
#   own_display.sh <command> [arguments...]
set -euo pipefail
folder=$(mktemp -d)
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap finish EXIT
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/server.log" &
server=$!
# a busy machine's Xvfb takes a second or two to start; 60 s means it never will
if ! read -r -t 60 number <"$folder/display"; then
  echo "own_display.sh: Xvfb did not start within 60 s:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@"
