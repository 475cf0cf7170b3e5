#!/usr/bin/env bash
# Builds what a Windows user downloads from a finished program folder:
#   OUT_DIR/velmor-VERSION-win64.zip    the folder as "Velmor\..." to unpack anywhere
#   OUT_DIR/velmor-VERSION-setup.exe    the per-user installer (NSIS)
# Usage: package-win64.sh PROGRAM_DIR OUT_DIR [VERSION]
# VERSION defaults to the project version in CMakeLists.txt. The script does
# not care what the folder holds, only that nothing in it would overwrite
# what the user and the program keep beside the executables.
# VELMOR_NSIS_COMPRESSOR (default "/SOLID lzma") trades size for speed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 PROGRAM_DIR OUT_DIR [VERSION]" >&2; exit 2; }
prog=$(cd "$1" && pwd) || { echo "no program folder $1" >&2; exit 2; }
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=${3:-$(sed -n 's/^project(velmor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || { echo "bad version '$version'" >&2; exit 2; }
command -v makensis >/dev/null || { echo "makensis not found (Debian package nsis: scripts/deps.sh test)" >&2; exit 2; }
command -v zip >/dev/null || { echo "zip not found (Debian package zip: scripts/deps.sh test)" >&2; exit 2; }

# The installer's own bookkeeping files in the install folder.
manifest_name=installed-files.txt
uninstaller_name=uninstall.exe

mapfile -t files < <(cd "$prog" && find -L . -type f -printf '%P\n' | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || { echo "the program folder $prog is empty" >&2; exit 1; }

# What the user and the program make in the program folder. A package that
# carried one of these would overwrite the user's own on every upgrade or
# unpack, so such a folder is refused rather than shipped.
user_owned='^(config\.json|default\.json|voice\.json|map\.json|devmap\.json|launcher\.pos|auth\.json|change\.journal|voice_confidence\.log|(wheels|profiles|gameprofiles)/.*)$'
bad=0
for f in "${files[@]}"; do
  if [[ ${f,,} =~ $user_owned ]] || [ "${f,,}" = "$manifest_name" ] || [ "${f,,}" = "$uninstaller_name" ]; then
    echo "the program folder holds $f, which belongs to the user or the installer" >&2
    bad=1
  fi
  # Names Windows cannot hold, and control characters, which the file lists
  # cannot carry either.
  if [[ $f =~ [\\:*?\"\<\>\|] ]] || [[ $f =~ [[:cntrl:]] ]]; then
    echo "the program folder holds $f, a name Windows cannot use" >&2
    bad=1
  fi
done
[ $bad = 0 ] || exit 1

zip_file=$out/velmor-$version-win64.zip
setup_file=$out/velmor-$version-setup.exe
work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The zip: one top folder, files only (no entries for folders, so an empty
# folder in the build is not shipped, as in the installer).
ln -s "$prog" "$work/Velmor"
rm -f "$zip_file"
(cd "$work" && zip -q -r -D -X "$zip_file" Velmor)

# The installer's file list, made from the same listing: one NSIS line per
# file, and the list the installed program keeps so that the next install
# and the uninstaller remove exactly these files: "F path" for every file,
# then "D path" for every folder, deepest first, removed only when empty.
nsis_str() { local s=${1//\$/\$\$}; printf '%s' "${s//\//\\}"; }
{
  last_dir=
  for f in "${files[@]}"; do
    d=$(dirname "$f")
    if [ "$d" != "$last_dir" ]; then
      if [ "$d" = . ]; then echo 'SetOutPath "$INSTDIR"'; else echo "SetOutPath \"\$INSTDIR\\$(nsis_str "$d")\""; fi
      last_dir=$d
    fi
    echo "File \"$(nsis_str "$prog/$f")\""
  done
} > "$work/files.nsh"
{
  for f in "${files[@]}"; do printf 'F %s\r\n' "${f//\//\\}"; done
  for f in "${files[@]}"; do
    d=$(dirname "$f")
    while [ "$d" != . ]; do echo "$d"; d=$(dirname "$d"); done
  done | LC_ALL=C sort -u | awk -F/ '{ print NF "\t" $0 }' | sort -s -k1,1nr | cut -f2- |
    while IFS= read -r d; do printf 'D %s\r\n' "${d//\//\\}"; done
} > "$work/list.txt"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/list.txt"; } > "$work/$manifest_name"

# Windows wants four numbers in a version resource.
vi_version=$version
while [[ $(tr -cd . <<<"$vi_version" | wc -c) -lt 3 ]]; do vi_version+=.0; done
size_kb=$(du -skL "$prog" | cut -f1)
icon_args=()
[ -f "$prog/velmor.ico" ] && icon_args=("-DICON=$prog/velmor.ico")

rm -f "$setup_file"
makensis -V2 -INPUTCHARSET UTF8 \
  "-DVERSION=$version" "-DVI_VERSION=$vi_version" "-DSIZE_KB=$size_kb" \
  "-DFILES_NSH=$work/files.nsh" "-DMANIFEST=$work/$manifest_name" "-DMANIFEST_NAME=$manifest_name" \
  "-DUNINSTALLER_NAME=$uninstaller_name" "-DCOMPRESSOR=${VELMOR_NSIS_COMPRESSOR:-/SOLID lzma}" \
  "${icon_args[@]}" "-DOUT_FILE=$setup_file" "$root/packaging/windows/velmor.nsi"

echo "$zip_file"
echo "$setup_file"
