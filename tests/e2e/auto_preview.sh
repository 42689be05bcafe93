#!/usr/bin/env bash
# Starts the program as a new user would, on a virtual display, with the fixture's files on the
# desktop, the folder a first start lists; the user chooses 常用 in the function tree and types a template: the 预览 column must
# become visible and show a preview on every file row without 预览 being pressed. Closing the
# window then ends the process with exit code 0.
# Usage: auto_preview.sh PROGRAM FOLDER
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

for tool in xvfb-run xdotool dbus-run-session /usr/bin/python3 /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import Xlib, pyatspi' 2>/dev/null || { echo "SKIP: python3-xlib or python3-pyatspi is missing"; exit 77; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home/Desktop"
cp -r "$2"/. "$work/home/Desktop/"  # a copy: the fixture stays as it is whatever the program does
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
"$exe" > "$work/program.log" 2>&1 &
pid=\$!
window=""
for _ in \$(seq 1 100); do
  window=\$(xdotool search --name 'Zelk·Brenvik' 2>/dev/null | head -n 1 || true)
  [ -n "\$window" ] && break
  sleep 0.2
done
if [ -z "\$window" ]; then echo "no main window appeared"; kill \$pid; cat "$work/program.log"; exit 1; fi
# A new user first answers the one-time notice of the first start.
notice=""
for _ in \$(seq 1 50); do
  notice=\$(xdotool search --name '首次启动知识要点' 2>/dev/null | head -n 1 || true)
  [ -n "\$notice" ] && break
  sleep 0.2
done
if [ -z "\$notice" ]; then echo "the first-start notice did not appear"; kill \$pid; exit 1; fi
/usr/bin/python3 "$here/close_window.py" "\$notice"
for _ in \$(seq 1 50); do
  xdotool search --name '首次启动知识要点' >/dev/null 2>&1 || break
  sleep 0.1
done
/usr/bin/python3 "$here/read_file_list.py" "$(basename "$program")" $(ls -A "$2" | wc -l) > /dev/null || true
/usr/bin/python3 "$here/type_template.py" "$(basename "$program")" "x" > "$work/rows.txt"
typed=\$?
/usr/bin/python3 "$here/close_window.py" "\$window"
for _ in \$(seq 1 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "still running after close"; kill -9 \$pid; exit 1; fi
wait \$pid
rc=\$?
kill \$bus 2>/dev/null || true
echo "exit code: \$rc"
[ \$typed -eq 0 ] || { echo "the 预览 column was not filled and shown"; exit 1; }
exit \$rc
SESSION
chmod +x "$work/session.sh"
status=0
xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- "$work/session.sh" || status=$?
echo "rows (name, preview, width of the 预览 cell):"; cat "$work/rows.txt" || true
[ $status -eq 0 ] || exit 1
echo "PASS"
