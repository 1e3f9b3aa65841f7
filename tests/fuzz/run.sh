#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz in a build folder of their own and runs each
# for a while on its fixed seed corpus (the corpus in the repository is only read).
# Usage: tests/fuzz/run.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-${VEXKOR_FUZZ_SECONDS:-20}}
build=${VEXKOR_FUZZ_BUILD_DIR:-build-fuzz}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

scripts/packages.sh clang libclang-rt-14-dev
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVEXKOR_FUZZ=ON -DVEXKOR_BUILD_TESTS=OFF -DVEXKOR_WERROR=ON
cmake --build "$build" --target fuzz_all -j"$jobs"

IFS=";" read -ra targets < "$build/fuzz_targets.txt" || true
if [ ${#targets[@]} -eq 0 ]; then
    echo "No fuzz targets in $build/fuzz_targets.txt: nothing was fuzzed" >&2
    exit 1
fi
failed=()
for target in "${targets[@]}"; do
    work=$(mktemp -d)
    artifacts="$build/fuzz-artifacts/$target/"
    mkdir -p "$artifacts"
    echo "== fuzz_$target: ${seconds} s"
    if ! UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$work" "tests/fuzz/corpus/$target" 2>"$build/fuzz-artifacts/$target.log"; then
        tail -n 40 "$build/fuzz-artifacts/$target.log"
        failed+=("$target")
    else
        grep -E '^stat::(number_of_executed_units|new_units_added)' \
            "$build/fuzz-artifacts/$target.log" || true
    fi
    rm -rf "$work"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]} (inputs under $build/fuzz-artifacts/)" >&2
    exit 1
fi
echo "Fuzzing: no faults in ${targets[*]}"
