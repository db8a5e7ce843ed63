#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
#   scripts/setup.sh           what building and playing the game need (scripts/run.sh)
#   scripts/setup.sh --web     that and what building the browser edition needs (scripts/web.sh)
#   scripts/setup.sh --test    all of that and everything the tests need (scripts/test.sh)
set -euo pipefail

# Building the game and its content, and running it.
play_packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libcairo2-dev libmp3lame-dev
  fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libegl1 libgles2
  xdg-utils
)

# The browser edition: emscripten, and tclsh, with whose help its libraries build from Debian sources.
web_packages=(
  emscripten tcl
)

# The test suites and benchmarks, the JNI host's tests, the fuzz build, real-window checks, the
# package check, and the browser tests in chromium.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  clang libclang-rt-dev
  xvfb xauth
  desktop-file-utils appstream
  chromium
)

usage() {
  echo "usage: scripts/setup.sh [--web] [--test]" >&2
  exit 2
}

packages=("${play_packages[@]}")
for arg in "$@"; do
  case "$arg" in
    --web) packages+=("${web_packages[@]}") ;;
    --test) packages+=("${web_packages[@]}" "${test_packages[@]}") ;;
    *) usage ;;
  esac
done

# The browser tests drive chromium with an npm package; a node from elsewhere brings its own npm.
if [[ " ${packages[*]} " == *" chromium "* ]] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
