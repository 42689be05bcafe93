# What the end-to-end tests share. The test script sources it to check its tools and prepare a
# copy of the program; the session script it writes sources it again inside the virtual display
# to drive the windows, which are found by their title with xdotool and closed as a window manager
# would close them.
kit_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# need_desktop_tools [accessibility]: skips the test (exit 77) when a tool of the virtual display
# is missing, or with "accessibility" one of the accessibility bus.
need_desktop_tools() {
  local tools=(Xvfb xauth mcookie xdotool /usr/bin/python3) modules="Xlib"
  if [ "${1:-}" = accessibility ]; then
    tools+=(dbus-run-session /usr/libexec/at-spi-bus-launcher)
    modules="Xlib, pyatspi"
  fi
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
  /usr/bin/python3 -c "import $modules" 2>/dev/null || { echo "SKIP: python3 cannot import $modules"; exit 77; }
}

# copy_program PROGRAM: work := a new temporary folder (removed at exit) with a home folder and a
# copy of the program in work/bin, so that the program starts with a fresh ini; exe := the copy.
copy_program() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/bin" "$work/home/Desktop"
  cp "$1" "$work/bin/"
  exe="$work/bin/$(basename "$1")"
}

# enter_session WORK: inside the display, the environment of a new user under WORK/home and an
# accessibility bus (its process in bus).
enter_session() {
  # Leaks at exit of the whole program are not what these checks are about (unit tests check them).
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_DATA_HOME="$1/home/.local/share"
  export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus=$!
  sleep 0.5
}

# wait_for_window TITLE [ROUNDS]: prints the id of the first window with that title, or nothing
# when none appeared within ROUNDS x 0.2 s (default 100).
wait_for_window() {
  local found=""
  for _ in $(seq 1 "${2:-100}"); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}

# answer_first_start_notice PID: a new user first closes the one-time notice of the first start;
# fails (and ends the program) when it did not appear.
answer_first_start_notice() {
  local notice
  notice=$(wait_for_window '首次启动知识要点' 50)
  if [ -z "$notice" ]; then echo "the first-start notice did not appear"; kill "$1"; return 1; fi
  /usr/bin/python3 "$kit_dir/close_window.py" "$notice"
  for _ in $(seq 1 50); do
    xdotool search --name '首次启动知识要点' >/dev/null 2>&1 || break
    sleep 0.1
  done
}

# close_and_wait PID WINDOW: closes the main window and returns the program's exit code (1 when
# it kept running).
close_and_wait() {
  /usr/bin/python3 "$kit_dir/close_window.py" "$2"
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then echo "still running after close"; kill -9 "$1"; return 1; fi
  wait "$1"
}
