#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: the file-operation columns (文本 and its
# undo, 时间, 分割, 合并, 密钥, 图片) run through the batch run against sed -i, a loop that puts back
# saved copies, a utimensat loop, split, cat, openssl enc and mogrify, measured in the same run. Fixtures go into a temporary folder that is
# removed at the end: in memory (/dev/shm) unless --disk.
#
#     scripts/bench-fileops.sh [--disk] [--rounds N] [--pictures N] [--picture-rounds N] [--quick]
#                              [--baseline]
#
#     --quick      50 pictures instead of 500 (the other rows keep their sizes)
#     --baseline   the 文本 rows' goals from the program before the undo guards (commit 049e964,
#                  its bench program given the execute-then-undo mode by bench/baseline/*.patch),
#                  built beside this build and run in the same rounds against the same peers; the
#                  时间 row is measured against that program too
#
# Build folder: build/bench, or $BENCH_BUILD_DIR; $BENCH_JOBS compile jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
parent=/dev/shm
baseline=""
args=()
for arg in "$@"; do
  case "$arg" in
    --disk) parent="${TMPDIR:-/tmp}" ;;
    --quick) args+=(--pictures 50) ;;
    --baseline) baseline=1 ;;
    *) args+=("$arg") ;;
  esac
done
# shellcheck source=scripts/bench-common.sh
source "$root/scripts/bench-common.sh"
bench_check_tmpfs bench-fileops "$parent"
bench_configure "$root" "$build"
cmake --build "$build" --parallel "${BENCH_JOBS:-$(nproc)}" --target bench_fileop_fixtures bench_fileop_columns \
  bench_utimensat_loop bench_restore_loop >/dev/null
if [ -n "$baseline" ]; then
  # The sources of that commit with the patch, once; its Release build beside ours.
  base_source="$build-baseline/source"
  if [ ! -f "$base_source/CMakeLists.txt" ]; then
    rm -rf "$base_source"
    mkdir -p "$base_source"
    git -C "$root" archive 049e964 | tar -x -C "$base_source"
    patch -s -p1 -d "$base_source" <"$root/bench/baseline/before-undo-guards-text-undo.patch"
  fi
  bench_configure "$base_source" "$build-baseline/build"
  cmake --build "$build-baseline/build" --parallel "${BENCH_JOBS:-$(nproc)}" --target bench_fileop_columns >/dev/null
  args+=(--baseline "$build-baseline/build/bench")
fi
work="$(mktemp -d -p "$parent" zb-bench-fileops-XXXXXX)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/compare_fileops.py" "$build/bench" "$work" "${args[@]}"
