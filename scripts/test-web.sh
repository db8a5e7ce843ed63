#!/usr/bin/env bash
# The browser edition's tests: builds it (./scripts/web.sh --build-only) and plays it in headless
# chromium (tests/web/browser-test.mjs): the hub, world select, a battle won by the desktop's own
# driver script, the saved game after a reload, pixels of two screenshots, a clean console, and
# the download, start-up and frame-rate budgets.
set -euo pipefail
cd "$(dirname "$0")/.."
chromium="${CHROMIUM:-/usr/bin/chromium}"
if [ ! -x "$chromium" ] || ! command -v emcc >/dev/null; then
  echo "test-web: chromium or emscripten is missing (./scripts/setup.sh --test installs them); skipped"
  exit 0
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
./scripts/web.sh --build-only

# The browser driver comes from npm, pinned by the lock file; installed again only when it changes.
(
  cd tests/web
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
)
CHROMIUM="$chromium" node tests/web/browser-test.mjs build-web tests/app build-web/browser-test
