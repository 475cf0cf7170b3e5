#!/usr/bin/env bash
# Gaze and the phone end to end under Wine with velmor-engine.exe. Gaze:
# the stand-in tracker DLL beside the program as tobii_stream_engine.dll
# makes --status say "active" (and its points arrive: the library's log
# shows the device subscribed), no library says the library is missing,
# and a library without a required function says initialisation error.
# Phone: with no scrcpy folder, answer and hang-up stay silent and the
# mirror shows the failure toast; with tools there that exit with an error
# at once, the mirror and an answer show it; and the engine runs on.
#
# Usage: e2e-wine-gaze-phone.sh ENGINE_EXE DRIVER_EXE TRACKER_DLL INCOMPLETE_TRACKER_DLL
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh); without WINEPREFIX set it brings one up for the build
# folder that holds ENGINE_EXE.
set -eu
engine=$1
driver=$2
tracker=$3
incomplete=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"

tmp=$(mktemp -d)
e2e_logs="engine.out engine.err client.out driver.out tracker.log"
engine_pid=
own_wine=
cleanup() {
  # Only what this script started, by id; a passing run has left nothing.
  [ -n "$engine_pid" ] && kill "$engine_pid" 2>/dev/null || true
  [ -n "$own_wine" ] && velmor_wine_down
  rm -rf "$tmp"
}
trap cleanup EXIT

if [ -z "${WINEPREFIX:-}" ]; then
  build=$(cd "$(dirname "$engine")/../.." && pwd)
  . "$here/wine-env.sh"
  velmor_wine_up "$build"
  own_wine=1
fi

prog=
# A second velmor-engine talking to the running one. Wine's stdio never goes
# to a pipe here: ctest's pipes would keep Wine's helpers waiting.
client() { wine "$prog/velmor-engine.exe" "$@" </dev/null >>"$tmp/client.out" 2>&1; }
drive() { wine "$driver" "$@" </dev/null >>"$tmp/driver.out" 2>&1; }

# A fresh program folder $1 with config.json $2.
make_folder() {
  prog=$tmp/$1
  mkdir -p "$prog"
  cp "$engine" "$prog/velmor-engine.exe"
  printf '%s\n' "$2" >"$prog/config.json"
}

# Starts the engine in the program folder.
start_engine() {
  : >"$tmp/engine.out"
  VELMOR_FAKE_TRACKER_SCRIPT=$(winpath "$tmp/script.txt") VELMOR_FAKE_TRACKER_LOG=$(winpath "$tmp/tracker.log") \
    wine "$prog/velmor-engine.exe" </dev/null >"$tmp/engine.out" 2>"$tmp/engine.err" &
  engine_pid=$!
  wait_for_line "$tmp/engine.out" "^velmor-engine: running in " 300 || fail "the host did not get ready in $prog"
}

stop_engine() {
  client --quit || fail "--quit"
  wait_for_exit "$engine_pid" 300 || fail "the engine did not end"
  engine_pid=
}

# The gaze status line, once it reads $1 (within $2 tenths of a second).
wait_for_status() {
  local line=
  for _ in $(seq 1 "$2"); do
    : >"$tmp/client.out"
    client --status || true
    line=$(sed -n 1p "$tmp/client.out" | tr -d '\r')
    [ "$line" = "$1" ] && return 0
    sleep 0.2
  done
  echo "gaze status: $line"
  return 1
}

echo "point 0.5 0.5 100000 10" >"$tmp/script.txt"
gaze_on='{ "voiceEnabled": false, "gazeEnabled": true }'

make_folder beside "$gaze_on"
cp "$tracker" "$prog/tobii_stream_engine.dll"
start_engine
wait_for_status "aktywny" 50 || fail "the library beside the program"
tr -d '\r' <"$tmp/tracker.log" | grep -qx "device create fake://tracker interactive" || fail "no device made"
stop_engine
tail -3 "$tmp/tracker.log" | tr -d '\r' >"$tmp/end.log"
[ "$(cat "$tmp/end.log")" = "$(printf 'unsubscribe\ndevice destroy\napi destroy')" ] ||
  fail "the end's calls: $(cat "$tmp/end.log")"

make_folder missing "$gaze_on"
start_engine
wait_for_status "brak tobii_stream_engine.dll (zainstaluj oprogramowanie Tobii)" 50 || fail "no library"
stop_engine

make_folder incomplete "$gaze_on"
cp "$incomplete" "$prog/tobii_stream_engine.dll"
start_engine
wait_for_status "błąd inicjalizacji" 50 || fail "a library without a required function"
stop_engine

# The phone without tools.
quiet='{ "voiceEnabled": false, "gazeEnabled": false }'
make_folder notools "$quiet"
start_engine
client --command 18 || fail "--command 18"
client --command 19 || fail "--command 19"
drive toast shown 1500 && fail "answer or hang-up without adb showed a toast"
client --command 17 || fail "--command 17"
drive toast shown 10000 || fail "no failure toast for a missing scrcpy.exe"
drive toast hidden 10000 || fail "the toast stayed"
stop_engine

# Tools that end with an error at once (the driver run without a command).
make_folder tools "$quiet"
mkdir -p "$prog/scrcpy"
cp "$driver" "$prog/scrcpy/scrcpy.exe"
cp "$driver" "$prog/scrcpy/adb.exe"
start_engine
client --command 17 || fail "--command 17"
drive toast shown 15000 || fail "no failure toast for a mirror that ended with an error"
drive toast hidden 10000 || fail "the toast stayed"
client --command 18 || fail "--command 18"
drive toast shown 15000 || fail "no failure toast for adb that ended with an error"
client --status || fail "the engine stopped answering"
stop_engine
echo "e2e-wine-gaze-phone: ok"
