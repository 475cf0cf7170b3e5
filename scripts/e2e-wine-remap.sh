#!/usr/bin/env bash
# A global mapping rule end to end under Wine. The X server's keyboard is
# the hardware Wine sees, so a key sent with XTest reaches the engine's
# low-level hook as real input. With map.json mapping F5 to a: pressing F5
# gives the probe window a (down, up) and no F5; the unmapped F7 passes
# through untouched; --quit stops the host with exit code 0. Rules on the
# right-hand Shift and Ctrl ("shift2", "ctrl2") take those keys alone: the
# left ones pass, the right ones are swallowed and give their targets.
# xdotool presses a modifier keysym together with the modifier's first key
# (the left one), so each right-hand press also shows a left press that
# passes; the order of those and the targets is the engine's timing, so
# that part is compared as a set.
# Usage: e2e-wine-remap.sh ENGINE_EXE PROBE_EXE
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh); without WINEPREFIX set it brings one up for the build
# folder that holds ENGINE_EXE.
set -eu
engine=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"

tmp=$(mktemp -d)
e2e_logs="engine.out engine.err client.out probe.out keys.txt"
engine_pid=
probe_pid=
own_wine=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null || true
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
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/deps.sh test installs it)"
client() { wine "$prog/velmor-engine.exe" "$@" </dev/null >>"$tmp/client.out" 2>&1; }

prog=$tmp/program
mkdir -p "$prog"
cp "$engine" "$prog/velmor-engine.exe"
cat >"$prog/map.json" <<'JSON'
{
    "rules": [
        {"src": "f5", "to": "a"},
        {"src": "shift2", "to": "b"},
        {"src": "ctrl2", "to": "c"}
    ]
}
JSON

wine "$prog/velmor-engine.exe" </dev/null >"$tmp/engine.out" 2>"$tmp/engine.err" &
engine_pid=$!
wait_for_line "$tmp/engine.out" "^velmor-engine: running in " 300 || fail "the host did not get ready"

wine "$probe" "$(winpath "$tmp/keys.txt")" 14 20000 </dev/null >"$tmp/probe.out" 2>&1 &
probe_pid=$!
wait_for_line "$tmp/keys.txt" "^ready$" 300 || fail "the probe did not take the foreground"

# Without a window manager the X focus follows the pointer: put it on the
# probe's window (200,200 to 520,440).
xdotool mousemove 350 300
sleep 0.3
xdotool key --delay 100 F5
sleep 0.5
xdotool key --delay 100 F7
sleep 0.5
xdotool key --delay 100 Shift_L
sleep 0.5
xdotool key --delay 100 Shift_R
sleep 0.5
xdotool key --delay 100 Control_R

wait_for_exit "$probe_pid" 300 || fail "the probe did not see fourteen key messages"
probe_rc=0
wait "$probe_pid" || probe_rc=$?
probe_pid=
[ "$probe_rc" = 0 ] || fail "the probe ended with $probe_rc"
expected='ready
down vk=41 sc=1E ext=0
up vk=41 sc=1E ext=0
down vk=76 sc=41 ext=0
up vk=76 sc=41 ext=0'
[ "$(tr -d '\r' <"$tmp/keys.txt" | head -n 5)" = "$expected" ] ||
  fail "the probe saw other keys than a, F7"
# Left Shift; right Shift (with xdotool's left one) as b; right Ctrl (with
# the left one) as c. No right Shift (scan code 36) or right Ctrl (extended).
expected_sides='down vk=10 sc=2A ext=0
down vk=10 sc=2A ext=0
down vk=11 sc=1D ext=0
down vk=42 sc=30 ext=0
down vk=43 sc=2E ext=0
up vk=10 sc=2A ext=0
up vk=10 sc=2A ext=0
up vk=11 sc=1D ext=0
up vk=42 sc=30 ext=0
up vk=43 sc=2E ext=0'
[ "$(tr -d '\r' <"$tmp/keys.txt" | tail -n +6 | LC_ALL=C sort)" = "$expected_sides" ] ||
  fail "the right-hand Shift and Ctrl were not taken alone by their rules"

client --quit || fail "--quit found no engine"
wait_for_exit "$engine_pid" 300 || fail "the host did not stop after --quit"
engine_rc=0
wait "$engine_pid" || engine_rc=$?
engine_pid=
[ "$engine_rc" = 0 ] || fail "the host exited with $engine_rc"
echo "remap e2e: F5 reached the window as a, F7 passed untouched, right Shift and Ctrl gave b and c and the left ones passed; the host stopped cleanly"
