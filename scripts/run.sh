#!/usr/bin/env bash
# Builds the game and its content (installing what is missing) and starts it in a window.
# Tests and benchmarks are left to scripts/test.sh.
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
exec ./build/quellmark "$@"
