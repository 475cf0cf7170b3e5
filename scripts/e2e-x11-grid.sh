#!/usr/bin/env bash
# End to end on X11: velmor-engine --command 5 shows the click grid over the
# screen, number commands narrow it and move the real pointer to the cells'
# centres (the grid's integer arithmetic, redone here), and the click
# commands click there into a probe window. Also --status, --say, a
# refused number, and --command with no engine running.
#
#   scripts/e2e-x11-grid.sh VELMOR_ENGINE VELMOR_CLICK_PROBE VELMOR_WHEEL_DRIVER SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
engine_src=$1
probe=$2
driver=$3
shots=$4

if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-grid: no DISPLAY, skipped"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/velmor-grid-e2e.XXXXXX")
engine_pid=
probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$engine_pid" ] && kill "$engine_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e-x11-grid: FAIL: $*"
  for f in engine.out engine.err probe.out clicks.txt; do
    [ -f "$work/$f" ] && { echo "--- $f"; cat "$work/$f"; }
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

# Waits up to 5 s for the pointer to be at $1.
wait_for_pointer() {
  local i at
  for ((i = 0; i < 50; i++)); do
    at=$("$driver" pointer)
    [ "$at" = "$1" ] && return 0
    sleep 0.1
  done
  echo "pointer at $at, expected $1"
  return 1
}

cp "$engine_src" "$work/velmor-engine"
engine="$work/velmor-engine"
cat >"$work/config.json" <<'JSON'
{ "voiceEnabled": false, "gazeEnabled": false, "keyHold": 40, "segmentColor": "#2AA39B" }
JSON

"$engine" --command 5 2>"$work/none.err"
status=$?
[ "$status" -eq 1 ] || fail "--command without an engine: status $status, expected 1"
grep -q "no engine is running" "$work/none.err" || fail "--command without an engine gave no reason"

"$engine" >"$work/engine.out" 2>"$work/engine.err" &
engine_pid=$!
wait_for_line "$work/engine.out" 20 "velmor-engine: running in $work" || fail "engine not ready"

# A left click, a right click, a double click: 8 button events.
"$probe" "$work/clicks.txt" 8 30000 >"$work/probe.out" &
probe_pid=$!
wait_for_line "$work/probe.out" 20 "ready" || fail "probe not ready"

size=$("$driver" screen) || fail "no screen size"
W=${size%x*}
H=${size#*x}
mkdir -p "$shots"

# The area and its centre, as the engine computes them; $1 = n, the level
# in $level (4 x 4 at 1, 2 x 2 after).
left=0 top=0 right=$W bottom=$H level=1
narrow() {
  local n=$1 k=2 w h col row
  [ "$level" -eq 1 ] && k=4
  w=$((right - left)) h=$((bottom - top))
  col=$(((n - 1) % k)) row=$(((n - 1) / k))
  local l=$((left + col * w / k)) t=$((top + row * h / k))
  right=$((left + w * (col + 1) / k)) bottom=$((top + h * (row + 1) / k))
  left=$l top=$t level=$((level + 1))
}
centre() { echo "$(((left + right) / 2)),$(((top + bottom) / 2))"; }

"$driver" wait-window RadialOverlayGrid hidden 1000 || fail "the grid is shown before command 5"
"$engine" --command 5 || fail "--command 5: status $?"
geometry=$("$driver" wait-window RadialOverlayGrid shown 5000 "$shots/grid-x11.png") ||
  fail "no grid window after command 5"
[ "$geometry" = "window 0,0 ${W}x${H}" ] || fail "grid window: $geometry, expected the whole ${W}x${H} screen"
wait_for_pointer "$(centre)" || fail "pointer not at the screen's centre after command 5"

for n in 6 4 3; do
  narrow "$n"
  "$engine" --command $((100 + n)) || fail "--command $((100 + n)): status $?"
  wait_for_pointer "$(centre)" || fail "pointer not at the centre of cell $n"
done
geometry=$("$driver" wait-window RadialOverlayGrid shown 1000 "$shots/grid-x11-level4.png") ||
  fail "the grid went away while narrowing"
expected="window $left,$top $((right - left))x$((bottom - top))"
[ "$geometry" = "$expected" ] || fail "grid window: $geometry, expected $expected"
at=$(centre)

# 5 is no cell of a 2 x 2 grid: nothing moves.
"$engine" --command 105 || fail "--command 105: status $?"
sleep 0.3
[ "$("$driver" pointer)" = "$at" ] || fail "an out-of-range number moved the pointer"

"$engine" --command 7 || fail "--command 7: status $?"
"$driver" wait-window RadialOverlayGrid hidden 5000 || fail "the grid stayed after the click"
wait_for_line "$work/clicks.txt" 5 "up button=1 at $at" || fail "no left click at $at"
"$engine" --command 9 || fail "--command 9: status $?"
wait_for_line "$work/clicks.txt" 5 "up button=3 at $at" || fail "no right click at $at"
"$engine" --command 8 || fail "--command 8: status $?"

wait "$probe_pid"
probe_status=$?
probe_pid=
[ "$probe_status" -eq 0 ] || fail "probe saw fewer than 8 button events (status $probe_status)"
expected=$(printf '%s\n' "down button=1 at $at" "up button=1 at $at" "down button=3 at $at" \
  "up button=3 at $at" "down button=1 at $at" "up button=1 at $at" "down button=1 at $at" \
  "up button=1 at $at")
[ "$(cat "$work/clicks.txt")" = "$expected" ] || fail "unexpected button events"

"$engine" --command 20 2>"$work/refused.err"
status=$?
[ "$status" -eq 2 ] || fail "--command 20: status $status, expected 2"
grep -q "20 is no engine command" "$work/refused.err" || fail "--command 20 gave no reason"

"$engine" --status >"$work/status.out" || fail "--status: status $?"
[ "$(wc -l <"$work/status.out")" -eq 2 ] || fail "--status did not print two lines: $(cat "$work/status.out")"
[ "$(sed -n 1p "$work/status.out")" = "wyłączony (gazeEnabled = false)" ] || fail "gaze status line"
sed -n 2p "$work/status.out" | grep -qE '^wyłączony \(voiceEnabled = false\) · fraz: [0-9]+$' ||
  fail "voice status line"

# Speech on request: delivered, and nothing to say is refused at once.
"$engine" --say "Dzień dobry" || fail "--say: status $?"
"$engine" --say "" 2>"$work/say.err"
status=$?
[ "$status" -eq 2 ] || fail "--say with no text: status $status, expected 2"

"$engine" --quit || fail "--quit: status $?"
wait "$engine_pid"
engine_status=$?
engine_pid=
[ "$engine_status" -eq 0 ] || fail "engine exit status $engine_status"
echo "e2e-x11-grid: ok (screenshots in $shots)"
