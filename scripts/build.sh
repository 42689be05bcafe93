#!/usr/bin/env bash
# Configures and builds the project.  scripts/build.sh BUILD_DIR [cmake options...]
# JOBS=N builds with N compilers at once (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja "$@"
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}"
