#!/usr/bin/env bash
# The main window, frame included, fits a 960x640 screen under a window manager (openbox) while a
# start notice is up, and the size it is closed with is the fitted one. A table of starts: a first
# start with the notice of an unusable state folder (and the first start's notice), the window
# manager running before the program or coming only after the window is shown; and a later start
# whose stored size (960x640) fitted the screen only without a frame. Each start: wait until the
# window is framed and fits (bounded at 30 s) while a notice is still up, close the notices and
# the window, and read the stored size from the ini.
# With ZB_SCREENSHOT_DIR set, a picture of the screen of each start is saved there.
# Usage: window_fits_screen.sh PROGRAM
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/session_kit.sh"
need_desktop_tools
command -v openbox >/dev/null || { echo "SKIP: openbox is missing"; exit 77; }
command -v iconv >/dev/null || { echo "SKIP: iconv is missing"; exit 77; }
copy_program "$program"
mkdir -p "$work/run"
chmod 700 "$work/run"
# A file where the state folder should be: the program cannot make its journal folder and says so
# in a notice when it starts.
: > "$work/state-file"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run" XDG_STATE_HOME="$work/state-file" QT_QPA_PLATFORM=xcb LANG=C.UTF-8
. "$here/session_kit.sh"
ini="$work/bin/Zelk·Brenvik.ini"
screen_w=960
screen_h=640
failed=0
wm=""

start_wm() {
  openbox > "$work/wm.log" 2>&1 &
  wm=\$!
  # Running once it names itself on the root window.
  for _ in \$(seq 1 100); do
    /usr/bin/python3 -c 'import sys; from Xlib import display; d = display.Display(); sys.exit(d.screen().root.get_full_property(d.intern_atom("_NET_SUPPORTING_WM_CHECK"), 0) is None)' 2>/dev/null && return 0
    sleep 0.1
  done
  echo "openbox did not start"; cat "$work/wm.log"; return 1
}
stop_wm() { kill "\$wm" 2>/dev/null; wait "\$wm" 2>/dev/null; wm=""; }
# The program's shown windows other than the main window: its notices.
notices() { xdotool search --onlyvisible --pid "\$1" 2>/dev/null | grep -vx "\$2" || true; }
stored() { iconv -f gb18030 -t utf-8 "\$ini" | tr -d '\r' | sed -n '/^\[主窗口状态.尺寸\]/,/^\[/p' | sed -n "s/^\$1=//p"; }

# run_case NAME WM(first|late) INI(fresh|too-big) FILL(fill|fit)
run_case() {
  local name="\$1" when="\$2" ini_kind="\$3" expect="\$4" pid window frame="" fits=""
  rm -f "\$ini"
  if [ "\$ini_kind" = too-big ]; then
    printf '[全局设置]\r\n首次启动已提示2020年12月21日=真\r\n[主窗口状态.尺寸]\r\n位置=0\r\n左边=0\r\n顶边=0\r\n宽度=960\r\n高度=640\r\n' |
      iconv -f utf-8 -t gb18030 > "\$ini"
  fi
  if [ "\$when" = first ]; then start_wm || return 1; fi
  "$exe" > "$work/program.log" 2>&1 &
  pid=\$!
  window=\$(wait_for_window 'Zelk·Brenvik' 150)
  if [ -z "\$window" ]; then echo "\$name: no main window appeared"; kill -9 \$pid; cat "$work/program.log"; stop_wm; return 1; fi
  for _ in \$(seq 1 100); do [ -n "\$(notices \$pid \$window)" ] && break; sleep 0.1; done
  if [ -z "\$(notices \$pid \$window)" ]; then echo "\$name: no start notice appeared"; kill -9 \$pid; stop_wm; return 1; fi
  if [ "\$when" = late ]; then start_wm || return 1; fi
  for _ in \$(seq 1 300); do
    frame=\$(/usr/bin/python3 "$here/window_frame.py" "\$window" 2>/dev/null || true)
    read -r fx fy fw fh iw ih <<< "\$frame"
    if [ -n "\$frame" ] && [ "\$fh" -gt "\$ih" ] && [ "\$fx" -ge 0 ] && [ "\$fy" -ge 0 ] &&
       [ \$((fx + fw)) -le \$screen_w ] && [ \$((fy + fh)) -le \$screen_h ]; then
      fits=yes
      break
    fi
    sleep 0.1
  done
  # Still measured while a notice is up: the fit must not wait for it.
  local up=\$(notices \$pid \$window)
  [ -n "\${ZB_SCREENSHOT_DIR:-}" ] && import -window root "\$ZB_SCREENSHOT_DIR/window-fits-\$name.png" 2>/dev/null
  echo "\$name: frame (x y w h, inside w h) \$frame"
  if [ -z "\$fits" ]; then echo "\$name: FAIL: the framed window does not fit the \${screen_w}x\${screen_h} screen"; failed=1; fi
  if [ -z "\$up" ]; then echo "\$name: FAIL: the notice was gone before the window fitted"; failed=1; fi
  if [ -n "\$fits" ] && [ "\$expect" = fill ] && { [ "\$fw" -ne \$screen_w ] || [ "\$fh" -ne \$screen_h ]; }; then
    echo "\$name: FAIL: a first start fills the screen, frame included"; failed=1
  fi
  # The notices (the first start's follows the state folder's), then the window.
  for _ in \$(seq 1 20); do
    up=\$(notices \$pid \$window)
    [ -z "\$up" ] && break
    for notice in \$up; do /usr/bin/python3 "$here/close_window.py" "\$notice"; done
    sleep 0.3
  done
  close_and_wait \$pid \$window > /dev/null || { echo "\$name: the program did not end"; failed=1; }
  stop_wm
  local width=\$(stored 宽度) height=\$(stored 高度)
  echo "\$name: stored \${width}x\${height}"
  if [ -n "\$fits" ] && [ "\${width}x\${height}" != "\${iw}x\${ih}" ]; then
    echo "\$name: FAIL: the stored size is not the fitted one (\${iw}x\${ih})"; failed=1
  fi
  return 0
}

run_case first-start-wm-first first fresh fill || failed=1
run_case first-start-wm-late late fresh fill || failed=1
run_case stored-size-too-big first too-big fit || failed=1
exit \$failed
SESSION
chmod +x "$work/session.sh"
"$kit_dir/virtual_display.sh" 960x640x24 "$work/session.sh"
echo "PASS"
