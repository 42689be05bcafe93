#!/usr/bin/env bash
# Starts the program as a new user would, with two folders on its command line, on a virtual
# display: the main window must appear and list both folders; closing it ends the process with
# exit code 0. With SCREENSHOT=<file> the window is also photographed into that file.
# Usage: list_arguments.sh PROGRAM FOLDER1 FOLDER2
set -euo pipefail
program="$1"
first="$(cd "$2" && pwd)"
second="$(cd "$3" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in xvfb-run xdotool dbus-run-session /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import Xlib, pyatspi' 2>/dev/null || { echo "SKIP: python3-xlib or python3-pyatspi is missing"; exit 77; }
if [ -n "${SCREENSHOT:-}" ]; then command -v import >/dev/null || { echo "SKIP: import is missing"; exit 77; }; fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home/Desktop"
cp "$program" "$work/bin/"
exe="$work/bin/$(basename "$program")"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
# Leaks at exit of the whole program are not what this check is about (unit tests check them).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=\$!
sleep 0.5
"$exe" "$first" "$second" > "$work/program.log" 2>&1 &
pid=\$!
window=""
for _ in \$(seq 1 100); do
  window=\$(xdotool search --name 'Zelk·Brenvik' 2>/dev/null | head -n 1 || true)
  [ -n "\$window" ] && break
  sleep 0.2
done
if [ -z "\$window" ]; then echo "no main window appeared"; kill \$pid; cat "$work/program.log"; exit 1; fi
/usr/bin/python3 "$here/read_file_list.py" "$(basename "$program")" 2 > "$work/rows.txt" || true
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
if [ -n "${SCREENSHOT:-}" ]; then
  sleep 1
  import -window "\$window" "${SCREENSHOT:-}"
fi
/usr/bin/python3 "$here/close_window.py" "\$window"
for _ in \$(seq 1 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "still running after close"; kill -9 \$pid; exit 1; fi
wait \$pid
rc=\$?
kill \$bus 2>/dev/null || true
echo "exit code: \$rc"
exit \$rc
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$work/session.sh"

echo "rows listed:"; cat "$work/rows.txt"
for folder in "$first" "$second"; do
  grep -qxF "$(basename "$folder")" "$work/rows.txt" || { echo "$(basename "$folder") is not listed"; exit 1; }
done
echo "PASS"
