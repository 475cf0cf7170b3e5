#!/usr/bin/env bash
# The phone end to end on X11 with velmor-engine: with no tools anywhere the
# mirror command shows the failure toast and answer and hang-up do nothing,
# and the engine runs on; with stand-in tools in the program's scrcpy
# folder, the mirror, answer and the call step reach them as separate
# arguments in that folder, a mirror that fails at once shows the toast,
# and the engine's end stops the program's own adb server; the real adb
# (when installed) run once with no phone shows the toast, and its server,
# the system's, is left running by the engine and stopped by this test.
#
#   scripts/e2e-x11-phone.sh VELMOR_ENGINE VELMOR_WHEEL_DRIVER
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
engine_src=$1
driver=$2

if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-phone: no DISPLAY, skipped"
  exit 77
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/velmor-phone-e2e.XXXXXX")
engine_pid=
adb_port=
cleanup() {
  [ -n "$engine_pid" ] && kill "$engine_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "$adb_port" ] && ANDROID_ADB_SERVER_PORT=$adb_port adb kill-server >/dev/null 2>&1
  rm -rf "$root"
}
trap cleanup EXIT

work=
fail() {
  echo "e2e-x11-phone: FAIL: $*"
  for f in engine.out engine.err calls.txt; do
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

# Starts the engine in program folder $1 with PATH $2.
start_engine() {
  work=$root/$1
  mkdir -p "$work"
  cp "$engine_src" "$work/velmor-engine"
  cat >"$work/config.json" <<'JSON'
{ "voiceEnabled": false, "gazeEnabled": false }
JSON
  PATH=$2 "$work/velmor-engine" >"$work/engine.out" 2>"$work/engine.err" &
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

toast_shown() { "$driver" wait-window RadialOverlayToast shown "$1" >/dev/null; }
toast_gone() { "$driver" wait-window RadialOverlayToast hidden "$1" >/dev/null; }

# No tools: nothing on PATH, no scrcpy folder.
mkdir -p "$root/empty-path"
start_engine none "$root/empty-path"
"$work/velmor-engine" --command 18 || fail "--command 18: status $?"
"$work/velmor-engine" --command 19 || fail "--command 19: status $?"
toast_shown 1000 && fail "answer or hang-up without adb showed a toast"
"$work/velmor-engine" --command 17 || fail "--command 17: status $?"
toast_shown 5000 || fail "no failure toast for a missing mirror"
"$work/velmor-engine" --status >/dev/null || fail "the engine stopped answering"
stop_engine

# Stand-in tools in the program's scrcpy folder: each call writes its
# folder and arguments, one per line, after a "---" line.
work=$root/own
mkdir -p "$work/scrcpy"
for tool in scrcpy adb; do
  code=0
  [ "$tool" = scrcpy ] && code=1 # the mirror fails at once
  cat >"$work/scrcpy/$tool" <<SH
#!/bin/sh
{ echo "--- $tool in \$(pwd)"; for a in "\$@"; do printf '%s\n' "\$a"; done; } >>"$work/calls.txt"
exit $code
SH
  chmod +x "$work/scrcpy/$tool"
done
cat >"$work/calls.json" <<'JSON'
{ "wheels": [ { "name": "Telefon", "actions": [
  { "name": "Mama", "steps": [ { "call": "+1 (2) 3-4#5 abc" } ] },
  { "name": "Nikt", "steps": [ { "call": "nikt; rm -rf ~" } ] },
  { "name": "Gwiazdka", "steps": [ { "call": "*100#" } ] } ] } ] }
JSON
start_engine own "$root/empty-path"
"$work/velmor-engine" --command 17 || fail "--command 17: status $?"
toast_shown 5000 || fail "no failure toast for a mirror that exits with an error"
toast_gone 5000 || fail "the toast stayed"
"$work/velmor-engine" --command 18 || fail "--command 18: status $?"
"$work/velmor-engine" --activate "$work/calls.json" || fail "--activate: status $?"
for f in 0 1 2; do
  "$work/velmor-engine" --run-field 0 $f || fail "--run-field 0 $f: status $?"
done
for ((i = 0; i < 50; i++)); do
  [ "$(grep -c '^---' "$work/calls.txt" 2>/dev/null)" -ge 4 ] && break
  sleep 0.1
done
sleep 0.5 # a call that should not come would come now
toast_shown 500 && fail "a tool that ended with 0 showed a toast"
stop_engine
d=$work/scrcpy
expected="--- scrcpy in $d
--window-title
Telefon
--keyboard=sdk
--prefer-text
--- adb in $d
shell
input
keyevent
5
--- adb in $d
shell
am
start
-a
android.intent.action.CALL
-d
tel:+1234%235
--- adb in $d
shell
am
start
-a
android.intent.action.CALL
-d
tel:*100%23
--- adb in $d
kill-server"
# The calls run on worker threads of their own: their order may differ.
[ "$(sed -n '1,5p' "$work/calls.txt")" = "$(echo "$expected" | sed -n '1,5p')" ] || fail "the mirror's call"
sorted() { awk '/^---/ { if (c) print c; c = $0; next } { c = c " " $0 } END { print c }' | sort; }
[ "$(sorted <"$work/calls.txt")" = "$(echo "$expected" | sorted)" ] || fail "the tools' calls"
[ "$(tail -2 "$work/calls.txt")" = "--- adb in $d
kill-server" ] || fail "the own adb server was not stopped last"

# The real adb, once, with no phone: on a port of its own, so no other adb
# server on this machine is touched.
if ! command -v adb >/dev/null; then
  echo "e2e-x11-phone: adb not installed, its run skipped (scripts/deps.sh installs it)"
  echo "e2e-x11-phone: ok"
  exit 0
fi
adb_port=$((20000 + $$ % 20000))
export ANDROID_ADB_SERVER_PORT=$adb_port
start_engine real "$PATH"
"$work/velmor-engine" --command 18 || fail "--command 18: status $?"
toast_shown 15000 || fail "adb with no phone showed no toast"
server_running() { pgrep -f "adb.*tcp:$adb_port" >/dev/null; }
server_running || fail "no adb server on port $adb_port"
stop_engine
server_running || fail "the engine stopped the system's adb server"
adb kill-server >/dev/null 2>&1
for ((i = 0; i < 50; i++)); do server_running || break; sleep 0.1; done
server_running && fail "the test's adb server did not stop"
adb_port=
echo "e2e-x11-phone: ok"
