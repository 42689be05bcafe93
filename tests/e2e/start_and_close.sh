#!/usr/bin/env bash
# Starts the program as a new user would, from a fresh program folder on a virtual display:
# the main window must appear with the one-time notice of the first start, an ini must be created
# beside the executable, and after the notice is answered closing the window must end the
# process with exit code 0.
# Usage: start_and_close.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/session_kit.sh"
need_desktop_tools
copy_program "$program"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
# Leaks at exit of the whole program are not what this check is about (unit tests check them).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=xcb
. "$here/session_kit.sh"
"$exe" > "$work/program.log" 2>&1 &
pid=\$!
window=\$(wait_for_window 'Zelk·Brenvik')
if [ -z "\$window" ]; then echo "no main window appeared"; kill \$pid; cat "$work/program.log"; exit 1; fi
echo "window: \$(xdotool getwindowname \$window)"
answer_first_start_notice \$pid || exit 1
close_and_wait \$pid \$window
rc=\$?
echo "exit code: \$rc"
cat "$work/program.log"
exit \$rc
SESSION
chmod +x "$work/session.sh"
"$kit_dir/virtual_display.sh" 1280x800x24 "$work/session.sh"

ini="$work/bin/Zelk·Brenvik.ini"
[ -f "$ini" ] || { echo "no ini was created beside the program"; ls -la "$work/bin"; exit 1; }
echo "ini created: $(stat -c %s "$ini") bytes"
echo "PASS"
