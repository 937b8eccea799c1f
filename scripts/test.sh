#!/usr/bin/env bash
# Sets everything up, builds the sanitizer configuration and runs the whole test suite, and builds
# (without running) the fuzz targets, so that none of them falls behind the readers they feed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset asan
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
cmake --preset fuzz
cmake --build --preset fuzz -j"$(nproc)"
