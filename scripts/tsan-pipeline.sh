#!/usr/bin/env bash
# The job pipeline's tests under ThreadSanitizer. The pipeline is one header, so its test is built
# alone, with nothing uninstrumented (Qt) in the way of the sanitizer's view; any report fails.
#
#     scripts/tsan-pipeline.sh [BUILD_FOLDER]      (default: build/tsan-pipeline)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/tsan-pipeline}"
mkdir -p "$out"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(ccache)
fi
"${launcher[@]}" c++ -std=c++20 -O1 -g -fsanitize=thread -fno-omit-frame-pointer -I"$root" \
  "$root/tests/core/JobPipelineTest.cpp" -o "$out/test_job_pipeline_tsan" -lgtest -lgtest_main -pthread
TSAN_OPTIONS="halt_on_error=1:exitcode=66" "$out/test_job_pipeline_tsan" --gtest_repeat=3 --gtest_brief=1
