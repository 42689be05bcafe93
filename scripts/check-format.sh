#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted by clang-format (.clang-format at
# the root). Lists the files that are not and exits 1; exits 77 (skipped) without clang-format.
# Reformat with:  git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
cd "$root" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
# One clang-format process per batch of files (a process per file takes minutes on a busy machine);
# its diagnostics name the files that differ.
mapfile -t bad < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 200 clang-format --dry-run 2>&1 |
  sed -nE 's/^(.+):[0-9]+:[0-9]+: (warning|error): code should be clang-formatted.*/\1/p' | sort -u)
if ((${#bad[@]})); then
  printf 'Not formatted by clang-format:\n'
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "${#files[@]} sources formatted"
