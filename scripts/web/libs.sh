#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the browser build's libraries with Emscripten from Debian's source
# packages (scripts/web/sources.txt), once, into a cache outside the clone:
#     scripts/web/libs.sh            prints the installed prefix
# The cache is HANDSPA_WEB_CACHE (default ~/.cache/handspa-web), keyed by the
# source versions, this script and the compiler, so that a fresh clone on the
# same machine reuses it and a changed version builds anew.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${HANDSPA_WEB_CACHE:-$HOME/.cache/handspa-web}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)

mapfile -t packages < <(grep -v '^#' "$here/sources.txt" | grep -v '^ *$')
key=$( (cat "$here/sources.txt" "$0"; emcc --version | head -n 1) | sha256sum | cut -c1-12)
root=$cache/$key
prefix=$root/prefix
if [ -f "$prefix/.done" ]; then
    echo "$prefix"
    exit 0
fi
log=$root/build.log
mkdir -p "$cache/sources" "$root"
rm -rf "$root/build" "$prefix"
mkdir -p "$root/build" "$prefix"
echo "web: building the libraries into $root (a few minutes, once; the log: $log)" >&2
: >"$log"

# The unpacked source folder of a package, fetched (once) at its pinned version.
source_dir() {
    local name=$1 version=$2 upstream dir
    upstream=${version#*:}       # no epoch
    upstream=${upstream%-*}      # no Debian revision
    dir=$cache/sources/$name-$upstream
    if [ ! -d "$dir" ]; then
        if ! (cd "$cache/sources" && apt-get source -q "$name=$version" >>"$log" 2>&1); then
            echo "web: Debian's archive has no source package $name $version (apt-get source" \
                 "$name=$version failed; scripts/web/sources.txt pins it; see $log)" >&2
            exit 1
        fi
    fi
    echo "$dir"
}

cmake_lib() {  # cmake_lib NAME SOURCE-DIR OPTIONS...
    local name=$1 src=$2
    shift 2
    echo "web:   $name" >&2
    emcmake cmake -S "$src" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
    cmake --build "$root/build/$name" -j "$jobs" >>"$log" 2>&1
    cmake --install "$root/build/$name" >>"$log" 2>&1
}

declare -A src
for line in "${packages[@]}"; do
    read -r name version <<<"$line"
    src[$name]=$(source_dir "$name" "$version")
done

# zlib's +dfsg tarball lacks a file its CMake build needs: its own configure.
echo "web:   zlib" >&2
rm -rf "$root/build/zlib" && cp -r "${src[zlib]}" "$root/build/zlib"
(cd "$root/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" install) >>"$log" 2>&1

cmake_lib libpng "${src[libpng1.6]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# freetype's compressed fonts through the zlib above, not a copy of its own.
cmake_lib freetype "${src[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# Text shaped as Debian's own SDL2_ttf shapes it (kerning, ligatures): the
# same letters in the same places as in the native build's pictures.
cmake_lib harfbuzz "${src[harfbuzz]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
# No threads: the game's helpers run on the main thread in the browser.
cmake_lib SDL2 "${src[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_TEST=OFF
cmake_lib SDL2_image "${src[libsdl2-image]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
cmake_lib SDL2_mixer "${src[libsdl2-mixer]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_CMD=OFF
cmake_lib SDL2_ttf "${src[libsdl2-ttf]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=ON
cmake_lib box2d "${src[box2d]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

# Header-only libraries, as Debian installs them for the native build.
for dir in nlohmann rapidjson tweeny; do
    cp -r "/usr/include/$dir" "$prefix/include/"
done
touch "$prefix/.done"
echo "$prefix"
