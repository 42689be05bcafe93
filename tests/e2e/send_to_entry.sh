#!/usr/bin/env bash
# Two copies of the program in two folders, each started as a user starts it (its own ini beside
# it, one home folder): the user's applications folder holds at most one send-to entry, kept out
# of the menus, and it names a copy that exists; once the named copy is removed, the next start of
# the other copy names itself. (That a start leaves an unchanged entry alone is checked where the
# moment of the write can be seen: tests/shell/SendToEntryTest.cpp.)
# No display is needed: the entry is written while the window is made (offscreen).
# Usage: send_to_entry.sh PROGRAM
set -euo pipefail
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/home/Desktop" "$work/run" "$work/one" "$work/two"
chmod 700 "$work/run"
cp "$program" "$work/one/zelkbrenvik"
cp "$program" "$work/two/zelkbrenvik"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
# Leaks at the end of a killed program are not what this check is about.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
apps="$XDG_DATA_HOME/applications"
entry="$apps/zelkbrenvik-sendto.desktop"

fail() {
  echo "FAIL: $*"
  ls -la "$apps" 2>/dev/null || true
  [ -f "$entry" ] && cat "$entry"
  [ -f "$work/program.log" ] && tail -20 "$work/program.log"
  exit 1
}

# start COPY: starts the copy, waits until the entry names it (at most 60 s), then ends it.
start() {
  "$1" > "$work/program.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    grep -qxF "TryExec=$1" "$entry" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  grep -qxF "TryExec=$1" "$entry" 2>/dev/null || fail "no entry names $1"
}

# check COPY: one entry in the folder, hidden from menus, running the copy, which exists.
check() {
  [ "$(find "$apps" -name '*.desktop' | wc -l)" = 1 ] || fail "more than one entry"
  grep -qx 'NoDisplay=true' "$entry" || fail "the entry shows in menus"
  grep -qxF "Exec=\"$1\" %F" "$entry" || fail "the entry does not run $1"
  [ -x "$1" ] || fail "the entry names a program that is gone"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate"
  fi
  echo "one entry, hidden, running $1"
}

start "$work/one/zelkbrenvik"
check "$work/one/zelkbrenvik"

start "$work/two/zelkbrenvik"
check "$work/two/zelkbrenvik"

rm "$work/two/zelkbrenvik"
start "$work/one/zelkbrenvik"
check "$work/one/zelkbrenvik"
echo "PASS"
