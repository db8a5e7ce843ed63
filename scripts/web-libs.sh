#!/usr/bin/env bash
# Builds the libraries of the browser edition (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer,
# SQLite) with emscripten from Debian's own source packages, once, into a cache folder keyed by the
# package versions, the compiler and this script. Prints the folder (with include/ and lib/) on the
# last line of its output.
#
# Only what the game uses is built: PNG and JPEG through stb_image (PNG writing through miniz), MP3
# and WAV sounds through dr_mp3, TrueType text without HarfBuzz, no threads. Everything but FreeType
# is compiled file by file.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${QM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quellmark-web}"
jobs="${QM_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$cache"

# A private apt configuration with a deb-src line for the system's own mirror and suite, so that the
# system's package lists stay as they are.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
mirror="http://deb.debian.org/debian"
suite="bookworm"
if [ -r /etc/os-release ]; then
  # shellcheck disable=SC1091
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] && suite="$codename"
fi
for f in /etc/apt/sources.list.d/debian.sources /etc/apt/sources.list; do
  [ -r "$f" ] || continue
  uri="$(grep -Eo 'https?://[^ ]*/debian/?( |$)' "$f" | head -n1 | tr -d ' ' || true)"
  if [ -n "$uri" ]; then
    mirror="${uri%/}"
    break
  fi
done
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)

packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)
versions=()
lookup() {
  versions=()
  for p in "${packages[@]}"; do
    v="$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | head -n1)"
    [ -n "$v" ] || return 1
    versions+=("$p=$v")
  done
}
if ! lookup; then
  apt-get "${apt_opts[@]}" update -qq
  lookup
fi

key="$( (printf '%s\n' "${versions[@]}"; emcc --version | head -n1; cat "$0") | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-libs: building ${versions[*]} into $prefix"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
(cd "$work/src" && apt-get "${apt_opts[@]}" source -qq --download-only "${versions[@]}" >/dev/null)
unpack() {  # unpack PACKAGE -> prints the unpacked folder
  local dsc
  dsc="$(ls "$work/src/${1}_"*.dsc | head -n1)"
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" "$work/$1" >/dev/null 2>&1)
  echo "$work/$1"
}

emflags=(-O2 -fno-exceptions)
log="$work/log"
mkdir -p "$log"

# SDL2 ships its browser configuration (SDL_config_emscripten.h: no threads, HIDAPI or haptics;
# WebGL through OpenGL ES 2), so its sources compile straight from the folders that configuration
# uses, without the minutes its CMake spends probing the compiler.
build_sdl2() {
  local src d files=()
  src="$(unpack libsdl2)"
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  for d in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
    filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual libm \
    loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render \
    render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix \
    video video/emscripten video/yuv2rgb; do
    files+=("$src/src/$d"/*.c)
  done
  compile_archive SDL2 "-I$src/include" "${files[@]}"
}

build_freetype() {
  local src
  src="$(unpack freetype)"
  emcmake cmake -S "$src" -B "$work/build-freetype" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="${emflags[*]}"
  cmake --build "$work/build-freetype" -j"$jobs"
  cmake --install "$work/build-freetype"
}

build_sqlite() {
  local src
  src="$(unpack sqlite3)"
  # The source package has no amalgamation; its own make target writes one with the host's tclsh.
  (cd "$src" && ./configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  emcc "${emflags[@]}" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 \
    -c "$src/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
}

# Compiles the given C files of a small SDL library straight into one archive.
compile_archive() {  # compile_archive NAME "FLAGS" FILES...
  local name="$1" flags="$2" out="$work/obj-$1"
  shift 2
  mkdir -p "$out"
  local objs=()
  for f in "$@"; do
    objs+=("$out/$(basename "${f%.c}").o")
  done
  # shellcheck disable=SC2086
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c 'emcc "$@" -c "$0" -o "'"$out"'/$(basename "$0" .c).o"' \
    {} "${emflags[@]}" -I"$prefix/include/SDL2" -I"$prefix/include" $flags
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

build_image() {
  local src
  src="$(unpack libsdl2-image)"
  # Every format file: the ones not asked for compile to the small "not this format" answers.
  compile_archive SDL2_image "-DLOAD_PNG -DLOAD_JPG -DUSE_STBIMAGE -DSDL_IMAGE_SAVE_PNG=1 -I$src" \
    $(ls "$src"/IMG*.c | grep -v IMG_WIC.c)
  cp "$src/SDL_image.h" "$prefix/include/SDL2/"
}

build_ttf() {
  local src
  src="$(unpack libsdl2-ttf)"
  compile_archive SDL2_ttf "-DTTF_USE_HARFBUZZ=0 -I$prefix/include/freetype2" "$src"/SDL_ttf.c
  cp "$src/SDL_ttf.h" "$prefix/include/SDL2/"
}

build_mixer() {
  local src
  src="$(unpack libsdl2-mixer)"
  compile_archive SDL2_mixer "-DMUSIC_WAV -DMUSIC_MP3_DRMP3 -I$src/include -I$src/src -I$src/src/codecs" \
    "$src"/src/mixer.c "$src"/src/music.c "$src"/src/utils.c "$src"/src/effect_position.c \
    "$src"/src/effect_stereoreverse.c "$src"/src/effects_internal.c "$src"/src/codecs/load_aiff.c \
    "$src"/src/codecs/load_voc.c "$src"/src/codecs/mp3utils.c "$src"/src/codecs/music_wav.c \
    "$src"/src/codecs/music_drmp3.c
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

# FreeType's configure step is the slow part; the rest builds beside it.
run() {  # run NAME: one part with its output in the log folder, reported on failure
  if ! "build_$1" >"$log/$1.txt" 2>&1; then
    echo "web-libs: building $1 failed; the end of $log/$1.txt:" >&2
    tail -n 30 "$log/$1.txt" >&2
    return 1
  fi
}
run sdl2 & sdl=$!
run freetype & ft=$!
run sqlite & sq=$!
status=0
wait "$sdl" || status=1
wait "$ft" || status=1
[ "$status" -eq 0 ] || exit 1
run image & im=$!
run ttf & tt=$!
run mixer & mx=$!
wait "$sq" || status=1
wait "$im" || status=1
wait "$tt" || status=1
wait "$mx" || status=1
[ "$status" -eq 0 ] || exit 1

# The JSON library is a header-only one the native build already uses.
cp -r /usr/include/nlohmann "$prefix/include/"
printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
# Builds of older versions or recipes are of no further use.
for old in "$cache"/libs-* "$cache"/work-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done
echo "$prefix"
