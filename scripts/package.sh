#!/usr/bin/env bash
# Builds the game and its content (installing what is missing) and makes its Debian package,
# build/quellmark_VERSION_ARCH.deb (install it with: sudo apt install ./build/quellmark_*.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-game.sh
cd build
cpack -G DEB
