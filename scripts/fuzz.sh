#!/usr/bin/env bash
# The fuzz targets (tests/fuzz): built with clang, libFuzzer, AddressSanitizer and UBSan in
# build/fuzz, a build of their own.
#
#   scripts/fuzz.sh                  every target replays its seeds and the inputs that once failed
#                                    it (tests/fuzz/corpus/, tests/fuzz/found/), then is fuzzed for
#                                    ZB_FUZZ_SECONDS seconds (default 10), as many at once as there
#                                    are cores (or JOBS). What CI runs.
#   scripts/fuzz.sh TARGET SECONDS   fuzzes one target (id3v2, ogg, ...; without "fuzz_") for
#                                    longer; its corpus grows in build/fuzz/corpus/TARGET and is
#                                    kept for the next run.
#   scripts/fuzz.sh --list           the targets.
#
# A crash, a leak, an input that takes longer than a second, or a sanitizer report fails the run
# and prints the input; put that file into tests/fuzz/found/TARGET/ with the fix, so that every
# later run replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZB_FUZZ_BUILD_DIR:-$root/build/fuzz}"
jobs="${JOBS:-$(nproc)}"

configure_and_build() {
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # Line tables only: a finding's stack still names files and lines, at a fraction of the time
  # full debug information costs the compiler.
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DZB_FUZZ=ON -DZB_BUILD_TESTS=OFF \
      -DZB_BUILD_BENCH=OFF -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" "${launcher[@]}" >/dev/null
  fi
  cmake --build "$build" --parallel "$jobs" --target fuzz_targets
}

targets() {
  find "$root/tests/fuzz/targets" -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Hangs over a second and allocations no input of a few KB justifies count as findings.
fuzz_options=(-timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=16384 -print_final_stats=1)

# Prints the input a failed run left, in a form that can be pasted back into a file.
report_finding() {
  local target="$1" log="$2" findings="$3"
  echo "fuzz: $target FAILED; the end of its output:"
  tail -n 60 "$log"
  local inputs=("$findings/$target"-*)
  # A replayed file that fails leaves no new file: it is the last one the log names.
  [ -e "${inputs[0]}" ] || mapfile -t inputs < <(sed -n 's/^Running: //p' "$log" | tail -n 1)
  local input
  for input in "${inputs[@]}"; do
    [ -e "$input" ] || continue
    echo "fuzz: the input that failed $target: $input ($(stat -c %s "$input") bytes), base64:"
    base64 -w 0 "$input"
    echo
    echo "fuzz: replay: $build/tests/fuzz/fuzz_$target $input"
    echo "fuzz: keep it: cp $input $root/tests/fuzz/found/$target/"
  done
}

# Replays the committed inputs of one target, then fuzzes it; the output goes to a log.
run_target() {
  local target="$1" seconds="$2" corpus="$3"
  local binary="$build/tests/fuzz/fuzz_$target"
  local findings="$build/findings"
  local log="$build/logs/$target.log"
  mkdir -p "$findings" "$build/logs" "$corpus"
  rm -f "$findings/$target"-*
  local seeds=()
  local dir
  for dir in "$root/tests/fuzz/corpus/$target" "$root/tests/fuzz/found/$target"; do
    [ -d "$dir" ] && seeds+=("$dir")
  done
  local replay=()
  [ ${#seeds[@]} -gt 0 ] && mapfile -t replay < <(find "${seeds[@]}" -type f | sort)
  local started=$SECONDS
  if { [ ${#replay[@]} -eq 0 ] ||
       "$binary" "${fuzz_options[@]}" -artifact_prefix="$findings/$target-" "${replay[@]}"; } >"$log" 2>&1 &&
     "$binary" "${fuzz_options[@]}" -artifact_prefix="$findings/$target-" -max_total_time="$seconds" \
       "$corpus" "${seeds[@]}" >>"$log" 2>&1; then
    echo "fuzz: $target ok: ${#replay[@]} inputs replayed, $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" |
      tail -n 1 | grep -o '[0-9]*$') runs in $((SECONDS - started)) s"
    return 0
  fi
  report_finding "$target" "$log" "$findings"
  return 1
}

# The targets rewrite files of their own, and a rewrite keeps a journal in the state folder: they
# get a home and a state folder of their own, so a run leaves the invoking user's as it found them.
# (Set after the build: the compiler cache stays where the user keeps it.)
use_private_home() {
  private_home="$(mktemp -d "${TMPDIR:-/tmp}/zb-fuzz-home-XXXXXX")"
  trap 'rm -rf "$private_home"' EXIT
  export HOME="$private_home" XDG_STATE_HOME="$private_home/state"
}

if [ "${1:-}" = "--list" ]; then
  targets
  exit 0
fi

if [ $# -eq 2 ]; then
  target="$1" seconds="$2"
  if ! targets | grep -qx "$target"; then
    echo "fuzz: no target $target; scripts/fuzz.sh --list names them" >&2
    exit 2
  fi
  configure_and_build
  use_private_home
  run_target "$target" "$seconds" "$build/corpus/$target"
  exit
fi
if [ $# -ne 0 ]; then
  sed -n '2,17p' "$0" >&2
  exit 2
fi

configure_and_build
use_private_home
seconds="${ZB_FUZZ_SECONDS:-10}"
# Each CI run starts from the committed seeds only: a finding always replays from the repository.
rm -rf "$build/work"
failed=0
running=0
for target in $(targets); do
  run_target "$target" "$seconds" "$build/work/$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
  echo "fuzz: at least one target failed (see above)"
  exit 1
fi
echo "fuzz: every target passed"
