#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype and pugixml for WebAssembly from
# Debian's source packages, once, into a cache outside the clone. Emscripten's own ports
# are downloaded at build time, which this machine cannot do.
#
# Prints the prefix the game's web preset builds against. Each library is built into that
# prefix and stamped; a stamped one is never built again, and the build folders stay in the
# cache so that a broken later step never costs another configure of SDL2.
#
# The libraries are built for size: -Oz with LTO (the game's link optimises them with its
# own code and drops what nothing calls), and without the parts the game never uses
# (SDL's joysticks, haptics and sensors, FreeType's font formats other than TrueType,
# SDL_image's other picture formats, SDL_mixer's other music formats).
set -euo pipefail

# Debian's emscripten finds acorn there.
export NODE_PATH=/usr/share/nodejs
jobs=${LOCKROOM_WEB_JOBS:-$(nproc)}
cache_root=${LOCKROOM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lockroom-web}
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype pugixml)

say() { echo "web libs: $*" >&2; }

# The candidate version that apt-get source would fetch, from the name of its .dsc.
source_version() {
    apt-get source --print-uris -qq "$1" 2>/dev/null |
        sed -n "s/^'[^']*' $1_\([^ ]*\)\.dsc .*/\1/p" | head -n 1
}

here=$(cd "$(dirname "$0")" && pwd)
declare -A version
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for p in "${packages[@]}"; do
    v=$(source_version "$p")
    if [[ -z "$v" ]]; then
        say "no source package $p: deb-src lines are needed for apt-get source" >&2
        exit 1
    fi
    version[$p]=$v
    key+="_$p-$v"
done
# Debian versions hold only [A-Za-z0-9.+~:-]; the colon of an epoch is kept out of paths.
key=${key//:/%}
# How they are built is part of the key too: this script and the files it builds with.
recipe=$(cat "$0" "$here/freetype_modules.h" | sha256sum | cut -c1-12)
cache=$cache_root/$key
prefix=$cache/recipe-$recipe/prefix
build_root=$cache/recipe-$recipe/build
mkdir -p "$cache/src" "$build_root" "$prefix"

# apt-get source unpacks into PACKAGE-UPSTREAM (the version without epoch and Debian
# revision); named exactly, since libsdl2-* would match libsdl2-image's folder too.
unpack() {
    local p=$1 v=${version[$1]}
    v=${v#*:}
    local dir=$cache/src/$p-${v%-*}
    if [[ ! -d "$dir" ]]; then
        say "fetching the source of $p ${version[$p]}"
        (cd "$cache/src" && apt-get source -qq "$p=${version[$p]}" >&2)
    fi
    [[ -d "$dir" ]] || { say "apt-get source $p made no $dir"; exit 1; }
    echo "$dir"
}

size_flags="-Oz -DNDEBUG -flto"
speed_flags="-O3 -DNDEBUG -flto"
common=(
    -G Ninja
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS_RELEASE="$size_flags"
    -DCMAKE_CXX_FLAGS_RELEASE="$size_flags"
    -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix"
    -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DBUILD_SHARED_LIBS=OFF
)

# build NAME PACKAGE CMAKE-ARGS...
build() {
    local name=$1 p=$2
    shift 2
    [[ -f "$prefix/.built-$name" ]] && return 0
    local src
    src=$(unpack "$p")
    say "building $name from $(basename "$src")"
    local dir=$build_root/$name
    if [[ ! -f "$dir/build.ninja" ]]; then
        emcmake cmake -S "$src" -B "$dir" "${common[@]}" "$@" >"$build_root/$name.configure.log" 2>&1 ||
            { tail -n 30 "$build_root/$name.configure.log" >&2; exit 1; }
    fi
    cmake --build "$dir" -j "$jobs" >"$build_root/$name.build.log" 2>&1 ||
        { tail -n 30 "$build_root/$name.build.log" >&2; exit 1; }
    cmake --install "$dir" >>"$build_root/$name.build.log" 2>&1
    touch "$prefix/.built-$name"
}

build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
    -DSDL_OPENGL=OFF
# Only the modules that DejaVu's TrueType fonts need: our list stands in for FreeType's own
# ftmodule.h, since the build folder's include/ comes before the source's.
mkdir -p "$build_root/freetype/include/freetype/config"
cp "$here/freetype_modules.h" "$build_root/freetype/include/freetype/config/ftmodule.h"
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# The game's exceptions are WebAssembly's own (see CMakeLists.txt): no JavaScript trampoline
# around every call that might throw.
build pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS=-fwasm-exceptions
# PNG and JPEG through the bundled stb_image, GIF through its own reader (the three kinds a
# picture from the network may be), SVG through the bundled nanosvg; no other kind. Built
# for speed, not size: rasterising the art is where the game spends its time.
build sdl2_image libsdl2-image -DCMAKE_C_FLAGS_RELEASE="$speed_flags" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_PNG_SAVE=OFF
build sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# Ogg Vorbis through the bundled stb_vorbis, WAV effects through SDL's own reader (the
# music streamed is Ogg only); nothing else is played.
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_WAVE=OFF

printf '%s\n' "${!version[@]}" | sort | while read -r p; do echo "$p ${version[$p]}"; done >"$prefix/versions.txt"
echo "$prefix"
