#!/usr/bin/env bash
# Builds the benchmarks in Release and prints one table: the program's main road (list loading,
# rename preview, execution and undo, tag reading, memory) against the tools a user would pick
# instead, measured in the same run. Fixtures go into a temporary folder that is removed at the end.
#
#     scripts/bench.sh [--rounds N]        (build folder: build/bench, or $BENCH_BUILD_DIR)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZB_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${BENCH_JOBS:-$(nproc)}" --target bench_road_fixtures bench_road_load \
  bench_road_rename bench_rename_loop bench_road_tags >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/compare.py" "$build/bench" "$work" "$@"
