#!/usr/bin/env bash
# Gives the win64 build its Qt: Qt 6.4.2 qtbase (Core, Gui, Widgets, Network
# with the Schannel TLS backend, Test; the windows, offscreen and minimal
# platform plugins, the windowsvista style, the ico/jpeg/gif image formats)
# cross-built with Debian's mingw-w64 (posix threads). The host tools (moc,
# rcc, uic) are Debian's native Qt of the same version.
#
# Usage: scripts/qt-mingw.sh CACHE
# Qt goes into CACHE/qt6-mingw-<version>-<key>, the key being a digest of the
# configure options; that folder is all the script prints on its standard
# output (progress goes to the standard error). A later run finds it there
# and does nothing. Without CACHE: ~/.cache/velmor.
#
# Two ways to fill it:
# - VELMOR_QT_MINGW_ARCHIVE names a tar.xz made by this very recipe and its
#   SHA-256 is the one below: it is unpacked (seconds);
# - otherwise qtbase is built from Debian's source package qt6-base, which
#   keeps the bundled zlib, pcre2, harfbuzz, freetype, libpng and libjpeg
#   (about 19 minutes on 2 cores, the download included).
# Debian's source leaves out the Wacom tablet header, so tablet events (and
# dynamic GL with them) are off: a pen acts as a mouse.
set -eu

version=6.4.2
debian_version=6.4.2+dfsg-10
archive_sha256=6f6bc0a03ffb031d81a5a6fe2af45ec69c1e42f90aed9f4a34b8fc3cff9f835a

options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DBUILD_SHARED_LIBS=ON
  -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_openssl=OFF
  -DFEATURE_schannel=ON -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_doubleconversion=OFF
)

cache=$(realpath -m "${1:-${XDG_CACHE_HOME:-$HOME/.cache}/velmor}")
key=$(printf '%s\n' "$version" "${options[@]}" | sha256sum | cut -c1-12)
prefix=$cache/qt6-mingw-$version-$key
stamp=$prefix/.velmor-qt-ready

log() { echo "qt-mingw: $*" >&2; }

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
# Filled beside the final folder and moved in place whole, so an interrupted
# run never leaves a folder that looks finished.
staging=$(mktemp -d "$cache/.qt6-mingw.XXXXXX")
trap 'rm -rf "$staging"' EXIT

finish() {
  local dir=$1
  [ -f "$dir/lib/cmake/Qt6/Qt6Config.cmake" ] || { log "no Qt6Config.cmake in $dir"; exit 1; }
  [ -f "$dir/plugins/platforms/qwindows.dll" ] || { log "no windows platform plugin in $dir"; exit 1; }
  touch "$dir/.velmor-qt-ready"
  rm -rf "$prefix"
  mv "$dir" "$prefix"
  echo "$prefix"
}

archive=${VELMOR_QT_MINGW_ARCHIVE:-}
if [ -n "$archive" ] && [ -f "$archive" ]; then
  if echo "$archive_sha256  $archive" | sha256sum -c --quiet - >/dev/null 2>&1; then
    log "unpacking $archive"
    tar -xJf "$archive" -C "$staging"
    top=$(find "$staging" -mindepth 1 -maxdepth 1 -type d | head -n1)
    finish "$top"
    exit 0
  fi
  log "$archive is not the archive this script knows (SHA-256 differs): building from source"
fi

sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
pkgs=(dpkg-dev xz-utils cmake ninja-build perl python3 g++-mingw-w64-x86-64-posix
      qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing: ${missing[*]}"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
fi

work=$staging/work
install=$staging/qt6-mingw-$version
mkdir -p "$work"
cd "$work"

# Debian's archive lists only binary packages here: a source list is added
# for this one download and taken away again, whatever happens in between.
src_list=/etc/apt/sources.list.d/velmor-qt6-src.sources
remove_src_list() {
  [ -f "$src_list" ] || return 0
  $sudo rm -f "$src_list"
  $sudo apt-get update -qq >&2 || true
}
trap 'remove_src_list; rm -rf "$staging"' EXIT
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
elif [ -f /etc/apt/sources.list ]; then
  src_list=${src_list%.sources}.list
  sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$src_list" >/dev/null
else
  log "no Debian source list to derive the deb-src entry from"
  exit 1
fi
log "downloading Debian's qt6-base source"
$sudo apt-get update -qq >&2
apt-get source --download-only "qt6-base=$debian_version" >/dev/null 2>&1 ||
  apt-get source --download-only qt6-base >/dev/null
remove_src_list
tar -xJf qt6-base_"$version"*.orig.tar.xz
src=$work/qtbase-everywhere-src-$version
[ -d "$src" ] || { log "the source package did not unpack to $src"; exit 1; }

cat > mingw.cmake <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC

log "configuring (log: $work/configure.log)"
cmake -G Ninja -S "$src" -B build \
  -DCMAKE_TOOLCHAIN_FILE="$work/mingw.cmake" \
  -DCMAKE_INSTALL_PREFIX="$install" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${options[@]}" > configure.log 2>&1 || { tail -n 40 configure.log >&2; exit 1; }
log "building"
nice -n 10 cmake --build build -j "$(nproc)" > build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
cmake --install build > install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }
find "$install" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
rm -rf "$work"
finish "$install"
