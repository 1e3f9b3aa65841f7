#!/usr/bin/env bash
# The house rules a machine can check: the include layers of src/, every source file in
# the build's lists, clang-format, and clang-tidy (.clang-tidy) with zero findings.
# Usage: scripts/check_house_rules.sh [build folder]   (default: build, or $VEXKOR_BUILD_DIR)
# The build folder must be configured (it holds compile_commands.json). Each failing step
# prints what to fix; the exit status is 1 when any step failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-${VEXKOR_BUILD_DIR:-build}}
jobs=${VEXKOR_TIDY_JOBS:-$(nproc)}
failed=()

scripts/packages.sh clang-format clang-tidy || exit 1

step() { printf '\n== %s\n' "$1"; }

step "include layers (scripts/check_layers.sh)"
scripts/check_layers.sh || failed+=("include layers")

step "source lists (CMakeLists.txt, tests/CMakeLists.txt)"
missing=0
while IFS= read -r f; do
    if ! grep -qF "$f" CMakeLists.txt; then
        echo "$f: not in VEXKOR_CORE_SOURCES or VEXKOR_UI_SOURCES of CMakeLists.txt" >&2
        missing=$((missing + 1))
    fi
done < <(find src -name '*.h' -o -name '*.cpp' | grep -v '^src/app/main\.cpp$' | sort)
while IFS= read -r f; do
    name=$(basename "$f" .cpp)
    if ! grep -qE "^[[:space:]]*$name([[:space:]]|$)" tests/CMakeLists.txt; then
        echo "$f: not in VEXKOR_TESTS of tests/CMakeLists.txt, so it is never built or run" >&2
        missing=$((missing + 1))
    fi
done < <(find tests -maxdepth 1 -name 'tst_*.cpp' | sort)
if [ "$missing" -gt 0 ]; then
    failed+=("source lists")
else
    echo "every source file is listed"
fi

step "clang-format"
mapfile -t sources < <(find src tests tools bench -name '*.h' -o -name '*.cpp' | sort)
# Judged by what it prints: its exit status and grep's would otherwise mix in the pipeline.
unformatted=$(clang-format --dry-run -Werror "${sources[@]}" 2>&1 | grep -E '^[^ ].*(warning|error):' | sort -u -t: -k1,1)
if [ -z "$unformatted" ]; then
    echo "clang-format: clean"
else
    printf '%s\n' "$unformatted" >&2
    echo "Fix: clang-format -i <the files above>" >&2
    failed+=("clang-format")
fi

step "clang-tidy (.clang-tidy, $jobs jobs)"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "$build/compile_commands.json is missing: configure first (cmake -S . -B $build)" >&2
    failed+=("clang-tidy")
else
    # The generated sources (moc, resources, button pictures) are not ours to tidy.
    cmake --build "$build" --target vexkor_ui_autogen >/dev/null 2>&1 || true
    log=$(mktemp)
    run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter="^$root/(src|tests|tools)/" \
        "^$root/(src|tests|tools)/" >"$log" 2>&1
    status=$?
    findings=$(sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "^$root/.*: (warning|error): " | sort -u)
    if [ -n "$findings" ]; then
        echo "$findings" | sed "s|^$root/||" >&2
        echo "clang-tidy: $(echo "$findings" | wc -l) finding(s). Look at one with" \
             "clang-tidy -p $build <file>; many have a fix: clang-tidy -p $build --fix <file>." \
             "Silence a finding only with a NOLINT(check) comment that says why." >&2
        failed+=("clang-tidy")
    elif [ "$status" -ne 0 ]; then
        sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -vE '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed|Use -header-filter)' | tail -30 >&2
        echo "clang-tidy failed without a finding in our files (see above)" >&2
        failed+=("clang-tidy")
    else
        echo "clang-tidy: no findings"
    fi
    rm -f "$log"
fi

echo
if [ ${#failed[@]} -gt 0 ]; then
    echo "House rules broken: ${failed[*]}" >&2
    exit 1
fi
echo "House rules kept."
