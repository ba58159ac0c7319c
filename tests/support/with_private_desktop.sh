#!/usr/bin/env bash
# Runs a command under an X server and a session bus of its own. The server picks a free display itself
# and reports it, so any number of these can start at the same time.
set -euo pipefail
coproc XSERVER { exec Xvfb -displayfd 1 -screen 0 1024x768x24 -noreset -nolisten tcp 2>/dev/null; }
trap 'kill "$XSERVER_PID" 2>/dev/null || true' EXIT
# The pipe stays open while the command runs: the server ends when its reporting pipe closes.
read -r -t 30 display <&"${XSERVER[0]}"
DISPLAY=":$display" dbus-run-session -- "$@"
