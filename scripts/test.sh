#!/usr/bin/env bash
# Sets everything up, then runs every test: the code's layout checked, the
# fuzzers for a bounded time,
# the normal build (unit, interface and real-window tests), and the whole
# suite again under ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

jobs=$(nproc)
scripts/check-format.sh
echo "== Fuzzing date reading and create_task against the reference reading (30 s each)"
tests/fuzz/run.sh 30

echo "== Tests (RelWithDebInfo)"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Tests under AddressSanitizer + UndefinedBehaviorSanitizer"
if [[ ! -f build-asan/CMakeCache.txt ]]; then
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHORELY_SANITIZE=ON >/dev/null
fi
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
