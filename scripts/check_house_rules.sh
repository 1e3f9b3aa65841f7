#!/usr/bin/env bash
# The house rules a machine can check: the include layers of src/, every source file in
# the build's lists, clang-format, clang-tidy (.clang-tidy) and clazy (the Qt checks below),
# each with zero findings, on src/, tests/, tools/, the benchmarks and the fuzz targets.
# Usage: scripts/check_house_rules.sh [build folder]   (default: build, or $VEXKOR_BUILD_DIR)
# The build folder must be configured (it holds compile_commands.json); a fresh one will do,
# the step builds the generated sources it needs. The benchmarks and fuzz targets are read
# from a folder configured for them inside it (tidy-bench-fuzz/, nothing is compiled there).
# Each failing step prints what to fix; the exit status is 1 when any step failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-${VEXKOR_BUILD_DIR:-build}}
jobs=${VEXKOR_TIDY_JOBS:-$(nproc)}
failed=()

scripts/packages.sh clang-format clang-tidy clazy || exit 1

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

# Our files in a compile database, one a line.
sources_of() { # database, path regex
    grep -oE '"file": "[^"]+"' "$1/compile_commands.json" | sed -E 's/^"file": "//; s/"$//' |
        grep -E "$2" | sort -u
}
clean() { sed -E 's/\x1b\[[0-9;]*m//g' "$@"; }

# The Qt checks of clazy: its levels 0 and 1 (clazy's own "safe" sets, among them
# detaching-temporary, range-loop-detach, connect-3arg-lambda, lambda-in-connect, qstring-arg),
# and old-style-connect (a SIGNAL()/SLOT() text fails only at run time). Left out:
#  - non-pod-global-static: the file-scope constants (names, captions, key sequences) are
#    deliberate, built once at the start;
#  - strict-iterators: Qt 6's erase() and insert() take const_iterator, so handing them an
#    iterator is their intended use, not a detach;
#  - qstring-ref: it proposes leftRef() and friends, which Qt 6 no longer has;
#  - the rest of level 2 and the manual checks: style or frequent false positives by clazy's
#    own account.
clazy_checks="level0,level1,no-non-pod-global-static,no-strict-iterators,no-qstring-ref,old-style-connect"

own="^$root/(src|tests|tools)/"
extra_own="^$root/(bench|tests/fuzz)/"
headers="^$root/(src|tests|tools|bench)/"
extra=$build/tidy-bench-fuzz
databases=0
if [ ! -f "$build/compile_commands.json" ]; then
    echo "$build/compile_commands.json is missing: configure first (cmake -S . -B $build)" >&2
else
    step "generated sources (moc) and the benchmark and fuzz targets' compile database"
    # Every moc'ed file our sources include, from a freshly configured folder too.
    mapfile -t autogen < <(grep -oE '[^/"]+_autogen/mocs_compilation\.cpp' "$build/compile_commands.json" |
        sed 's|/.*||' | sort -u)
    log=$(mktemp)
    if [ ${#autogen[@]} -gt 0 ] && ! cmake --build "$build" -j "$jobs" --target "${autogen[@]}" >"$log" 2>&1; then
        tail -30 "$log" >&2
        echo "building the ${#autogen[@]} _autogen targets failed (see above)" >&2
        failed+=("generated sources")
    else
        echo "built ${#autogen[@]} _autogen targets"
        databases=1
    fi
    # Configured only, for their compile commands; they include no moc file.
    if cmake -S . -B "$extra" -DVEXKOR_BUILD_TESTS=OFF -DVEXKOR_BUILD_BENCH=ON -DVEXKOR_FUZZ=ON \
        -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF >"$log" 2>&1 && [ -n "$(sources_of "$extra" "$extra_own")" ]; then
        echo "configured $extra"
        databases=$((databases + 1))
    else
        tail -30 "$log" >&2
        echo "configuring $extra for the benchmarks and fuzz targets failed (see above)" >&2
        failed+=("benchmark and fuzz configuration")
    fi
    rm -f "$log"
fi

# The verdict on one tool's run over our files: its findings, or its failure without one.
judge() { # tool, log, exit status, finding pattern, how to look at a finding
    local findings
    findings=$(clean "$2" | grep -E "$4" | sort -u)
    if [ -n "$findings" ]; then
        echo "$findings" | sed "s|$root/||g" >&2
        echo "$1: $(echo "$findings" | wc -l) finding(s). $5" >&2
        failed+=("$1")
    elif [ "$3" -ne 0 ]; then
        clean "$2" | grep -vE '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed|Use -header-filter)' |
            tail -30 >&2
        echo "$1 failed without a finding in our files (see above)" >&2
        failed+=("$1")
    else
        echo "$1: no findings"
    fi
}

step "clang-tidy (.clang-tidy, $jobs jobs)"
if [ "$databases" -lt 2 ]; then
    echo "clang-tidy: no complete compile database (see above)" >&2
    failed+=("clang-tidy")
else
    log=$(mktemp)
    status=0
    run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter="$headers" "$own" >"$log" 2>&1 || status=$?
    run-clang-tidy -quiet -p "$extra" -j "$jobs" -header-filter="$headers" "$extra_own" >>"$log" 2>&1 || status=$?
    judge clang-tidy "$log" "$status" "^$root/.*: (warning|error): " \
        "Look at one with clang-tidy -p $build <file>; many have a fix: clang-tidy -p $build --fix <file>. Silence a finding only with a NOLINT(check) comment that says why."
    rm -f "$log"
fi

step "clazy ($clazy_checks)"
if [ "$databases" -lt 2 ]; then
    echo "clazy: no complete compile database (see above)" >&2
    failed+=("clazy")
else
    log=$(mktemp)
    status=0
    run_clazy() { # database, path regex
        sources_of "$1" "$2" | xargs -r -P "$jobs" -n 4 clazy-standalone -p "$1" \
            --checks="$clazy_checks" --header-filter="$headers" >>"$log" 2>&1 || status=$?
    }
    run_clazy "$build" "$own"
    run_clazy "$extra" "$extra_own"
    # A check that cannot follow the code says so without a place: that counts as well.
    judge clazy "$log" "$status" "^$root/.*: (warning|error): .*\[-Wclazy-|\[-Wclazy-[a-z0-9-]+\]: " \
        "Look at one with clazy-standalone -p $build --checks=$clazy_checks <file>; silence one only with a // clazy:exclude=<check> comment that says why."
    rm -f "$log"
fi

echo
if [ ${#failed[@]} -gt 0 ]; then
    echo "House rules broken: ${failed[*]}" >&2
    exit 1
fi
echo "House rules kept."
