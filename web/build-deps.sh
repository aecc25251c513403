#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_mixer,
# SDL2_image, FreeType, Box2D, GoogleTest) from Debian's own source packages
# into one WebAssembly prefix, and puts the header-only libraries beside them.
# Usage: web/build-deps.sh DEPS_DIR   (the prefix is DEPS_DIR/prefix)
# The prefix is kept: a second call with the same recipe and the same
# source versions returns at once.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
deps="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$deps/prefix"
jobs="$(nproc)"
# emcc's JavaScript tools need Debian's node modules (acorn) whichever node runs them.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

source_packages=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype box2d)

# What the prefix is built from: this recipe and the exact source versions.
versions="$(apt-cache showsrc --only-source "${source_packages[@]}" 2>/dev/null | awk '/^Package:/{p=$2} /^Version:/{print p, $2}' | sort -u)"
if [ -z "$versions" ]; then
  echo "web: no Debian source packages are known; run scripts/setup --web first" >&2
  exit 1
fi
key="$( (cat "$0"; echo "$versions"; dpkg-query -W -f='${Version}\n' emscripten googletest) | sha256sum | cut -d' ' -f1)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then
  exit 0
fi

echo "web: building the libraries for WebAssembly into $prefix (once per build folder)"
rm -rf "$prefix" "$deps/build"
mkdir -p "$deps/src" "$deps/build" "$prefix/include" "$prefix/lib/cmake"

# Sources: the newest source version of each, unpacked with Debian's patches.
if ! (cd "$deps/src" && rm -rf ./* && apt-get source -qq "${source_packages[@]}" >"$deps/build/sources.log" 2>&1); then
  echo "web: cannot fetch the source packages; see $deps/build/sources.log" >&2
  exit 1
fi
src_of() { find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        "-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG" -Wno-dev)

# One library: configure, build, install; its log stays in the build folder.
build_one() {
  local name="$1" srcdir="$2"
  shift 2
  local log="$deps/build/$name.log"
  if ! { emcmake cmake -S "$srcdir" -B "$deps/build/$name" "${common[@]}" "$@" &&
         cmake --build "$deps/build/$name" -- -j"$jobs" &&
         cmake --install "$deps/build/$name"; } >"$log" 2>&1; then
    echo "web: building $name failed; the last lines of $log:" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}

# Header-only libraries: Debian's CMake files point at /usr/include, which a
# WebAssembly compile must not see; the prefix gets the headers and a small
# config of its own for each.
cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
header_only_config() {
  local package="$1" target="$2"
  mkdir -p "$prefix/lib/cmake/$package"
  cat >"$prefix/lib/cmake/$package/${package}Config.cmake" <<CFG
if(NOT TARGET $target)
  add_library($target INTERFACE IMPORTED)
  set_target_properties($target PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "\${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
CFG
}
header_only_config nlohmann_json nlohmann_json::nlohmann_json
header_only_config CLI11 CLI11::CLI11

# SDL2 has the longest configure step; the libraries that do not need it build beside it.
# Its checks of headers, symbols and compiler flags compile without linking
# (an emscripten link of each probe costs twice its compile); the two answers
# only a link can give are given: iconv is in emscripten's libc, and emcc
# refuses -Wl,--no-undefined. SDL_config.h comes out the same as with links.
pids=()
build_one sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=0 -DHAVE_NO_UNDEFINED=0 & pids+=($!)
build_one freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON & pids+=($!)
build_one box2d "$(src_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF & pids+=($!)
build_one googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON & pids+=($!)
for p in "${pids[@]}"; do wait "$p"; done

pids=()
build_one sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF & pids+=($!)
build_one sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON & pids+=($!)
build_one sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON & pids+=($!)
for p in "${pids[@]}"; do wait "$p"; done
# With the stb backend SDL2_image reads and writes PNG without libpng, but its
# installed config still asks for it.
sed -i 's/^set(SDL2IMAGE_PNG   ON)/set(SDL2IMAGE_PNG   OFF)  # stb backend: no libpng/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

echo "$key" >"$prefix/.built"
