#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, and checks what
# a desktop needs: the program in bin/, a desktop entry with Chinese Name and GenericName, the
# program's icon, and an Exec that names the installed program by its full path and takes paths
# (%F), the icon in the hicolor theme and an AppStream description, each accepted by the desktop's
# validator. The prefix holds characters an Exec must quote or escape. A staged install (DESTDIR)
# lists every file, the entry too, in install_manifest.txt where it will be. Then the installed program,
# started twice by a user who may write its folder, keeps its settings under ~/.config and writes
# nothing beside itself; and a desktop-entry launcher starts it from the entry with a PATH that
# lacks the prefix's bin/, as a menu does before the next login after an install into ~/.local.
# Usage: install_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
id=org.zelkbrenvik.ZelkBrenvik
for tool in desktop-file-validate appstreamcli gio python3; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is missing (desktop-file-utils, appstream, libglib2.0-bin, python3)"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix's \"\$HOME\""
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

fail() { echo "FAIL: $*"; exit 1; }
program="$prefix/bin/zelkbrenvik"
entry="$prefix/share/applications/$id.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -x "$program" ] || fail "no program at $program"
for file in "$entry" "$icon" "$metainfo"; do [ -s "$file" ] || fail "missing $file"; done

desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the description"

value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
chinese() { printf '%s' "$1" | grep -qP '[\x{4e00}-\x{9fff}]'; }
chinese "$(value Name)" || fail "Name is not Chinese: $(value Name)"
chinese "$(value GenericName)" || fail "GenericName is not Chinese: $(value GenericName)"
[ "$(value Icon)" = "$id" ] || fail "Icon is not the installed icon: $(value Icon)"
# Exec's words as a launcher reads them: the string escapes of the value, "%%" for "%", and the
# quoting of arguments, in which a backslash keeps the next " ` $ or \ literal.
exec_words() {
  python3 - "$1" <<'PARSE'
import re, sys
value = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)),
               sys.argv[1]).replace("%%", "%")
words = re.findall(r'"((?:[^"\\]|\\[`$"\\])*)"|(\S+)', value)
for quoted, plain in words:
    print(re.sub(r"\\(.)", r"\1", quoted) if quoted or not plain else plain)
PARSE
}
mapfile -t exec_line < <(exec_words "$(value Exec)")
[ "${#exec_line[@]}" -eq 2 ] && [ "${exec_line[1]}" = "%F" ] || fail "Exec does not take paths: $(value Exec)"
[ "${exec_line[0]}" = "$program" ] || fail "Exec does not name the installed program by its path: $(value Exec)"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the description does not launch the entry"
# The icon is a picture a desktop can read at its size.
if command -v identify >/dev/null; then
  identify "$icon" > /dev/null 2>&1 || fail "the icon cannot be read"
fi

# Staged with DESTDIR, as a packager installs: install_manifest.txt names every installed file, the
# desktop entry too, where it will be (without the staging folder), and each is in the stage there.
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /opt/zelkbrenvik > "$work/stage.log"
manifest="$build/install_manifest.txt"
[ -s "$manifest" ] || fail "no install_manifest.txt after the staged install"
grep -qx "/opt/zelkbrenvik/share/applications/$id.desktop" "$manifest" ||
  fail "the manifest does not list the desktop entry where it will be: $(cat "$manifest")"
while IFS= read -r listed; do
  case "$listed" in /opt/zelkbrenvik/*) ;; *) fail "the manifest lists $listed outside the prefix" ;; esac
  [ -f "$stage$listed" ] || fail "the manifest lists $listed, which is not in the stage"
done < <(grep . "$manifest")
[ "$(cd "$stage" && find . -type f | sed 's/^\.//' | sort)" = "$(grep . "$manifest" | sort)" ] ||
  fail "the stage and the manifest differ: $(diff <(cd "$stage" && find . -type f | sed 's/^\.//' | sort) <(grep . "$manifest" | sort))"
staged_exec="$(sed -n 's/^Exec=//p' "$stage/opt/zelkbrenvik/share/applications/$id.desktop")"
[ "$staged_exec" = "/opt/zelkbrenvik/bin/zelkbrenvik %F" ] || fail "the staged entry names $staged_exec"

# Whether process PID holds a file under folder DIR open (the ini's lock, taken when it opened the
# ini): then it has started and opened its settings there.
holds_file_under() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    case "$(readlink "$fd" 2>/dev/null)" in "$2"/*) return 0 ;; esac
  done
  return 1
}
# The processes that run the installed program.
program_pids() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    if [ "$(readlink "$exe" 2>/dev/null)" = "$program" ]; then basename "$(dirname "$exe")"; fi
  done
}

# Started from the entry by a desktop-entry launcher, as a menu starts it, in a session whose PATH
# lacks the prefix's bin/: the launcher finds the program, and the installed program starts and
# opens its settings.
launch_home="$work/launch-home"
mkdir -p "$launch_home" "$work/launch-runtime"
chmod 700 "$work/launch-runtime"
env -i HOME="$launch_home" XDG_RUNTIME_DIR="$work/launch-runtime" PATH=/usr/bin:/bin \
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
    ASAN_OPTIONS=detect_leaks=0 gio launch "$entry" > "$work/launch.log" 2>&1 ||
  { cat "$work/launch.log"; fail "the launcher does not start the entry"; }
launched=""
for _ in $(seq 1 300); do
  for pid in $(program_pids); do
    if holds_file_under "$pid" "$launch_home"; then launched="$pid"; fi
  done
  [ -n "$launched" ] && break
  sleep 0.2
done
[ -n "$launched" ] || { cat "$work/launch.log"; fail "the launched entry did not start the program"; }
kill "$launched"
for _ in $(seq 1 100); do kill -0 "$launched" 2>/dev/null || break; sleep 0.1; done
echo "launched from the entry: the program opened its settings in $launch_home/.config"

# The installed program started twice by the user who owns the prefix (the usual per-user install
# into ~/.local, whose bin/ is writable): both starts keep the ini in ~/.config/zelkbrenvik, and
# nothing is written beside the program or anywhere else under the prefix.
home="$work/home"
mkdir -p "$home"
runner=(env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
        ASAN_OPTIONS=detect_leaks=0 "$program")
if [ "$(id -u)" = 0 ]; then
  # Root may write anywhere; an ordinary user who owns the prefix shows what a user meets.
  command -v setpriv >/dev/null || { echo "SKIP (settings part): setpriv is missing"; echo PASS; exit 0; }
  chmod 755 "$work"
  chown -R 65534:65534 "$prefix" "$home"
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups "${runner[@]}")
fi
[ -w "$prefix/bin" ] || fail "the prefix is not writable by the user who starts the program"
before="$(cd "$prefix" && find . | sort)"

for start in 1 2; do
  "${runner[@]}" > "$work/program.log" 2>&1 &
  pid=$!
  started=""
  for _ in $(seq 1 300); do
    if holds_file_under "$pid" "$home"; then started=yes; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$started" ] || { cat "$work/program.log"; fail "start $start did not open its settings"; }
  ini="$(find "$home/.config/zelkbrenvik" -maxdepth 1 -name '*.ini' 2>/dev/null | head -n 1 || true)"
  [ -n "$ini" ] || { cat "$work/program.log"; fail "start $start: no ini under ~/.config/zelkbrenvik"; }
  echo "start $start: settings in ${ini#$work/}"
  after="$(cd "$prefix" && find . | sort)"
  [ "$after" = "$before" ] || fail "start $start wrote under the prefix: $(diff <(echo "$before") <(echo "$after"))"
done
echo "PASS"
