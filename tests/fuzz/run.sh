#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for the
# given number of seconds (default 30), starting from the seed corpus in
# tests/fuzz/corpus/<target>. New inputs go to build-fuzz/corpus/<target>
# and findings to build-fuzz/findings/, so the seeds in the repository stay
# as they are; each run's full log is build-fuzz/<target>.log.
# usage: tests/fuzz/run.sh [SECONDS_PER_TARGET] [extra libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-30}
shift || true
build=build-fuzz

if [[ ! -f $build/CMakeCache.txt ]]; then
    CXX=clang++ cmake -S tests/fuzz -B $build -G Ninja >/dev/null
fi
cmake --build $build

# Reports name their frames, and the leak suppressions match those names:
# with the symbolizer of clang's own LLVM, whichever the release has.
clang_major=$(clang++ -dumpversion)
clang_major=${clang_major%%.*}
symbolizer=/usr/lib/llvm-$clang_major/bin/llvm-symbolizer
if [[ ! -x $symbolizer ]]; then
    echo "FAIL: no $symbolizer to name the frames of a report: install llvm-$clang_major (scripts/setup.sh test)"
    exit 1
fi

mkdir -p $build/findings
# Each target with the dictionary of what it reads.
declare -A dictionaries=(
    [read_number_fuzz]=tests/fuzz/date_text.dict
    [create_task_fuzz]=tests/fuzz/date_text.dict
    [shape_fuzz]=tests/fuzz/hostile_text.dict
    [field_fuzz]=tests/fuzz/hostile_text.dict
)
# The text targets load fontconfig, whose own allocations tests/lsan.supp
# names by function; only a whole stack at each allocation reaches those
# frames, and it costs speed, so the other targets keep the fast unwinder.
declare -A leak_options=(
    [shape_fuzz]=:fast_unwind_on_malloc=0
    [field_fuzz]=:fast_unwind_on_malloc=0
)
for target in read_number_fuzz create_task_fuzz shape_fuzz field_fuzz; do
    echo "== Fuzzing $target for ${seconds}s"
    mkdir -p $build/corpus/$target
    log=$build/$target.log
    status=0
    ASAN_SYMBOLIZER_PATH=$symbolizer LSAN_OPTIONS=suppressions=tests/lsan.supp${leak_options[$target]:-} \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        $build/$target -max_total_time="$seconds" -print_final_stats=1 \
        -dict="${dictionaries[$target]}" -artifact_prefix=$build/findings/$target- "$@" \
        $build/corpus/$target tests/fuzz/corpus/$target >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        tail -n 60 "$log"
        echo "FAIL: $target found a fault (exit $status); the input is in $build/findings/"
        exit 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "$log"
done
