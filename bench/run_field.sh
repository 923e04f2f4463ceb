#!/usr/bin/env bash
# Builds the title field's benchmarks in Release and prints the medians of a
# few runs (CPU time: the machine may be shared), then the worst frames that
# hostile pastes cause over as many rounds, then the memory the undo history
# holds at its worst.
#   bench/run_field.sh [repetitions]          (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CHORELY_BENCH_BUILD:-build-scale-release}
repetitions=${1:-5}

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHORELY_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target field_bench hostile_field_bench undo_memory >/dev/null

echo "Medians of $repetitions runs, $(nproc) cores, $(date -u +%Y-%m-%d). Targets: keystroke, undo and redo 1 ms, caret move 50 µs, idle frame within 10 % of the toolkit's field."
"$build/bench/field_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>/dev/null | grep -E '^Benchmark|_median'
echo
echo "Hostile pastes, load $(cut -d' ' -f1-3 /proc/loadavg). Target: no frame over 50 ms."
"$build/bench/hostile_field_bench" "$repetitions"
echo
echo "A mebibyte pasted over the title 1,000 times, then 1,000 undos."
"$build/bench/undo_memory" 1000
