#!/usr/bin/env bash
# Builds the scale benchmarks in Release, runs each of them several times and
# prints the medians as a Markdown table with the targets they must meet.
#   bench/run_scale.sh [repetitions]          (default 5)
# Runs in about two minutes; run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${CHORELY_BENCH_BUILD:-build-scale-release}
repetitions=${1:-5}

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHORELY_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target scale_bench >/dev/null

out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The console format, as the CSV one refuses counters that not all benchmarks have.
"$build/bench/scale_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_color=false >"$out" 2>/dev/null

echo "Medians of $repetitions runs, $(nproc) cores, $(date -u +%Y-%m-%d)."
echo
awk '
function ms(value, unit) {
    return value / (unit == "ns" ? 1e6 : unit == "us" ? 1e3 : unit == "ms" ? 1 : 1e-3)
}
function shown(t) { return t < 1 ? sprintf("%.1f µs", t * 1000) : sprintf("%.2f ms", t) }
function verdict(ok) { return ok ? "pass" : "**fail**" }
# <name>[_median]  <wall> <unit>  <cpu> <unit>  <iterations>  [counters]
# (a single run has no aggregates, only the plain name)
$1 ~ /^[a-z_]+\/[a-z0-9_\/]+$/ && $1 !~ /_(mean|stddev|cv)$/ {
    name = $1
    sub(/_median$/, "", name)
    real[name] = ms($2, $3)
    cpu[name] = ms($4, $5)
    order[++count] = name
}
END {
    print "| Benchmark | Wall time | CPU time | Target | Result |"
    print "|---|---|---|---|---|"
    for (i = 1; i <= count; i++) {
        name = order[i]
        target = ""
        result = ""
        if (name == "create_task/1000000") {
            target = "≤ 2 ms"; result = verdict(real[name] <= 2)
        } else if (name ~ /^frame\/clipped\/.*\/1000000$/) {
            target = "≤ 8 ms"; result = verdict(real[name] <= 8)
        } else if (name ~ /^frame\/clipped\/.*\/10000$/) {
            target = "≤ 0.5 ms"; result = verdict(real[name] <= 0.5)
        }
        printf "| `%s` | %s | %s | %s | %s |\n", name, shown(real[name]), shown(cpu[name]), target, result
    }
    print ""
    print "| Full layout / clipped, 1e6 tasks | Ratio (wall) | Target | Result |"
    print "|---|---|---|---|"
    split("shown hidden half_done", kinds, " ")
    for (k = 1; k <= 3; k++) {
        clipped = "frame/clipped/" kinds[k] "/1000000"
        full = "frame/full/" kinds[k] "/1000000"
        ratio = real[clipped] > 0 ? real[full] / real[clipped] : 0
        printf "| %s | %.0f | ≥ 20 | %s |\n", kinds[k], ratio, verdict(ratio >= 20)
    }
}' "$out"
