#!/bin/bash
# virtual_display.sh WxHxDEPTH COMMAND [ARG...]: runs COMMAND on a virtual X display of its own and
# exits with its status. The server picks a free display number itself (-displayfd), so tests that
# start at the same moment never end up on one display; only holders of the cookie may connect.
set -euo pipefail
command -v xdotool >/dev/null || { echo "virtual_display.sh needs xdotool" >&2; exit 1; }
screen="$1"
shift
dir="$(mktemp -d)"
server=""
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap finish EXIT

# The server takes every cookie of its authority file whatever display the entry names.
cookie="$(mcookie)"
: >"$dir/server"
: >"$dir/client"
xauth -q -f "$dir/server" add :0 . "$cookie"
# -noreset: by default the server resets when its last client leaves, and a reset drops every
# client that has connected but not yet been answered, so a program starting while a short-lived
# client (a probe, the accessibility bus launcher) leaves would fail to connect.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$dir/server" 3>"$dir/number" \
  >"$dir/server.log" 2>&1 &
server=$!
number=""
for _ in $(seq 1 200); do
  number="$(head -n 1 "$dir/number" 2>/dev/null || true)"
  [ -n "$number" ] && [ "$(wc -l <"$dir/number")" -ge 1 ] && break
  number=""
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$number" ]; then
  echo "the virtual display did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
xauth -q -f "$dir/client" add ":$number" . "$cookie"
# The command starts once a client has really been served, not only once the number is known.
served=""
for _ in $(seq 1 200); do
  if DISPLAY=":$number" XAUTHORITY="$dir/client" xdotool getdisplaygeometry >/dev/null 2>&1; then
    served=1
    break
  fi
  sleep 0.1
done
if [ -z "$served" ]; then
  echo "the virtual display :$number serves no client:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
status=0
DISPLAY=":$number" XAUTHORITY="$dir/client" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  # What the display server saw, for a failure that may be its own.
  if kill -0 "$server" 2>/dev/null; then echo "the virtual display :$number is still running" >&2
  else echo "the virtual display :$number had ended" >&2; fi
  tail -n 20 "$dir/server.log" >&2
fi
exit "$status"
