#!/usr/bin/env bash
# Checks that every include goes the allowed way, builds everything (installing what is missing) and
# runs every test: the normal build, the browser edition in headless chromium, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh --test
jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy

echo "== includes"
./scripts/check-includes.sh

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== crash loop (the game killed at random moments; ./scripts/crashloop.sh N for more)"
./scripts/crashloop.sh 20 120

echo "== tests in a browser"
./scripts/test-web.sh

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_CONTENT=OFF \
  -DQM_BUILD_BENCH=OFF -DQM_CONTENT_DIR="$PWD/build/content" >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" \
  ctest --output-on-failure -j"$jobs" --timeout 900)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzzing"
  ./scripts/fuzz.sh 60
fi
echo "== all tests passed"
