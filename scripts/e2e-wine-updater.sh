#!/usr/bin/env bash
# The program folder under Wine with a WinSparkle.dll beside velmor.exe (the
# tests' fake, which writes down each call) and an update server in
# services.json: the program uses that library, makes the start-up calls in
# their order once its main window is there, and on a close request cleans
# it up before it ends with 0.
#
#   scripts/e2e-wine-updater.sh PROGRAM_DIR FAKE_WINSPARKLE_DLL VERSION
#
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh).
set -u
src=$1
dll=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
e2e_scratch velmor-wine-updater
e2e_logs="velmor.out winsparkle.log quit.out"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "no Wine environment (scripts/wine-env.sh)"
unset WINEPATH WINEQT_PLUGIN_PATH

prog=$tmp/Velmor
cp -r "$src" "$prog"
cp "$dll" "$prog/WinSparkle.dll"
printf '{"updateServer": "https://updates.example/velmor/"}\n' >"$prog/services.json"
export VELMOR_FAKE_WINSPARKLE_LOG
VELMOR_FAKE_WINSPARKLE_LOG=$(winpath "$tmp/winsparkle.log")

wine "$prog/velmor.exe" </dev/null >"$tmp/velmor.out" 2>&1 &
velmor_pid=$!
pids+=("$velmor_pid")
window=
for _ in $(seq 1 600); do
  window=$(main_window) && break
  kill -0 "$velmor_pid" 2>/dev/null || fail "velmor.exe ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no main window \"Velmor\" within 60 s"
wait_for_line "$tmp/winsparkle.log" '^init$' 100 || fail "WinSparkle was not initialised"

wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
code=$?
[ "$code" = 0 ] || fail "velmor.exe ended with $code"

expected="set_appcast_url https://updates.example/velmor/appcast.xml
set_app_details Velmor Velmor $version
set_shutdown_request_callback
set_automatic_check_for_updates 0
init
cleanup"
[ "$(cat "$tmp/winsparkle.log")" = "$expected" ] || fail "WinSparkle's calls were not the expected ones"
echo "PASS: WinSparkle beside velmor.exe: start-up calls in order, cleanup at the end"
