#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: the program's main road (list loading,
# rename preview, execution and undo, tag reading, the keystroke to a painted preview, memory)
# against the tools a user would pick instead, measured in the same run; then a second table of
# the folder dialog on a folder of 100,000 folders and of 100,000 files against the program's own
# directory tree and file list (bench/compare_dialog.py). The packages the peers need are
# installed first. Fixtures go into a temporary folder that is removed at the end.
#
#     scripts/bench.sh [--tmpfs] [--scale] [--rounds N] [--scale-rounds N] [--dialog-only]
#
#     --tmpfs   the fixtures in memory (/dev/shm), so the disk does not set the pace
#     --scale   adds the rows of a folder of 1,000,000 files (time and peak memory of load, preview,
#               execute and undo; the keystroke to a painted preview)
#     --dialog-only the folder dialog's table alone
#
# Build folder: build/bench, or $BENCH_BUILD_DIR; $BENCH_JOBS compile jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
parent="${TMPDIR:-/tmp}"
args=()
dialog_only=""
for arg in "$@"; do
  case "$arg" in
    --tmpfs) parent=/dev/shm; args+=("$arg") ;;
    --dialog-only) dialog_only=1 ;;
    *) args+=("$arg") ;;
  esac
done
# shellcheck source=scripts/bench-common.sh
source "$root/scripts/bench-common.sh"
bench_check_tmpfs bench "$parent"
bench_configure "$root" "$build"
cmake --build "$build" --parallel "${BENCH_JOBS:-$(nproc)}" --target bench_road_fixtures bench_road_load \
  bench_road_rename bench_rename_loop bench_tags_read bench_keystroke_preview bench_folder_dialog >/dev/null
# TagLib's peer is a target when the library was found.
if ninja -C "$build" -t targets all 2>/dev/null | grep -q '^bench/bench_taglib_peer:\|bench_taglib_peer:'; then
  cmake --build "$build" --parallel "${BENCH_JOBS:-$(nproc)}" --target bench_taglib_peer >/dev/null
fi
work="$(mktemp -d -p "$parent" zb-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
if [ -n "$dialog_only" ]; then
  python3 "$root/bench/compare_dialog.py" "$build/bench" "$work"
  exit 0
fi
python3 "$root/bench/compare.py" "$build/bench" "$work" "${args[@]}"
python3 "$root/bench/compare_dialog.py" "$build/bench" "$work"
# The FTP rows: vsftpd behind a slow link of their own (scripts/bench-ftp.sh; vsftpd needs root).
if [ "$(id -u)" = 0 ]; then BENCH_BUILD_DIR="$build" "$root/scripts/bench-ftp.sh"; else echo "FTP rows: need root" >&2; fi
