#!/usr/bin/env bash
# The Windows packages end to end, in a Wine prefix and on a display of this
# test's own (a fresh user with nothing installed):
#  - the zip holds exactly the program folder under "Velmor/";
#  - a folder holding the user's files is refused;
#  - an older version installs silently; its velmor-check creates the
#    first-run files in the install folder and the user adds their own;
#  - while Velmor runs (the instance probe holds "VelmorEngineRunning") the
#    silent installer and uninstaller fail and change nothing;
#  - the upgrade installs this version's files, removes the files only the
#    older version had, keeps every file of the user's, and registers the
#    program for the installed-programs list;
#  - an installed executable starts;
#  - the silent uninstaller removes the program's files, its shortcut and its
#    registry entry and keeps the user's files; with nothing of the user's
#    the install folder goes too.
# Usage: test-packages.sh VERSION PROGRAM_DIR PROBE_EXE [STAND_IN...]
# Without a PROGRAM_DIR (a tree that does not assemble the program folder),
# the STAND_IN files and folders make one.
set -eu
version=$1
program_dir=$2
probe=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
. "$here/wine-env.sh"

e2e_scratch velmor-packages
e2e_logs="package.log holder.log run.log"
trap 'velmor_wine_down; e2e_cleanup' EXIT
started=$SECONDS

# --- the program folder and the packages --------------------------------
if [ -d "$program_dir" ] && [ -n "$(ls -A "$program_dir")" ]; then
  prog=$program_dir
else
  [ $# -gt 0 ] || fail "no program folder $program_dir and nothing to stand in for it"
  prog=$tmp/program
  mkdir -p "$prog"
  cp -r "$@" "$prog/"
fi
mapfile -t prog_files < <(cd "$prog" && find -L . -type f -printf '%P\n' | LC_ALL=C sort)

# The installer's compression does not change what it does; the quick one
# keeps the test short.
export VELMOR_NSIS_COMPRESSOR=zlib
package() { "$here/package-win64.sh" "$@" >>"$tmp/package.log" 2>&1; }
package "$prog" "$tmp/new" "$version" || fail "packaging the program folder failed"
zip_file=$tmp/new/velmor-$version-win64.zip
setup_new=$tmp/new/velmor-$version-setup.exe
[ -f "$zip_file" ] && [ -f "$setup_new" ] || fail "the packages are not named velmor-$version-..."

# An older version: one file this version also ships, with other contents;
# files and nested folders this version no longer ships; a folder this
# version no longer ships files in but where the user keeps a file.
old=$tmp/old-program
mkdir -p "$old/retired/deep/er" "$old/shared"
first=${prog_files[0]}
mkdir -p "$old/$(dirname "$first")"
echo "the older version's file" >"$old/$first"
[ -f "$prog/velmor-check.exe" ] && cp "$prog/velmor-check.exe" "$old/"
echo obsolete >"$old/obsolete.dll"
echo gone >"$old/retired/deep/er/gone.txt"
echo obsolete >"$old/shared/obsolete.txt"
package "$old" "$tmp/old" 0.0.1 || fail "packaging the older version failed"
setup_old=$tmp/old/velmor-0.0.1-setup.exe

# --- the zip -------------------------------------------------------------
unzip -Z1 "$zip_file" >"$tmp/zip.list"
printf 'Velmor/%s\n' "${prog_files[@]}" | LC_ALL=C sort >"$tmp/want.list"
LC_ALL=C sort "$tmp/zip.list" | diff -u "$tmp/want.list" - ||
  fail "the zip does not list exactly the program folder under Velmor/"
mkdir "$tmp/unzipped"
unzip -q "$zip_file" -d "$tmp/unzipped"
diff -r "$prog" "$tmp/unzipped/Velmor" >/dev/null || fail "the zip's files differ from the program folder"

# --- folders that must not be shipped -------------------------------------
for f in config.json default.json map.json launcher.pos auth.json Profiles/mine/map.json \
         wheels/w.json uninstall.exe installed-files.txt 'bad:name.dll'; do
  bad=$tmp/bad-program
  rm -rf "$bad"
  mkdir -p "$bad/$(dirname "$f")"
  echo x >"$bad/velmor-check.exe"
  echo x >"$bad/$f"
  if package "$bad" "$tmp/bad" 9.9.9; then fail "a program folder holding $f was packaged"; fi
  [ ! -e "$tmp/bad/velmor-9.9.9-win64.zip" ] && [ ! -e "$tmp/bad/velmor-9.9.9-setup.exe" ] ||
    fail "a refused program folder ($f) left a package behind"
done
echo "packages ($((SECONDS - started)) s): zip $(stat -c %s "$zip_file") bytes, setup $(stat -c %s "$setup_new") bytes"

# --- Wine ---------------------------------------------------------------
velmor_wine_up "$tmp"
# Wine's stdio goes to files, never to ctest's pipes.
w() { wine "$@" </dev/null >"$tmp/run.log" 2>&1; }
w cmd /c echo %LOCALAPPDATA%
localappdata=$(tr -d '\r\n' <"$tmp/run.log")
inst_win="$localappdata\\Programs\\Velmor"
inst=$(winepath -u "$inst_win" 2>/dev/null)
inst=${inst%/}
[ -n "$localappdata" ] && [ -n "$inst" ] || fail "no local application data folder in the prefix"
w cmd /c echo %APPDATA%
shortcut=$(winepath -u "$(tr -d '\r\n' <"$tmp/run.log")\\Microsoft\\Windows\\Start Menu\\Programs\\Velmor.lnk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor'
# The entry's values as "name=value" lines in $tmp/reg.txt; false without it.
read_entry() {
  w reg query "$key" || return 1
  tr -d '\r' <"$tmp/run.log" | awk 'NF >= 3 && $2 ~ /^REG_/ { n = $1; t = $2; sub(/^ *[^ ]+ +[^ ]+ +/, ""); print n "=" $0 }' >"$tmp/reg.txt"
}
entry_is() { grep -qxF "$1=$2" "$tmp/reg.txt" || fail "the registry entry's $1 is not '$2': $(cat "$tmp/reg.txt")"; }
# Every file and folder under the install folder with a checksum: what "changes
# nothing" compares.
snapshot() { (cd "$inst" && find . -printf '%y %P\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha1sum) >"$1"; }

# The older version.
w "$setup_old" /S || fail "the silent install of the older version ended with $?"
[ "$(cat "$inst/obsolete.dll")" = obsolete ] || fail "the older version's files are not installed in $inst"
[ -f "$inst/uninstall.exe" ] && [ -f "$inst/installed-files.txt" ] || fail "no uninstaller or file list installed"
read_entry || fail "the older version left no registry entry"
entry_is DisplayVersion 0.0.1

# What the program and the user make in the install folder: velmor-check run
# from there creates the first-run files (which also shows the folder is
# writable without rights); the rest as the GUI and the engine would.
user_files=(launcher.pos auth.json map.json devmap.json change.journal wheels/mine.json
            profiles/Gry/map.json profiles/_active.txt gameprofiles/game.json
            models/vosk-model-small-pl/am/final.mdl voices/pl.onnx icons/mine.png shared/note.txt)
if [ -f "$inst/velmor-check.exe" ]; then
  w "$inst/velmor-check.exe" || fail "the installed velmor-check failed: $(cat "$tmp/run.log")"
  user_files+=(config.json default.json voice.json)
fi
# And a file of the user's in a folder this version ships files in.
for f in "${prog_files[@]}"; do
  [ "$(dirname "$f")" != . ] && { user_files+=("$(dirname "$f")/user-added.txt"); break; }
done
for f in "${user_files[@]}"; do
  mkdir -p "$inst/$(dirname "$f")"
  [ -f "$inst/$f" ] || echo "the user's $f" >"$inst/$f"
done
(cd "$inst" && sha1sum "${user_files[@]}") >"$tmp/user.sums" || fail "the first-run files were not created"

# Velmor running: nothing may change.
wine "$probe" hold </dev/null >"$tmp/holder.log" 2>&1 &
holder=$!
pids+=("$holder")
wait_for_line "$tmp/holder.log" '^first' 300 || fail "the instance probe did not take the mutex"
snapshot "$tmp/before.txt"
if w "$setup_new" /S; then fail "the silent install went ahead while Velmor was running"; fi
snapshot "$tmp/after.txt"
diff -u "$tmp/before.txt" "$tmp/after.txt" || fail "the refused install changed the install folder"
read_entry || fail "the refused install removed the registry entry"
entry_is DisplayVersion 0.0.1
if w "$inst/uninstall.exe" /S "_?=$inst_win"; then fail "the silent uninstall went ahead while Velmor was running"; fi
snapshot "$tmp/after.txt"
diff -u "$tmp/before.txt" "$tmp/after.txt" || fail "the refused uninstall changed the install folder"
w "$probe" second
wait_for_exit "$holder" 300 || fail "the instance probe did not end"

# The upgrade.
t=$SECONDS
w "$setup_new" /S || fail "the silent upgrade ended with $?"
echo "upgrade install: $((SECONDS - t)) s"
for f in "${prog_files[@]}"; do
  cmp -s "$prog/$f" "$inst/$f" || fail "the upgrade did not install $f"
done
for f in obsolete.dll retired shared/obsolete.txt; do
  [ ! -e "$inst/$f" ] || fail "the upgrade left $f, which only the older version shipped"
done
(cd "$inst" && sha1sum -c --quiet "$tmp/user.sums") || fail "the upgrade changed or removed the user's files"
read_entry || fail "no registry entry after the upgrade"
entry_is DisplayName Velmor
entry_is DisplayVersion "$version"
entry_is InstallLocation "$inst_win"
entry_is UninstallString "\"$inst_win\\uninstall.exe\""
entry_is DisplayIcon "$inst_win\\velmor.exe,0"
entry_is NoModify 0x1
entry_is NoRepair 0x1
[ -f "$shortcut" ] || fail "no Start menu shortcut at $shortcut"

# An installed executable starts from the install folder.
if [ -f "$inst/velmor.exe" ]; then
  timeout 120 wine "$inst/velmor.exe" --version </dev/null >"$tmp/run.log" 2>&1 ||
    fail "the installed velmor.exe --version failed"
  grep -qF "$version" "$tmp/run.log" || fail "velmor.exe --version does not say $version"
elif [ -f "$inst/velmor-check.exe" ]; then
  # On a folder of its own: the user's files above are not valid settings.
  mkdir "$tmp/check"
  w "$inst/velmor-check.exe" --dir "$(winpath "$tmp/check")" || fail "the installed velmor-check failed"
  grep -q 'no problems' "$tmp/run.log" && [ -f "$tmp/check/config.json" ] ||
    fail "the installed velmor-check did not set up a program folder"
fi

# The uninstaller copies itself away and returns at once; its copy removes
# the registry entry last.
t=$SECONDS
w "$inst/uninstall.exe" /S || fail "the silent uninstall ended with $?"
for _ in $(seq 1 60); do read_entry || break; sleep 0.5; done
read_entry && fail "the uninstaller left its registry entry"
echo "uninstall: $((SECONDS - t)) s"
for f in "${prog_files[@]}" uninstall.exe installed-files.txt; do
  [ ! -e "$inst/$f" ] || fail "the uninstaller left the program's $f"
done
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start menu shortcut"
(cd "$inst" && sha1sum -c --quiet "$tmp/user.sums") || fail "the uninstaller changed or removed the user's files"

# Nothing of the user's in another folder: it goes altogether.
other='C:\Tools\Velmor'
w "$setup_old" /S "/D=$other" || fail "the install into $other ended with $?"
other_unix=$(winepath -u "$other" 2>/dev/null)
[ -f "$other_unix/obsolete.dll" ] || fail "the install did not go to the folder given with /D"
w "$other_unix/uninstall.exe" /S
for _ in $(seq 1 60); do read_entry || break; sleep 0.5; done
[ ! -e "$other_unix" ] || fail "the uninstaller left $other: $(cd "$other_unix" && find .)"

echo "packages: ok ($((SECONDS - started)) s)"
