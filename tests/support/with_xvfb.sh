#!/usr/bin/env bash
# Runs a command with DISPLAY set to an X server of its own (Xvfb at 1280 x 1024), which picks a
# free display number itself and says it when it is ready; ends the server after the command.
# The command's exit status is this script's. Usage: with_xvfb.sh COMMAND [ARG...]
set -u
fifo="$(mktemp -d)"
mkfifo "$fifo/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fifo/display" >/dev/null 2>&1 &
server=$!
display=""
read -r -t 30 display <"$fifo/display" # once the server listens (nothing if it failed)
rm -rf "$fifo"
if [ -z "$display" ]; then
  echo "with_xvfb: Xvfb did not start" >&2
  kill "$server" 2>/dev/null
  exit 125
fi
DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
