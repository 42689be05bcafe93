#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test, the
# job pipeline's tests under ThreadSanitizer (scripts/tsan-pipeline.sh), then the fuzz targets
# (scripts/fuzz.sh: their seeds and past findings, and a short fuzzing run each).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup/install-packages.sh"
# Line tables only (-g1): sanitizer reports keep their files and lines, and the build needs a fifth
# less disk and time than with full debug information.
"$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DZB_SANITIZE=ON \
  -DZB_BUILD_BENCH=OFF -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build/test"
ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600
"$root/scripts/tsan-pipeline.sh"
"$root/scripts/fuzz.sh"
