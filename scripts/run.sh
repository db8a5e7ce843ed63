#!/usr/bin/env bash
# Builds the game and its content (installing what is missing) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-game.sh
exec ./build/quellmark "$@"
