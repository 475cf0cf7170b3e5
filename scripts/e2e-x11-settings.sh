#!/usr/bin/env bash
# The Settings page end to end on X11, driven as a keyboard and screen
# reader user drives it: the page is reached with Ctrl+Tab, its controls
# are found through the accessibility tree (AT-SPI, on a private session
# bus) and worked with keys only.
#
#   "Zmień…" opens the toggle-key capture; Shift alone and Escape store
#   nothing. Ctrl+Shift+F7 is captured and written to config.json, the page
#   says so, and the engine takes it at once: Ctrl+Shift+F7 shows the wheel
#   and hides it again, while the old key F9 no longer does. A read-aloud
#   setting changed by keys lands in config.json with the other keys kept.
#   Screenshots go to SCREENSHOT_DIR.
#
#   scripts/e2e-x11-settings.sh VELMOR ATSPI_DRIVE_PY SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
drive_py=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-settings: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_A11Y_INNER:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/deps.sh test installs dbus)"
  exec env VELMOR_A11Y_INNER=1 dbus-run-session -- "$0" "$@"
fi
e2e_scratch velmor-settings
e2e_logs="velmor.log bus.log"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"
for t in xdotool import python3; do
  command -v $t >/dev/null || fail "$t is missing (scripts/deps.sh test installs it)"
done
mkdir -p "$shots"

velmor_program_dir "$velmor_src"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
drive() { /usr/bin/python3 "$drive_py" "$@"; }
press() {
  drive focus "$1" "$2" || fail "cannot focus $1 \"$2\""
  shift 2
  [ $# -gt 0 ] && xdotool key --clearmodifiers "$@"
  return 0
}
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2"; }

cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false, "toggleKey": "f9", "segmentColor": "#3498DB"}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [{"name": "Alfa", "key": "a"}]}]}
EOF

"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
"$prog/velmor" >"$tmp/velmor.log" 2>&1 &
pids+=($!)
window=
for _ in $(seq 1 300); do
  window=$(main_window) && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
xdotool windowsize "$window" 1000 860
xdotool windowfocus --sync "$window" 2>/dev/null
drive wait label "Wczytany: default" || fail "the Start page is not ready"

# Ctrl+Tab to the Settings page (the hidden tabs are stepped over).
reached=
for _ in $(seq 1 6); do
  xdotool key --clearmodifiers ctrl+Tab
  if drive wait "push button" "Zmień klawisz wywołania koła" >/dev/null 2>&1; then
    reached=1
    break
  fi
done
[ -n "$reached" ] || fail "Ctrl+Tab did not reach the Settings page"
drive wait label "Obecnie: f9" || fail "the page does not show the toggle key f9"

# The capture dialog: the window titled Velmor of its fixed size, 430 × 150
# (the engine's hidden window has the same title, and so has a message box).
capture_dialog() {
  local w
  for _ in $(seq 1 50); do
    for w in $(xdotool search --onlyvisible --name '^Velmor$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      [ "$WIDTH" = 430 ] && [ "$HEIGHT" = 150 ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
open_capture() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  press "push button" "Zmień klawisz wywołania koła" space
  dialog=$(capture_dialog) || fail "\"Zmień…\" opened no capture dialog"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.3
}

# Shift alone is no key; Escape closes without a result.
open_capture
import -window "$dialog" "$shots/settings-capture.png" || fail "no screenshot"
xdotool key shift
sleep 0.5
capture_dialog >/dev/null || fail "Shift alone closed the capture"
xdotool key Escape
drive gone "push button" "Anuluj" || fail "Escape did not close the capture"
[ "$(json "d['toggleKey']" "$prog/config.json")" = f9 ] || fail "Escape stored a key: $(cat "$prog/config.json")"

# Ctrl+Shift+F7 is taken.
open_capture
xdotool key ctrl+shift+F7
drive gone "push button" "Anuluj" || fail "Ctrl+Shift+F7 did not close the capture"
drive wait label "Obecnie: ctrl+shift+f7" || fail "the page does not show the new key"
[ "$(json "(d['toggleKey'], d['segmentColor'], d['voiceEnabled'])" "$prog/config.json")" = \
  "('ctrl+shift+f7', '#3498DB', False)" ] || fail "config.json: $(cat "$prog/config.json")"
import -window "$window" "$shots/settings-e2e.png" || fail "no screenshot"

# The engine took it: the new key shows the wheel and hides it; F9 no more.
sleep 0.5
xdotool key F9
sleep 1
wheel_window >/dev/null && fail "the old toggle key F9 still shows the wheel"
xdotool key ctrl+shift+F7
wheel=
for _ in $(seq 1 50); do
  wheel=$(wheel_window) && break
  sleep 0.1
done
[ -n "$wheel" ] || fail "Ctrl+Shift+F7 did not show the wheel"
import -window root "$shots/settings-e2e-wheel.png" || true
sleep 0.3
xdotool key ctrl+shift+F7
for _ in $(seq 1 50); do
  wheel_window >/dev/null || break
  sleep 0.1
done
wheel_window >/dev/null && fail "Ctrl+Shift+F7 did not hide the wheel"

# A check box by keys: read-aloud on, the other keys kept.
xdotool windowfocus --sync "$window" 2>/dev/null
press "check box" "Czytaj na głos element pod kursorem po zatrzymaniu na nim" space
for _ in $(seq 1 50); do
  [ "$(json "d.get('readAloud')" "$prog/config.json")" = True ] && break
  sleep 0.1
done
[ "$(json "(d.get('readAloud'), d['toggleKey'])" "$prog/config.json")" = "(True, 'ctrl+shift+f7')" ] ||
  fail "read-aloud by keys: $(cat "$prog/config.json")"
echo "e2e-x11-settings: ok (screenshots in $shots)"
