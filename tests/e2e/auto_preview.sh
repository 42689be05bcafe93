#!/usr/bin/env bash
# Starts the program as a new user would, on a virtual display, with the fixture's files on the
# desktop, the folder a first start lists. The user chooses 常用 in the function tree and types a
# template: the 预览 column must become visible and show a preview on every file row without 预览
# being pressed. Closing the window then ends the process with exit code 0.
# Usage: auto_preview.sh PROGRAM FOLDER
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/session_kit.sh"
need_desktop_tools accessibility
copy_program "$program"
cp -r "$2"/. "$work/home/Desktop/"  # a copy: the fixture stays as it is whatever the program does

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
. "$here/session_kit.sh"
enter_session "$work"
"$exe" > "$work/program.log" 2>&1 &
pid=\$!
window=\$(wait_for_window 'Zelk·Brenvik')
if [ -z "\$window" ]; then echo "no main window appeared"; kill \$pid; cat "$work/program.log"; exit 1; fi
answer_first_start_notice \$pid || exit 1
/usr/bin/python3 "$here/read_file_list.py" "$(basename "$program")" $(ls -A "$2" | wc -l) > /dev/null || true
/usr/bin/python3 "$here/type_template.py" "$(basename "$program")" "x" > "$work/rows.txt"
typed=\$?
close_and_wait \$pid \$window
rc=\$?
kill \$bus 2>/dev/null || true
echo "exit code: \$rc"
[ \$typed -eq 0 ] || { echo "the 预览 column was not filled and shown"; exit 1; }
exit \$rc
SESSION
chmod +x "$work/session.sh"
status=0
"$kit_dir/virtual_display.sh" 1280x800x24 dbus-run-session -- "$work/session.sh" || status=$?
echo "rows (name, preview, width of the 预览 cell):"; cat "$work/rows.txt" || true
[ $status -eq 0 ] || exit 1
echo "PASS"
