#!/usr/bin/env bash
# Paired start runs: bare window and program alternately, N pairs (default 60), then the
# medians and their ratio. Single runs vary by a few milliseconds with the machine's load,
# so only pairs taken side by side are compared.
#   bench/start_pairs.sh [path/to/start_process] [pairs]
set -euo pipefail
exe=${1:-build-bench/bench/start_process}
pairs=${2:-60}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
run() {
    local start end
    start=$(date +%s%N)
    "$exe" "$1" 2>/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
bare=()
program=()
for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
        bare+=("$(run bare)")
        program+=("$(run program)")
    else
        program+=("$(run program)")
        bare+=("$(run bare)")
    fi
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
b=$(median "${bare[@]}")
p=$(median "${program[@]}")
awk -v b="$b" -v p="$p" -v plat="$QT_QPA_PLATFORM" \
    'BEGIN {printf "%s: bare %.2f ms, program %.2f ms, ratio %.3f\n", plat, b / 1000, p / 1000, p / b}'
