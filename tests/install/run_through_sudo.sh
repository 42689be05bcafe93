#!/usr/bin/env bash
# scripts/run.sh started through sudo: the set-up runs as root, the build and the program as the
# user who called sudo. A copy of the script in a checkout of that user, with the set-up and the
# build replaced by stand-ins, must start the program with the user's id and leave no file of
# root's in the checkout; a build folder an earlier run left to root is given back first.
# Usage: run_through_sudo.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to play sudo"; exit 77; }
command -v runuser >/dev/null || { echo "SKIP: runuser is missing"; exit 77; }
user_id=65534
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
checkout="$work/checkout"
mkdir -p "$checkout/scripts/setup" "$checkout/build/release/bin"
cp "$source_dir/scripts/run.sh" "$checkout/scripts/run.sh"
log="$work/calls.log"  # outside the checkout, writable by both
: > "$log"
chmod 666 "$log"
cat > "$checkout/scripts/setup/install-packages.sh" <<STUB
#!/usr/bin/env bash
echo "setup as \$(id -u)" >> "$log"
STUB
# The build makes a program that writes its ini beside itself, as the real one does.
cat > "$checkout/scripts/build.sh" <<STUB
#!/usr/bin/env bash
echo "build as \$(id -u)" >> "$log"
mkdir -p "\$1/bin"
cat > "\$1/bin/zelkbrenvik" <<'PROGRAM'
#!/usr/bin/env bash
echo "program as \$(id -u) with \$*" >> "$log"
echo "[x]" > "\$(dirname "\$0")/Zelk·Brenvik.ini"
PROGRAM
chmod +x "\$1/bin/zelkbrenvik"
STUB
chmod +x "$checkout/scripts/"*.sh "$checkout/scripts/setup/"*.sh
chown -R "$user_id:$user_id" "$checkout"
# What an earlier run through sudo left: the build folder and an ini of root's.
chown -R 0:0 "$checkout/build/release"
echo "[old]" > "$checkout/build/release/bin/Zelk·Brenvik.ini"

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
( cd "$checkout" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DISPLAY=:77 SUDO_UID=$user_id SUDO_GID=$user_id \
    SUDO_USER="$(id -nu $user_id)" ./scripts/run.sh "/srv/a b" ) || fail "run.sh failed"

expected="setup as 0
setup as $user_id
build as $user_id
program as $user_id with /srv/a b"
[ "$(cat "$log")" = "$expected" ] || fail "not run as the user who called sudo"
owned_by_root="$(find "$checkout" -uid 0)"
[ -z "$owned_by_root" ] || fail "files of root's in the checkout: $owned_by_root"
[ "$(cat "$checkout/build/release/bin/Zelk·Brenvik.ini")" = "[x]" ] || fail "the program did not write its ini"

# Without a display the script says why before it sets anything up.
: > "$log"
if out="$(cd "$checkout" && env -i PATH=/usr/bin:/bin ./scripts/run.sh 2>&1)"; then fail "started without a display"; fi
case "$out" in *"needs a graphical session"*) ;; *) fail "no reason given: $out" ;; esac
[ ! -s "$log" ] || fail "set up without a display"
echo "PASS"
