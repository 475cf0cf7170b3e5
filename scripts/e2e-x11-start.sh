#!/usr/bin/env bash
# The Start page end to end on X11, driven as a keyboard and screen reader
# user drives it: controls are found through the accessibility tree
# (AT-SPI, on a private session bus) and worked with keys only.
#
#   On the mapping map, F5 is reached by keys and its rule dialog maps it to
#   b; F5 typed through XTest then reaches a probe window as b. A second
#   rule for a double press of F5 maps it to c, and both gestures arrive.
#   A game profile whose "exeName" names a program is switched to when that
#   program starts: the engine's scheme (its rules) and the page's wheels
#   change within the scan interval. Screenshots go to SCREENSHOT_DIR.
#
#   scripts/e2e-x11-start.sh VELMOR VELMOR_KEY_PROBE ATSPI_DRIVE_PY SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
probe=$2
drive_py=$3
shots=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-start: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_A11Y_INNER:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/deps.sh test installs dbus)"
  exec env VELMOR_A11Y_INNER=1 dbus-run-session -- "$0" "$@"
fi
e2e_scratch velmor-start
e2e_logs="velmor.log bus.log keys.txt probe.out focused.txt"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"
for t in xdotool import python3; do
  command -v $t >/dev/null || fail "$t is missing (scripts/deps.sh test installs it)"
done
mkdir -p "$shots"

velmor_program_dir "$velmor_src"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
drive() { /usr/bin/python3 "$drive_py" "$@"; }
# Focuses a control found by role and name (in the window whose name
# begins with $VELMOR_ATSPI_WINDOW, when set), then presses keys.
press() {
  drive focus "$1" "$2" || fail "cannot focus $1 \"$2\""
  shift 2
  [ $# -gt 0 ] && xdotool key --clearmodifiers "$@"
  return 0
}
type_into() {
  drive focus "$1" "$2" || fail "cannot focus $1 \"$2\""
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$3"
}
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2"; }

cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [{"name": "Alfa", "key": "a"}]}]}
EOF
# The game's profile: its scheme maps F6 to z, its wheels are its own.
# (Not to x: that is the default toggle key, and the engine's own x would
# show the wheel.)
mkdir -p "$prog/profiles/gra" "$prog/wheels" "$prog/gameprofiles"
cat >"$prog/profiles/gra/map.json" <<'EOF'
{"rules": [{"src": "f6", "to": "z"}]}
EOF
echo '{"rules": []}' >"$prog/profiles/gra/devmap.json"
cat >"$prog/wheels/gra.json" <<'EOF'
{"wheels": [{"name": "Koło gry", "actions": [{"name": "Skok", "key": "space"}]}]}
EOF
cat >"$prog/gameprofiles/Gra.json" <<EOF
{"exeName": "velmor-fake-game", "exePath": "", "scheme": "gra", "wheel": "$prog/wheels/gra.json"}
EOF

"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
"$prog/velmor" >"$tmp/velmor.log" 2>&1 &
velmor=$!
pids+=("$velmor")
window=
for _ in $(seq 1 300); do
  window=$(main_window) && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
xdotool windowsize "$window" 1250 860
xdotool windowfocus --sync "$window" 2>/dev/null
drive wait label "Wczytany: default" || fail "the profile \"default\" is not loaded at start"

# Reaches F5 on the map by keys: the keyboard's group is the third (after
# the mouse and the pad), F5 its sixth key.
map_to_f5() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  press "*" "Mapa mapowania" Home Next Next Right Right Right Right Right
  drive focused >"$tmp/focused.txt"
  grep -q "^push button: F5 — " "$tmp/focused.txt" || fail "the keys did not reach F5 on the map"
}
# Fills the open rule dialog: gesture (Down presses on "Gest"), one
# "mapowanie" step to $2, "Zapisz".
fill_rule_dialog() {
  local dialog=
  for _ in $(seq 1 50); do
    dialog=$(xdotool search --onlyvisible --name "^Mapowanie: " 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "Enter on F5 opened no rule dialog"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  export VELMOR_ATSPI_WINDOW="Mapowanie: "
  # List boxes take no focus through the tree: they are reached with
  # Shift+Tab from the text field after them (the kind list), and before
  # that (the gesture list).
  press text "Klawisz lub przycisk" shift+Tab
  drive focused | grep -qx "combo box: klik" || fail "Shift+Tab did not reach the kind list: $(drive focused)"
  xdotool key --clearmodifiers End
  if [ "$1" -gt 0 ]; then
    local found=
    for _ in $(seq 1 8); do
      xdotool key --clearmodifiers shift+Tab
      drive focused | grep -qx "combo box: pojedyncze naciśnięcie" && { found=1; break; }
    done
    [ -n "$found" ] || fail "Shift+Tab did not reach the gesture list"
    local downs=$1
    while [ "$downs" -gt 0 ]; do
      xdotool key --clearmodifiers Down
      downs=$((downs - 1))
    done
  fi
  type_into text "Cel mapowania" "$2"
  press "push button" "Dodaj krok" space
  drive wait "list item" "mapowanie → $2" >/dev/null 2>&1 ||
    drive wait "list item" "mapowanie:  $2" >/dev/null 2>&1 || true
  [ -n "${3:-}" ] && import -window "$dialog" "$3"
  press "push button" "Zapisz" space
  unset VELMOR_ATSPI_WINDOW
  drive gone "push button" "Dodaj krok" || fail "the rule dialog did not close on \"Zapisz\""
}

map_to_f5
xdotool key --clearmodifiers Return
fill_rule_dialog 0 b "$shots/start-rule-dialog.png"
[ "$(json "[(r['src'], r['to']) for r in d['rules']]" "$prog/map.json")" = "[('F5', 'b')]" ] ||
  fail "map.json: $(cat "$prog/map.json")"
drive wait "push button" "F5 — mapowanie: Wszystkie klawiatury:F5 → b" ||
  fail "the map does not name F5's rule"
import -window "$window" "$shots/start-e2e.png" || fail "no screenshot"

# A double press of F5: c.
map_to_f5
xdotool key --clearmodifiers Return
fill_rule_dialog 1 c
[ "$(json "sorted((r['src'], r['to']) for r in d['rules'])" "$prog/map.json")" = \
  "[('F5', 'b'), ('F5 x2', 'c')]" ] || fail "map.json: $(cat "$prog/map.json")"

# Both gestures through XTest into a probe window. X cannot hold back the
# release of a swallowed press, so F5's releases may show; the rest is b
# (a single press, after the double-press window) then c.
"$probe" "$tmp/keys.txt" 100 4000 >"$tmp/probe.out" &
probe_pid=$!
pids+=("$probe_pid")
wait_for_line "$tmp/probe.out" "^ready$" 200 || fail "probe not ready"
xdotool key F5
sleep 1.2
xdotool key --delay 60 F5 F5
wait "$probe_pid"
keys=$(grep -v 'keysym=F5' "$tmp/keys.txt")
grep -qx "down keysym=F5" "$tmp/keys.txt" && fail "a press of F5 reached the window"
[ "$keys" = $'down keysym=b\nup keysym=b\ndown keysym=c\nup keysym=c' ] ||
  fail "the gestures did not arrive as b then c: $keys"

# The game starts: its profile, scheme and wheels follow within the 3 s
# scan interval (a copy of sleep, so the process's executable has the
# profile's name).
xdotool windowfocus --sync "$window" 2>/dev/null
drive wait label "default · reguł: 2" || fail "the status does not show the default scheme's two rules"
cp "$(command -v sleep)" "$tmp/velmor-fake-game"
"$tmp/velmor-fake-game" 60 &
pids+=($!)
drive wait label "Wczytany: Gra" || fail "starting the game did not switch to its profile"
drive wait label "gra · reguł: 1" || fail "the game's scheme is not the engine's"
drive wait "*" "Koło gry" || fail "the game's wheels are not on the page"
import -window "$window" "$shots/start-e2e-game.png" || fail "no screenshot"
# The engine maps by the game's scheme now: F6 is z, F5 passes.
"$probe" "$tmp/keys.txt" 100 3000 >"$tmp/probe.out" &
probe_pid=$!
pids+=("$probe_pid")
wait_for_line "$tmp/probe.out" "^ready$" 200 || fail "probe not ready"
xdotool key F6
sleep 0.3
xdotool key F5
wait "$probe_pid"
[ "$(grep -v 'keysym=F6' "$tmp/keys.txt")" = $'down keysym=z\nup keysym=z\ndown keysym=F5\nup keysym=F5' ] ||
  fail "with the game's scheme: $(cat "$tmp/keys.txt")"
# The map scheme of "default" still holds both F5 rules.
[ "$(json "sorted(r['src'] for r in d['rules'])" "$prog/profiles/default/map.json")" = "['F5', 'F5 x2']" ] ||
  fail "the default scheme lost its rules: $(cat "$prog/profiles/default/map.json")"

kill -TERM "$velmor"
wait_for_exit "$velmor" 200 || fail "velmor did not end"
echo "start page e2e: ok; screenshots in $shots"
