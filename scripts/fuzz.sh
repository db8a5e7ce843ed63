#!/usr/bin/env bash
# Builds the libFuzzer target for the skeleton and atlas readers with clang and runs it.
#   scripts/fuzz.sh [SECONDS]        (default 60)
# Environment: QM_FUZZ_BUILD_DIR (default build-fuzz), QM_FUZZ_JOBS (parallel workers, default 1).
# Exits 0 without doing anything when clang or its libFuzzer runtime is missing; non-zero when the
# fuzzer finds a crash, a leak or undefined behaviour (the input is left in the build folder).
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QM_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${QM_FUZZ_JOBS:-1}"

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang not installed; skipped"
  exit 0
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz: clang has no libFuzzer runtime (libclang-rt-dev); skipped"
  exit 0
fi

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_FUZZ=ON \
  -DQM_BUILD_CONTENT=ON -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF >"$build/fuzz-configure.log" 2>&1 || {
  cat "$build/fuzz-configure.log"
  exit 1
}
cmake --build "$build" --target fuzz_skeleton -j"$(nproc)"

# Seeds: the test fixtures, each behind the byte that picks the reader (see FuzzSkeleton.cpp).
fixtures="$root/tests/engine/skeleton/fixtures"
corpus="$build/fuzz/corpus"
mkdir -p "$corpus"
for name in figure zombie; do
  { printf '\x00'; cat "$fixtures/$name.atlas"; } >"$corpus/seed-$name-atlas"
  { printf '\x01'; cat "$fixtures/$name.json"; } >"$corpus/seed-$name-json"
  { printf '\x02'; cat "$fixtures/$name.atlas"; printf '\x00'; cat "$fixtures/$name.json"; } >"$corpus/seed-$name-both"
done

args=(-max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048
      -dict="$root/tools/fuzz/skeleton.dict" -artifact_prefix="$build/fuzz/" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  args+=(-fork="$jobs")
fi
echo "fuzz: running fuzz_skeleton for ${seconds}s"
"$build/fuzz/fuzz_skeleton" "${args[@]}" "$corpus"
