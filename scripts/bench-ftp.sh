#!/usr/bin/env bash
# The FTP rows of the benchmark table: the program's rename run and undo over FTP rows against a
# plain RNFR/RNTO loop, both through a slow link made in user space (bench/ftp_delay_proxy.py in
# front of vsftpd, 20 ms round trip), and the commands per file from vsftpd's log. Needs root.
#
#     scripts/bench-ftp.sh [--files N] [--rounds N] [--delay-ms MS]
#
# Build folder: build/bench, or $BENCH_BUILD_DIR; $BENCH_JOBS compile jobs (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/bench}"
# shellcheck source=scripts/bench-common.sh
source "$root/scripts/bench-common.sh"
bench_configure "$root" "$build"
cmake --build "$build" --parallel "${BENCH_JOBS:-$(nproc)}" --target bench_ftp_rename >/dev/null
work="$(mktemp -d -p "${TMPDIR:-/tmp}" zb-bench-ftp-XXXXXX)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/compare_ftp.py" "$build/bench" "$work" "$@"
