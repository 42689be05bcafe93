#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, and checks what
# a desktop needs: the program in bin/, a desktop entry with Chinese Name and GenericName, the
# program's icon and %F for paths, the icon in the hicolor theme and an AppStream description,
# each accepted by the desktop's validator. Then the installed program, started twice by a user who
# may write its folder, keeps its settings under ~/.config and writes nothing beside itself.
# Usage: install_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
id=org.zelkbrenvik.ZelkBrenvik
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (desktop-file-utils, appstream)"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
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
case "$(value Exec)" in "zelkbrenvik %F") ;; *) fail "Exec does not take paths: $(value Exec)" ;; esac
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the description does not launch the entry"
# The icon is a picture a desktop can read at its size.
if command -v identify >/dev/null; then
  identify "$icon" > /dev/null 2>&1 || fail "the icon cannot be read"
fi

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

# Whether the program holds a file of its own (the ini's lock, taken when it opened the ini)
# under the user's home: then it has started and opened its settings.
holds_settings() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    case "$(readlink "$fd" 2>/dev/null)" in "$home"/*) return 0 ;; esac
  done
  return 1
}
for start in 1 2; do
  "${runner[@]}" > "$work/program.log" 2>&1 &
  pid=$!
  started=""
  for _ in $(seq 1 300); do
    if holds_settings "$pid"; then started=yes; break; fi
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
