#!/usr/bin/env bash
# The program started for real from a folder named in GBK, with a home folder named in GBK, on a
# virtual display: three starts (a portable copy, an installed copy, another portable copy with a
# UTF-8 home), each answered, closed and ended. Everything each start made must be under the real bytes
# of those folders: the ini and the settings under them, the send-to entry only where a desktop
# entry can name the program (through the program's own link, whose path is UTF-8), and nothing
# under a UTF-8 look-alike or a name with replacement characters.
# Usage: names_in_gbk_folders.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/session_kit.sh"
need_desktop_tools
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# 程序 and 主目录 in GBK bytes; neither is UTF-8.
gbk_program=$'\xB3\xCC\xD0\xF2'
gbk_home=$'\xD6\xF7\xC4\xBF\xC2\xBC'
mkdir -p "$work/$gbk_program/portable" "$work/$gbk_program/beside" "$work/$gbk_program/installed/bin" \
  "$work/$gbk_program/installed/share/zelkbrenvik" "$work/$gbk_home/Desktop" "$work/home/Desktop"
cp "$program" "$work/$gbk_program/portable/zelkbrenvik"
cp "$program" "$work/$gbk_program/beside/zelkbrenvik"
cp "$program" "$work/$gbk_program/installed/bin/zelkbrenvik"
: > "$work/$gbk_program/installed/share/zelkbrenvik/installed"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
. "$here/session_kit.sh"
# start PROGRAM HOME: one start of a fresh copy, its first-start notice answered, closed; fails
# unless it ends with exit code 0.
start() {
  HOME="\$2" "\$1" > "$work/program.log" 2>&1 &
  local pid=\$!
  local window
  window=\$(wait_for_window 'Zelk·Brenvik')
  if [ -z "\$window" ]; then echo "no main window for \$1"; kill \$pid; cat "$work/program.log"; return 1; fi
  answer_first_start_notice \$pid || { cat "$work/program.log"; return 1; }
  close_and_wait \$pid \$window || { cat "$work/program.log"; return 1; }
}
start "$work/$gbk_program/portable/zelkbrenvik" "$work/$gbk_home" || exit 1
start "$work/$gbk_program/installed/bin/zelkbrenvik" "$work/$gbk_home" || exit 1
start "$work/$gbk_program/beside/zelkbrenvik" "$work/home" || exit 1
SESSION
chmod +x "$work/session.sh"
"$kit_dir/virtual_display.sh" 1280x800x24 "$work/session.sh"

fail() {
  echo "FAIL: $*"
  (cd "$work" && find . | LC_ALL=C sort | od -c | head -60)
  exit 1
}
ini="Zelk·Brenvik.ini"  # written in GB18030
[ -s "$work/$gbk_program/portable/$ini" ] || fail "no ini beside the portable copy"
iconv -f gb18030 -t utf-8 "$work/$gbk_program/portable/$ini" | grep -q '^\[布局\]' || fail "the portable copy's ini holds no settings of its close"
[ -s "$work/$gbk_home/.config/zelkbrenvik/$ini" ] || fail "no ini in the GBK home's config folder"
iconv -f gb18030 -t utf-8 "$work/$gbk_home/.config/zelkbrenvik/$ini" | grep -q '^\[布局\]' || fail "the installed copy's ini holds no settings of its close"
# Neither copy can be named by an entry under the GBK home; with the UTF-8 home the other copy is
# named by its link, which leads to its real bytes. (The first copy keeps its choice unchecked,
# as a failed write leaves it.)
[ ! -e "$work/$gbk_home/.local/share/applications/zelkbrenvik-sendto.desktop" ] ||
  fail "an entry that cannot name the program was written"
entry="$work/home/.local/share/applications/zelkbrenvik-sendto.desktop"
link="$work/home/.local/share/zelkbrenvik/send-to/zelkbrenvik"
[ -f "$entry" ] || fail "no send-to entry beside the UTF-8 home"
grep -qxF "TryExec=$link" "$entry" || fail "the entry does not name the program's link"
[ "$(readlink "$link")" = "$work/$gbk_program/beside/zelkbrenvik" ] || fail "the link does not lead to the program"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
# Nothing under a UTF-8 look-alike or with replacement characters, anywhere.
made="$(cd "$work" && find . -print)"
for look_alike in 程序 主目录 $'\xEF\xBF\xBD'; do
  if printf '%s\n' "$made" | LC_ALL=C grep -aF "$look_alike" >/dev/null; then
    fail "something was made under a look-alike: $(printf '%s\n' "$made" | LC_ALL=C grep -aF "$look_alike" | head -3)"
  fi
done
top="$(cd "$work" && find . -mindepth 1 -maxdepth 1 | LC_ALL=C sort | tr '\n' ' ')"
expected="$(printf '%s\n' "./$gbk_program" "./$gbk_home" ./home ./program.log ./session.sh | LC_ALL=C sort | tr '\n' ' ')"
[ "$top" = "$expected" ] || fail "something was made beside the folders: $top"
echo "PASS"
