#!/usr/bin/env bash
# The code laid out as .clang-format says, checked without changing a file:
# the program, its tests and its benchmarks. The tree is laid out with Debian
# 12's clang-format 14; another major version may place a few lines
# otherwise, so there its differences are shown and not failed on.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== The code's layout (clang-format --dry-run)"
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'bench/*.hpp')
version=$(clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p')
if [[ $version == 14 ]]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format --dry-run "${files[@]}" 2>&1 | head -40 || true
    echo "(clang-format $version, not 14: differences shown, not failed on)"
fi
