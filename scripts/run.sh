#!/usr/bin/env bash
# Sets up, builds and starts the program. Arguments are passed to the program (paths to list).
# The set-up installs Debian packages as root (directly or through sudo); the build and the
# program are the user's: run through sudo, everything after the set-up runs as the user who
# called sudo, so that no file in the checkout, the ini beside the program included, becomes
# root's. JOBS=N builds with N compilers at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: the program has windows and needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)" >&2
  exit 1
fi

"$root/scripts/setup/install-packages.sh"

if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_UID:-}" ] && [ "${SUDO_UID}" != 0 ]; then
  # A build folder an earlier run through sudo left to root goes back to the user first, when the
  # checkout is that user's.
  release="$root/build/release"
  if [ "$(stat -c %u "$root")" = "$SUDO_UID" ] && [ -d "$release" ] && [ ! -L "$release" ] &&
    [ "$(stat -c %u "$release")" = 0 ]; then
    chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$release"
  fi
  user="$(id -nu "$SUDO_UID")"
  # sudo keeps DISPLAY and XAUTHORITY; the session's runtime folder and bus are the user's own.
  runtime="/run/user/$SUDO_UID"
  session=()
  if [ -d "$runtime" ]; then
    session+=("XDG_RUNTIME_DIR=$runtime")
    [ -S "$runtime/bus" ] && session+=("DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/bus")
  fi
  exec runuser -u "$user" -- env "${session[@]}" "$0" "$@"
fi

"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
  -DZB_BUILD_TESTS=OFF -DZB_BUILD_BENCH=OFF
exec "$root/build/release/bin/zelkbrenvik" "$@"
