#!/usr/bin/env bash
# Closing the main window on a display without a window manager ends the program, every time:
# 20 starts, each from a fresh ini, so that the first start's notice (a box that blocks the main
# window) opens as the window appears. The close request (WM_DELETE_WINDOW, as a window manager
# sends it) goes to the main window as soon as it is there, racing the notice, or, every other
# start, once the notice is up; the process must end (within 30 s) with exit code 0.
# Usage: close_requests.sh PROGRAM [STARTS]
set -euo pipefail
program="$1"
starts="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/session_kit.sh"
need_desktop_tools
copy_program "$program"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
. "$here/session_kit.sh"
failed=0
for start in \$(seq 1 $starts); do
  rm -f "$work/bin/"*.ini
  "$exe" > "$work/program.log" 2>&1 &
  pid=\$!
  window=""
  for _ in \$(seq 1 150); do
    window=\$(xdotool search --pid \$pid --name 'Zelk·Brenvik' 2>/dev/null | head -n 1 || true)
    [ -n "\$window" ] && break
    sleep 0.1
  done
  if [ -z "\$window" ]; then echo "start \$start: no main window appeared"; kill -9 \$pid; cat "$work/program.log"; exit 1; fi
  if [ \$((start % 2)) = 0 ] && [ -z "\$(wait_for_window '首次启动知识要点' 50)" ]; then
    echo "start \$start: the first-start notice did not appear"; kill -9 \$pid; exit 1
  fi
  /usr/bin/python3 "$here/close_window.py" "\$window"
  # A bound for a hang, not a speed: a busy machine running the sanitized build can take seconds.
  for _ in \$(seq 1 300); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 \$pid 2>/dev/null; then
    echo "start \$start: still running 30 s after the close request"; failed=1; kill -9 \$pid; wait \$pid
    continue
  fi
  wait \$pid
  rc=\$?
  [ \$rc = 0 ] || { echo "start \$start: exit code \$rc"; cat "$work/program.log"; failed=1; }
done
exit \$failed
SESSION
chmod +x "$work/session.sh"
"$kit_dir/virtual_display.sh" 1280x800x24 "$work/session.sh"
echo "PASS: $starts close requests, $starts ends"
