#!/usr/bin/env bash
# After any box is answered, the first request to close the main window ends the program with
# its settings saved. A table of boxes (the first start's notice; a run's failure box, 批量修改失败！;
# undo's failure box, 撤销操作失败！) by the ways of closing them (its button, Escape, its own
# close button, that is a WM_DELETE_WINDOW to the box), ROUNDS starts each, on a virtual display
# with no window manager. Each start: open the box, close it, wait until it is gone, send one close
# request (WM_DELETE_WINDOW, as a window manager's close button sends it) to the main window; the
# process must end (within 30 s, a bound for a hang) with exit code 0, and the ini must then hold
# the layout section, which only the close writes.
# Usage: close_after_boxes.sh PROGRAM [ROUNDS]
set -euo pipefail
program="$1"
rounds="${2:-3}"
here="$(cd "$(dirname "$0")" && pwd)"

. "$here/session_kit.sh"
need_desktop_tools accessibility
command -v iconv >/dev/null || { echo "SKIP: iconv is missing"; exit 77; }
copy_program "$program"
mkdir -p "$work/files"

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
. "$here/session_kit.sh"
enter_session "$work"
app="$(basename "$program")"
ini="$work/bin/Zelk·Brenvik.ini"
driver() { /usr/bin/python3 "$here/box_driver.py" "\$app" "\$@" > "$work/driver.log" 2>&1; }
failed=0

# open_box BOX: brings up the box; prints its title. The notice needs a fresh ini, the others an
# ini that says the notice was shown.
open_box() {
  case "\$1" in
    notice)
      wait_for_window '首次启动知识要点' 50 > /dev/null
      echo '首次启动知识要点：' ;;
    run)
      # A name longer than a file system allows: every rename fails.
      driver run "\$(printf 'x%.0s' \$(seq 1 260))" || cat "$work/driver.log" >&2
      echo '批量修改失败！' ;;
    undo)
      driver run _y || cat "$work/driver.log" >&2
      for _ in \$(seq 1 100); do [ -e "$work/files/0003_yc.txt" ] && break; sleep 0.1; done
      # What the run renamed is gone when undo comes to put it back.
      mkdir -p "$work/moved" && mv "$work/files/"* "$work/moved/"
      driver press 撤销 || cat "$work/driver.log" >&2
      echo '撤销操作失败！' ;;
  esac
}

for box in notice run undo; do
  for way in button escape close; do
    for round in \$(seq 1 $rounds); do
      what="\$box, \$way, round \$round"
      rm -rf "$work/files/"* "$work/moved"
      for name in a b c; do echo "\$name" > "$work/files/\$name.txt"; done
      rm -f "\$ini"
      if [ "\$box" != notice ]; then
        printf '[全局设置]\r\n首次启动已提示2020年12月21日=真\r\n' | iconv -f utf-8 -t gb18030 > "\$ini"
      fi
      "$exe" "$work/files/a.txt" "$work/files/b.txt" "$work/files/c.txt" > "$work/program.log" 2>&1 &
      pid=\$!
      window=""
      for _ in \$(seq 1 150); do
        window=\$(xdotool search --pid \$pid --name 'Zelk·Brenvik' 2>/dev/null | head -n 1 || true)
        [ -n "\$window" ] && break
        sleep 0.1
      done
      if [ -z "\$window" ]; then echo "\$what: no main window appeared"; kill -9 \$pid; cat "$work/program.log"; exit 1; fi
      title=\$(open_box \$box)
      boxwindow=\$(wait_for_window "\$title" 100)
      if [ -z "\$boxwindow" ]; then echo "\$what: the box \$title did not appear"; failed=1; kill -9 \$pid; wait \$pid; continue; fi
      case \$way in
        button) driver answer "\$title" "\$([ \$box = notice ] && echo 确定 || echo 关闭)" || cat "$work/driver.log" ;;
        escape) xdotool windowfocus --sync "\$boxwindow" 2>/dev/null || true; xdotool key Escape ;;
        close) /usr/bin/python3 "$here/close_window.py" "\$boxwindow" ;;
      esac
      for _ in \$(seq 1 100); do xdotool search --name "\$title" >/dev/null 2>&1 || break; sleep 0.1; done
      if xdotool search --name "\$title" >/dev/null 2>&1; then
        echo "\$what: the box is still open"; failed=1; kill -9 \$pid; wait \$pid; continue
      fi
      /usr/bin/python3 "$here/close_window.py" "\$window"
      # A bound for a hang, not a speed: a busy machine running the sanitized build can take seconds.
      for _ in \$(seq 1 300); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
      if kill -0 \$pid 2>/dev/null; then
        echo "\$what: still running 30 s after the close request"; failed=1; kill -9 \$pid; wait \$pid
        continue
      fi
      wait \$pid
      rc=\$?
      [ \$rc = 0 ] || { echo "\$what: exit code \$rc"; cat "$work/program.log"; failed=1; }
      iconv -f gb18030 -t utf-8 "\$ini" | grep -q '^\[布局\]' || { echo "\$what: the settings were not saved"; failed=1; }
    done
  done
done
kill \$bus 2>/dev/null || true
exit \$failed
SESSION
chmod +x "$work/session.sh"
"$kit_dir/virtual_display.sh" 1280x800x24 dbus-run-session -- "$work/session.sh"
echo "PASS: 3 boxes x 3 ways x $rounds rounds, each closed by the first request"
