#!/usr/bin/env bash
# Builds if needed, lays out the program folder and starts Vexkor inside it.
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")"
scripts/packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vexkor vexkor-tunings
cmake --install build --prefix "$PWD/program" >/dev/null
# Started where the user was, so a file named relative to that folder is found; the
# program makes its own folder the current one.
program=$PWD/program/vexkor
cd "$started_in"
exec "$program" "$@"
