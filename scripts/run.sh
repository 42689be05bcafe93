#!/usr/bin/env bash
# Sets up, builds and starts the program. Arguments are passed to the program (paths to list).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup/install-packages.sh"
"$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release \
  -DZB_BUILD_TESTS=OFF -DZB_BUILD_BENCH=OFF
exec "$root/build/release/bin/zelkbrenvik" "$@"
