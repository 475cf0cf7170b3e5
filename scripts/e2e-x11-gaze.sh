#!/usr/bin/env bash
# End to end on X11 with the stand-in tracker library loaded as the real
# one is (beside the program): velmor-engine --status shows each gaze
# status (off, library missing, no device, initialisation error,
# searching, active); gaze points from the tracker move the wheel's
# virtual cursor onto a field and a dwell runs it into a probe window; a
# tracker that drops out is reconnected while the status stays active; and
# the engine's end takes the device and the library's API down.
#
#   scripts/e2e-x11-gaze.sh VELMOR_ENGINE VELMOR_KEY_PROBE VELMOR_WHEEL_DRIVER \
#                           FAKE_TRACKER FAKE_TRACKER_INCOMPLETE SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
engine_src=$1
probe=$2
driver=$3
tracker=$4
incomplete=$5
shots=$6

if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-gaze: no DISPLAY, skipped"
  exit 77
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/velmor-gaze-e2e.XXXXXX")
engine_pid=
probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$engine_pid" ] && kill "$engine_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT

work=
fail() {
  echo "e2e-x11-gaze: FAIL: $*"
  for f in engine.out engine.err probe.out keys.txt tracker.log script.txt; do
    [ -n "$work" ] && [ -f "$work/$f" ] && { echo "--- $f"; cat "$work/$f"; }
  done
  exit 1
}

wait_for_line() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    grep -qxF -- "$3" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# The gaze status line, once it reads $1 (within $2 s).
wait_for_status() {
  local i line
  for ((i = 0; i < $2 * 10; i++)); do
    line=$("$work/velmor-engine" --status | sed -n 1p)
    [ "$line" = "$1" ] && return 0
    sleep 0.1
  done
  echo "gaze status: $line"
  return 1
}

# A program folder $1 with config.json $2; $3 the library to put beside
# the program under the tracker library's name (or "none"). Starts the
# engine there with its script and log.
start_engine() {
  work=$root/$1
  mkdir -p "$work"
  cp "$engine_src" "$work/velmor-engine"
  printf '%s\n' "$2" >"$work/config.json"
  [ "$3" = none ] || cp "$3" "$work/libtobii_stream_engine.so"
  : >>"$work/script.txt"
  VELMOR_FAKE_TRACKER_SCRIPT=$work/script.txt VELMOR_FAKE_TRACKER_LOG=$work/tracker.log \
    "$work/velmor-engine" >"$work/engine.out" 2>"$work/engine.err" &
  engine_pid=$!
  wait_for_line "$work/engine.out" 20 "velmor-engine: running in $work" || fail "engine not ready in $1"
}

stop_engine() {
  "$work/velmor-engine" --quit || fail "--quit: status $?"
  wait "$engine_pid"
  local status=$?
  engine_pid=
  [ "$status" -eq 0 ] || fail "engine exit status $status"
}

# Each status from a fresh engine.
start_engine off '{ "voiceEnabled": false, "gazeEnabled": false }' "$tracker"
wait_for_status "wyłączony (gazeEnabled = false)" 5 || fail "gaze off"
[ -f "$work/tracker.log" ] && fail "the library was used with gaze off"
stop_engine

start_engine missing '{ "voiceEnabled": false, "gazeEnabled": true }' none
wait_for_status "brak tobii_stream_engine.dll (zainstaluj oprogramowanie Tobii)" 5 || fail "no library"
stop_engine

start_engine incomplete '{ "voiceEnabled": false, "gazeEnabled": true, "language": "en" }' "$incomplete"
wait_for_status "initialization error" 5 || fail "a library without a required function"
stop_engine

mkdir -p "$root/nodevice" && echo nodevice >"$root/nodevice/script.txt"
start_engine nodevice '{ "voiceEnabled": false, "gazeEnabled": true }' "$tracker"
wait_for_status "nie wykryto urządzenia" 5 || fail "no device"
stop_engine

mkdir -p "$root/searching" && echo "enumerate-delay 6000" >"$root/searching/script.txt"
start_engine searching '{ "voiceEnabled": false, "gazeEnabled": true }' "$tracker"
wait_for_status "szukanie urządzenia…" 2 || fail "searching while the device is looked for"
wait_for_status "aktywny" 15 || fail "active after the search"
stop_engine

# The wheel by gaze. Four fields, keys a to d.
start_engine dwell '{ "voiceEnabled": false, "gazeEnabled": true, "gazeDwell": 600, "toggleKey": "x",
  "takeFocus": false, "sendDelay": 300, "segmentColor": "#2AA39B" }' "$tracker"
wait_for_status "aktywny" 5 || fail "active"
cat >"$work/default.json" <<'JSON'
{ "wheels": [ { "name": "E2E", "actions": [
  { "name": "Alpha", "color": "#E74C3C", "steps": [ { "key": "a" } ] },
  { "name": "Bravo", "steps": [ { "key": "b" } ] },
  { "name": "Charlie", "steps": [ { "key": "c" } ] },
  { "name": "Delta", "steps": [ { "key": "d" } ] } ] } ] }
JSON
"$work/velmor-engine" --activate "$work/default.json" || fail "--activate: status $?"

"$probe" "$work/keys.txt" 2 30000 >"$work/probe.out" &
probe_pid=$!
wait_for_line "$work/probe.out" 20 "ready" || fail "probe not ready"

size=$("$driver" screen) || fail "no screen size"
W=${size%x*}
H=${size#*x}
"$driver" wait hidden 1000 || fail "the wheel is shown before the toggle key"
"$driver" key x || fail "toggle key"
mkdir -p "$shots"
geometry=$("$driver" wait-window RadialOverlayWheel shown 5000 "$shots/wheel-gaze-x11.png") ||
  fail "no wheel window after the toggle key"
# "window L,T WxH"
at=${geometry#window }
at=${at%% *}
L=${at%,*}
T=${at#*,}
# The wheel's centre is window point 294, 230, where the cursor rests; the
# eyes down and right of it, inside field 1 ("Bravo", key b).
gx=$((L + 404))
gy=$((T + 330))
nx=$(awk -v a="$gx" -v b="$W" 'BEGIN { printf "%.6f", (a + 0.5) / b }')
ny=$(awk -v a="$gy" -v b="$H" 'BEGIN { printf "%.6f", (a + 0.5) / b }')
echo "point $nx $ny 400 15" >>"$work/script.txt"
sleep 0.5
"$driver" wait shown 100 "$shots/wheel-gaze-x11-dwell.png" >/dev/null || fail "the wheel closed before the dwell ended"

"$driver" wait hidden 5000 || fail "the dwell did not run the field"
wait "$probe_pid"
probe_status=$?
probe_pid=
[ "$probe_status" -eq 0 ] || fail "probe saw fewer than 2 key events (status $probe_status)"
expected=$'down keysym=b\nup keysym=b'
[ "$(cat "$work/keys.txt")" = "$expected" ] || fail "unexpected key events (the wrong field ran)"

# The tracker drops out for three waits: reconnected, still active.
echo "lose 3" >>"$work/script.txt"
for ((i = 0; i < 100; i++)); do
  [ "$(grep -c '^reconnect$' "$work/tracker.log")" -ge 3 ] && break
  sleep 0.1
done
[ "$(grep -c '^reconnect$' "$work/tracker.log")" -eq 3 ] || fail "not reconnected three times"
wait_for_status "aktywny" 1 || fail "not active after the drop-out"

stop_engine
expected=$'api create\nenumerate\ndevice create fake://tracker interactive\nsubscribe'
[ "$(head -4 "$work/tracker.log")" = "$expected" ] || fail "the start's calls"
expected=$'unsubscribe\ndevice destroy\napi destroy'
[ "$(tail -3 "$work/tracker.log")" = "$expected" ] || fail "the end's calls"
echo "e2e-x11-gaze: ok (screenshots in $shots)"
