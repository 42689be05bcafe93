#!/usr/bin/env bash
# Starts the program as a new user would, from a fresh program folder on a virtual display:
# the main window must appear with the one-time notice of the first start, an ini must be created
# beside the executable, and after the notice is answered closing the window must end the
# process with exit code 0.
# Usage: start_and_close.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in xvfb-run xdotool /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "SKIP: python3-xlib is missing"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home"
cp "$program" "$work/bin/"
exe="$work/bin/$(basename "$program")"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
# Leaks at exit of the whole program are not what this check is about (unit tests check them).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb
"$exe" > "$work/program.log" 2>&1 &
pid=\$!
window=""
for _ in \$(seq 1 100); do
  window=\$(xdotool search --name 'Zelk·Brenvik' 2>/dev/null | head -n 1 || true)
  [ -n "\$window" ] && break
  sleep 0.2
done
if [ -z "\$window" ]; then echo "no main window appeared"; kill \$pid; cat "$work/program.log"; exit 1; fi
echo "window: \$(xdotool getwindowname \$window)"
# A new user first answers the one-time notice of the first start.
notice=""
for _ in \$(seq 1 50); do
  notice=\$(xdotool search --name '首次启动知识要点' 2>/dev/null | head -n 1 || true)
  [ -n "\$notice" ] && break
  sleep 0.2
done
if [ -z "\$notice" ]; then echo "the first-start notice did not appear"; kill \$pid; exit 1; fi
/usr/bin/python3 "$here/close_window.py" "\$notice"
sleep 0.3
/usr/bin/python3 "$here/close_window.py" "\$window"
for _ in \$(seq 1 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "still running after close"; kill -9 \$pid; exit 1; fi
wait \$pid
rc=\$?
echo "exit code: \$rc"
cat "$work/program.log"
exit \$rc
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/session.sh"

ini="$work/bin/Zelk·Brenvik.ini"
[ -f "$ini" ] || { echo "no ini was created beside the program"; ls -la "$work/bin"; exit 1; }
echo "ini created: $(stat -c %s "$ini") bytes"
echo "PASS"
