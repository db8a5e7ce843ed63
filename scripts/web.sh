#!/usr/bin/env bash
# Builds the browser edition into build-web/ and serves it on http://127.0.0.1:PORT (8080).
#   ./scripts/web.sh [PORT]        build and serve
#   ./scripts/web.sh --build-only  build only (the tests serve it themselves)
# The libraries are built once from Debian's source packages (scripts/web-libs.sh); the content
# comes from the native build (build/content, or QM_CONTENT_DIR) and is packed for the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
case "${1:-}" in
  --build-only) serve=0 ;;
  "") ;;
  *) port="$1" ;;
esac
./scripts/setup.sh --web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${QM_JOBS:-$(nproc)}"
if ! command -v emcc >/dev/null; then
  echo "web: emscripten is missing (./scripts/setup.sh --web installs it)" >&2
  exit 1
fi

content="${QM_CONTENT_DIR:-}"
if [ -z "$content" ]; then
  echo "== content (native build)"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  # A native build set up to use ready content elsewhere names that folder in its cache.
  content="$(sed -n 's/^QM_CONTENT_DIR:PATH=//p' build/CMakeCache.txt)"
  if grep -q '^QM_BUILD_CONTENT:BOOL=ON' build/CMakeCache.txt; then
    cmake --build build -j"$jobs" --target content
  fi
fi
if [ ! -d "$content" ]; then
  echo "web: no content folder at '$content'" >&2
  exit 1
fi

echo "== libraries"
libs="$(./scripts/web-libs.sh | tail -n1)"

echo "== game"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DQM_WEB_LIBS="$libs" >/dev/null
cmake --build build-web -j"$jobs" --target quellmark

echo "== packing the content"
python3 /usr/share/emscripten/tools/file_packager.py build-web/content.data --preload "$content@/content" \
  --exclude '*.stamp' --js-output=build-web/content.js 2>&1 | { grep -v "FORCE_FILESYSTEM" || true; } >&2
# What the page ships under whose licence: ours, the font's and the libraries compiled in.
cat packaging/copyright packaging/web-libraries.txt >build-web/licences.txt
for f in build-web/index.html build-web/index.js build-web/index.wasm build-web/content.js build-web/content.data; do
  gzip -9 -k -f -n "$f"
done
size() { stat -c %s "$1"; }
total=0
for f in index.js index.wasm content.js content.data; do total=$((total + $(size "build-web/$f.gz"))); done
echo "web: download $((total / 1024)) KiB compressed (wasm $(( $(size build-web/index.wasm.gz) / 1024 )) KiB," \
  "content $(( $(size build-web/content.data.gz) / 1024 )) KiB)"

if [ "$serve" -eq 1 ]; then
  exec node scripts/web-serve.mjs build-web "$port"
fi
