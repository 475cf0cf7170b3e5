#!/usr/bin/env bash
# The Start page of the Windows program under Wine, end to end by keys only
# (Wine has no accessibility bus; the Linux test finds the same controls by
# name, here the Tab order is followed and each step is checked in the
# files it writes):
#
#   velmor.exe loads the game profile "default" at start. On the mapping
#   map, reached by Tab from the tab bar, F5 is picked by keys and its rule
#   dialog maps it to b; a second rule maps a double press of F5 to c. Both
#   are in map.json, and F5 typed through XTest reaches a probe window
#   through the engine's low-level hook as b, a quick F5 F5 as c, and no F5
#   at all. A game profile whose "exeName" names a program is switched to
#   when that program starts (found in the Toolhelp snapshot): the engine's
#   scheme becomes the game's (profiles/_active.txt), the wheel editor holds
#   the game's wheel file (the registry) and F6 gives z in the game's
#   window. Screenshots of the Start page and of the rule dialog go
#   to SCREENSHOT_DIR.
#
#   scripts/e2e-wine-start.sh PROGRAM_DIR PROBE_EXE [SCREENSHOT_DIR]
#
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh); without WINEPREFIX set it brings one up for the build
# folder that holds PROGRAM_DIR.
set -u
src=$(cd "$1" && pwd)
probe=$2
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
e2e_scratch velmor-wine-start
e2e_logs="velmor.out probe.out keys.txt game.out game-keys.txt quit.out"
if [ -z "${WINEPREFIX:-}" ]; then
  . "$here/wine-env.sh"
  trap 'velmor_wine_down; e2e_cleanup' EXIT
  velmor_wine_up "$(dirname "$src")" || fail "no Wine environment"
fi
[ -n "${DISPLAY:-}" ] || fail "no Wine environment (scripts/wine-env.sh)"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/deps.sh test installs it)"
command -v import >/dev/null || fail "import is missing (scripts/deps.sh test installs imagemagick)"
unset WINEPATH WINEQT_PLUGIN_PATH
[ -n "$shots" ] && mkdir -p "$shots"
started=$(date +%s)

prog=$tmp/Velmor
cp -r "$src" "$prog"
cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [{"name": "Alfa", "key": "a"}]}]}
EOF
# The game's profile: its scheme maps F6 to z (not to x: that is the
# default toggle key, and the engine's own x would show the wheel), its
# wheels are its own. The game is a copy of the probe under the profile's
# name: it records the keys its window gets.
game=velmor-fake-game
mkdir -p "$prog/profiles/gra" "$prog/wheels" "$prog/gameprofiles"
cat >"$prog/profiles/gra/map.json" <<'EOF'
{"rules": [{"src": "f6", "to": "z"}]}
EOF
echo '{"rules": []}' >"$prog/profiles/gra/devmap.json"
cat >"$prog/wheels/gra.json" <<'EOF'
{"wheels": [{"name": "Koło gry", "actions": [{"name": "Skok", "key": "space"}]}]}
EOF
wheel=$(winpath "$prog/wheels/gra.json")
cat >"$prog/gameprofiles/Gra.json" <<EOF
{"exeName": "$game.exe", "exePath": "", "scheme": "gra", "wheel": "${wheel//\\/\\\\}"}
EOF
cp "$probe" "$tmp/$game.exe"

json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2" 2>/dev/null; }
# Waits up to $3 tenths of a second for the Python expression $1 over the
# JSON file $2 to print $4.
wait_json() {
  for _ in $(seq 1 "$3"); do
    [ "$(json "$1" "$2")" = "$4" ] && return 0
    sleep 0.1
  done
  return 1
}
# The wheel file the wheel editor holds, from the registry, with forward
# slashes.
last_wheel_file() {
  wine reg query 'HKCU\Software\Velmor\UI' /v lastWheelFile 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ[[:space:]]*//p' | tr '\\' /
}
# The lines of a probe's key file without Windows' line ends and "ready".
keys_of() { tr -d '\r' <"$1" | grep -v '^ready$'; }

# The interface in Polish, the profile unlocked (the registry outlives runs
# of the prefix).
wine reg add 'HKCU\Software\Velmor\UI' /v lang /t REG_SZ /d pl /f </dev/null >/dev/null 2>&1 ||
  fail "cannot set the interface language"
wine reg delete 'HKCU\Software\Velmor\UI' /v startLocked /f </dev/null >/dev/null 2>&1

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
[ -f "$prog/gameprofiles/default.json" ] || fail "the profile \"default\" was not made at start"
wait_for_line "$prog/profiles/_active.txt" "^default$" 100 ||
  fail "the engine's scheme at start is not \"default\": $(cat "$prog/profiles/_active.txt" 2>/dev/null)"
xdotool windowsize "$window" 1250 860
sleep 1

tabs() { xdotool key --delay 60 $(printf "$1 %.0s" $(seq 1 "$2")); }
# Waits for the rule dialog of F5 and prints its window.
rule_dialog() {
  local d=
  for _ in $(seq 1 50); do
    d=$(xdotool search --onlyvisible --name '^Mapowanie: ' 2>/dev/null | head -1)
    [ -n "$d" ] && break
    sleep 0.1
  done
  [ -n "$d" ] || return 1
  [ "$(xdotool getwindowname "$d")" = "Mapowanie: Wszystkie klawiatury:F5" ] ||
    fail "the keys opened the rule dialog of another button: $(xdotool getwindowname "$d")"
  echo "$d"
}
# On the map, F5 is the keyboard group's (the third, after the mouse and
# the pad) sixth key; Enter opens its rule dialog.
open_f5() {
  xdotool key --delay 60 Home Next Next Right Right Right Right Right Return
  dialog=$(rule_dialog) || fail "Enter on the map opened no rule dialog (focus not on the map?)"
}
# Fills the open rule dialog along its Tab order from the first control
# (the "Wszystkich klawiatur" choice): device list, "Gest" (Down presses
# $1 on it), step list, kind list ("mapowanie" is its last row), the target
# "Cel mapowania" (the key page is hidden), "Dodaj krok"; then back from
# the first control round to "Zapisz" (before "Usuń regułę" and "Anuluj").
fill_rule_dialog() {
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.3
  tabs Tab 2
  [ "$1" -gt 0 ] && tabs Down "$1"
  tabs Tab 2
  xdotool key End
  tabs Tab 1
  xdotool key ctrl+a && xdotool type --delay 40 "$2"
  tabs Tab 1
  xdotool key space
  sleep 0.3
  [ -n "${3:-}" ] && { import -window "$dialog" "$3" || fail "no screenshot of the rule dialog"; }
  tabs Tab 5
  xdotool key space
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^Mapowanie: ' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  import -window "$dialog" "$tmp/dialog.png" 2>/dev/null && [ -n "$shots" ] && cp "$tmp/dialog.png" "$shots/wine-start-rule-dialog-stuck.png"
  fail "the rule dialog did not close on \"Zapisz\""
}

# From the tab bar (the window's first focus) to the map: the profile
# card's lock, list and three buttons, "Włącz samouczek", the scheme list
# and its four buttons, "Wyłącz mapowanie", the map.
xdotool windowfocus --sync "$window" 2>/dev/null
tabs Tab 14
open_f5
fill_rule_dialog 0 b ${shots:+"$shots/wine-start-rule-dialog.png"}
wait_json "[(r['src'], r['to']) for r in d['rules']]" "$prog/map.json" 50 "[('F5', 'b')]" ||
  fail "map.json after the first rule: $(cat "$prog/map.json" 2>/dev/null)"
sleep 0.5
[ -n "$shots" ] && { import -window "$window" "$shots/wine-start.png" || fail "no screenshot of the window"; }

# A double press of F5: c. The focus came back to F5 on the map.
xdotool windowfocus --sync "$window" 2>/dev/null
open_f5
fill_rule_dialog 1 c
wait_json "sorted((r['src'], r['to']) for r in d['rules'])" "$prog/map.json" 50 \
  "[('F5', 'b'), ('F5 x2', 'c')]" || fail "map.json after the second rule: $(cat "$prog/map.json")"
wait_json "sorted(r['src'] for r in d['rules'])" "$prog/profiles/default/map.json" 50 "['F5', 'F5 x2']" ||
  fail "the default scheme does not hold both F5 rules: $(cat "$prog/profiles/default/map.json" 2>/dev/null)"

# Both gestures into the probe's window (200,200 to 520,440; without a
# window manager the X focus follows the pointer). The hook swallows every
# F5: b (a single press, after the double-press window), then c.
wine "$probe" "$(winpath "$tmp/keys.txt")" 4 15000 </dev/null >"$tmp/probe.out" 2>&1 &
probe_pid=$!
pids+=("$probe_pid")
wait_for_line "$tmp/keys.txt" "^ready$" 300 || fail "the probe did not take the foreground"
xdotool mousemove 350 300
sleep 0.5
xdotool key F5
sleep 1.2
xdotool key --delay 60 F5 F5
wait_for_exit "$probe_pid" 200 || fail "the probe did not see four key messages: $(keys_of "$tmp/keys.txt")"
[ "$(keys_of "$tmp/keys.txt")" = $'down vk=42 sc=30 ext=0\nup vk=42 sc=30 ext=0\ndown vk=43 sc=2E ext=0\nup vk=43 sc=2E ext=0' ] ||
  fail "F5 and F5 F5 did not arrive as b then c: $(keys_of "$tmp/keys.txt")"

# The game starts: within the 3 s scan its profile is loaded and the
# engine's scheme is the game's. In the game's window F6 is z, F5 passes.
wine "$tmp/$game.exe" "$(winpath "$tmp/game-keys.txt")" 4 30000 </dev/null >"$tmp/game.out" 2>&1 &
game_pid=$!
pids+=("$game_pid")
wait_for_line "$tmp/game-keys.txt" "^ready$" 300 || fail "the game did not take the foreground"
game_up=$(date +%s%N)
wait_for_line "$prog/profiles/_active.txt" "^gra$" 80 ||
  fail "starting $game.exe did not switch the engine to the scheme \"gra\": $(cat "$prog/profiles/_active.txt")"
echo "the game's scheme after $((($(date +%s%N) - game_up) / 1000000)) ms"
# The profile's wheels are the ones loaded.
want=$(winpath "$prog/wheels/gra.json" | tr '\\' /)
for _ in $(seq 1 50); do
  [ "$(last_wheel_file)" = "$want" ] && break
  sleep 0.1
done
[ "$(last_wheel_file)" = "$want" ] || fail "the game's wheels were not loaded: '$(last_wheel_file)', expected '$want'"
xdotool mousemove 350 300
sleep 0.5
xdotool key F6
sleep 0.3
xdotool key F5
wait_for_exit "$game_pid" 200 || fail "the game did not see four key messages: $(keys_of "$tmp/game-keys.txt")"
[ "$(keys_of "$tmp/game-keys.txt")" = $'down vk=5A sc=2C ext=0\nup vk=5A sc=2C ext=0\ndown vk=74 sc=3F ext=0\nup vk=74 sc=3F ext=0' ] ||
  fail "with the game's scheme, F6 F5 did not arrive as z F5: $(keys_of "$tmp/game-keys.txt")"
# The default scheme kept its rules.
[ "$(json "sorted(r['src'] for r in d['rules'])" "$prog/profiles/default/map.json")" = "['F5', 'F5 x2']" ] ||
  fail "the default scheme lost its rules: $(cat "$prog/profiles/default/map.json")"
if [ -n "$shots" ]; then
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
  import -window "$window" "$shots/wine-start-game.png" || fail "no screenshot of the window"
fi

wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1 || fail "taskkill found no velmor.exe"
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
rc=$?
[ "$rc" = 0 ] || fail "velmor.exe ended with $rc"
echo "start page under Wine: $(($(date +%s) - started)) s"
echo "PASS"
