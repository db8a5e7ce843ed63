#!/usr/bin/env bash
# Installs what building and playing need, then builds the game and its content in build/ (no tests,
# no benchmarks: scripts/test.sh builds those). Shared by run.sh and package.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ -f build/CMakeCache.txt ]; then
  # An existing build keeps its own options (test.sh turns the tests on in the same folder).
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build --target quellmark -j"$(nproc)"
