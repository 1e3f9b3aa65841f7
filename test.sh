#!/usr/bin/env bash
# Installs what is missing, builds (warnings as errors under CI) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/packages.sh
build=${VEXKOR_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=${VEXKOR_BUILD_TYPE:-RelWithDebInfo} -DVEXKOR_WERROR=${VEXKOR_WERROR:-$([ -n "${CI:-}" ] && echo ON || echo OFF)} \
    ${VEXKOR_CMAKE_ARGS:-}
cmake --build "$build" -j"$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$(nproc)"
