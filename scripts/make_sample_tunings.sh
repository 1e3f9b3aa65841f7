#!/usr/bin/env bash
# Writes data/Tunings/ anew from the sample data/handling.cfg with the project's own tool:
# one file per vehicle with its Standard line, plus a few invented tunings to try things on.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j8 --target vexkor-tunings >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
build/vexkor-tunings --datum=01.12.2026 data/handling.cfg "$tmp" >/dev/null
rm -rf data/Tunings
mv "$tmp/Tunings" data/Tunings

# Invented tunings beside the Standard line of the first three vehicles: lighter, stronger.
for name in $(grep -E '^[A-Z]' data/handling.cfg | head -3 | awk '{print $1}'); do
    file="data/Tunings/$name.vxk"
    head -1 "$file" | tr -d '\r' | awk -F'|' '{
        n = split($4, v, " ");
        v[2] = sprintf("%.1f", v[2] * 0.9); v[14] = sprintf("%.1f", v[14] * 1.2);
        line = "Sport|Leichter und mit mehr Motorleistung|05.12.2026|" v[1];
        for (i = 2; i <= n; i++) line = line " " v[i];
        printf "%s\r\n", line }' >>"$file"
done
