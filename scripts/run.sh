#!/usr/bin/env bash
# Builds everything (installing what is missing) and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/quellmark "$@"
