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

. "$here/session_kit.sh"
need_desktop_tools accessibility
if [ -n "${SCREENSHOT:-}" ]; then command -v import >/dev/null || { echo "SKIP: import is missing"; exit 77; }; fi
copy_program "$program"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
. "$here/session_kit.sh"
enter_session "$work"
"$exe" "$first" "$second" > "$work/program.log" 2>&1 &
pid=\$!
window=\$(wait_for_window 'Zelk·Brenvik')
if [ -z "\$window" ]; then echo "no main window appeared"; kill \$pid; cat "$work/program.log"; exit 1; fi
/usr/bin/python3 "$here/read_file_list.py" "$(basename "$program")" 2 > "$work/rows.txt" || true
answer_first_start_notice \$pid || exit 1
if [ -n "${SCREENSHOT:-}" ]; then
  sleep 1
  import -window "\$window" "${SCREENSHOT:-}"
fi
close_and_wait \$pid \$window
rc=\$?
kill \$bus 2>/dev/null || true
echo "exit code: \$rc"
exit \$rc
SESSION
chmod +x "$work/session.sh"
"$kit_dir/virtual_display.sh" 1280x800x24 dbus-run-session -- "$work/session.sh"

echo "rows listed:"; cat "$work/rows.txt"
for folder in "$first" "$second"; do
  grep -qxF "$(basename "$folder")" "$work/rows.txt" || { echo "$(basename "$folder") is not listed"; exit 1; }
done
echo "PASS"
