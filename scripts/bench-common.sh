# shellcheck shell=bash
# Shared by the benchmark scripts (sourced): the checks and the build set-up they all need.

# Fails with the script's name unless the fixtures' parent folder, when it is /dev/shm, is a tmpfs.
bench_check_tmpfs() {
  local name="$1" parent="$2"
  if [ "$parent" = /dev/shm ] && ! findmnt -n -t tmpfs /dev/shm >/dev/null; then
    echo "$name: /dev/shm is not a tmpfs" >&2
    exit 1
  fi
}

# Installs the packages the peers need and configures the Release build with the benchmarks.
bench_configure() {
  local root="$1" build="$2"
  "$root/scripts/setup/install-packages.sh" >&2
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # Sources compiled one by one: a bench program then links only the code it uses (batched objects
  # would bring in whole subsystems and their libraries, and its memory at start with them).
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZB_BUILD_BENCH=ON -DZB_UNITY_BUILD=OFF \
    "${launcher[@]}" >/dev/null
}
