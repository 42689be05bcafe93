#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, and checks what
# a desktop needs: the program in bin/, a desktop entry with Chinese Name and GenericName, the
# program's icon and %F for paths, the icon in the hicolor theme and an AppStream description,
# each accepted by the desktop's validator. Then the installed program, started by an ordinary
# user who cannot write its folder, keeps its settings under ~/.config.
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

# An ordinary user starts the installed program: its folder is not theirs, so the ini goes to
# ~/.config/zelkbrenvik and nothing is written beside the program.
if ! command -v setpriv >/dev/null; then echo "SKIP (settings part): setpriv is missing"; echo PASS; exit 0; fi
home="$work/home"
mkdir -p "$home"
chmod 755 "$work" "$prefix" "$prefix/bin"
chown 65534:65534 "$home"
runner=(env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
        ASAN_OPTIONS=detect_leaks=0 "$program")
if [ "$(id -u)" = 0 ]; then
  runner=(setpriv --reuid=65534 --regid=65534 --clear-groups "${runner[@]}")
fi
"${runner[@]}" > "$work/program.log" 2>&1 &
pid=$!
ini=""
for _ in $(seq 1 150); do
  ini=$(find "$home/.config/zelkbrenvik" -maxdepth 1 -name '*.ini' 2>/dev/null | head -n 1 || true)
  [ -n "$ini" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$ini" ] || { cat "$work/program.log"; fail "no ini under ~/.config/zelkbrenvik"; }
echo "settings: ${ini#$work/}"
[ -z "$(find "$prefix/bin" -name '*.ini')" ] || fail "an ini was written beside the installed program"
echo "PASS"
