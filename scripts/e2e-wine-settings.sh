#!/usr/bin/env bash
# The Settings page of the Windows program under Wine, end to end by keys
# only (Wine has no accessibility bus; the Linux test finds the same
# controls by name, here the Tab order is followed and each step is checked
# in config.json):
#
#   Ctrl+Tab reaches the page; Tab reaches "Zmień…", whose capture dialog
#   (polling XInput for pads meanwhile) stores nothing on Shift alone or
#   Escape and takes Ctrl+Shift+F7. The engine takes the new key at once:
#   it shows and hides the wheel, F9 no longer does. Read-aloud, the
#   held-keys bar's place and the launcher size are set by keys, each
#   written with the other keys kept. A screenshot of the page goes to
#   SCREENSHOT_DIR.
#
#   scripts/e2e-wine-settings.sh PROGRAM_DIR [SCREENSHOT_DIR]
#
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh); without WINEPREFIX set it brings one up for the build
# folder that holds PROGRAM_DIR.
set -u
src=$(cd "$1" && pwd)
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
e2e_scratch velmor-wine-settings
e2e_logs="velmor.out quit.out"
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
{"voiceEnabled": false, "toggleKey": "f9", "segmentColor": "#3498DB"}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [{"name": "Alfa", "key": "a"}]}]}
EOF
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2" 2>/dev/null; }
# Waits up to $3 tenths of a second for the Python expression $1 over
# config.json to print $2.
wait_config() {
  for _ in $(seq 1 "$3"); do
    [ "$(json "$1" "$prog/config.json")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
tabs() { xdotool key --delay 80 $(printf "$1 %.0s" $(seq 1 "$2")); }

# The interface in Polish, the first theme (the registry outlives runs of
# the prefix).
wine reg add 'HKCU\Software\Velmor\UI' /v lang /t REG_SZ /d pl /f </dev/null >/dev/null 2>&1 ||
  fail "cannot set the interface language"
wine reg delete 'HKCU\Software\Velmor\UI' /v theme /f </dev/null >/dev/null 2>&1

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
# The start is over once the first profile is loaded.
wait_for_line "$prog/profiles/_active.txt" "^default$" 100 ||
  fail "the engine's scheme at start is not \"default\": $(cat "$prog/profiles/_active.txt" 2>/dev/null)"
xdotool windowsize "$window" 1000 860
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5

# The capture dialog: the window titled Velmor of its fixed size, 430 × 150
# (the engine's hidden window has the same title, and so has a message box).
capture_dialog() {
  local w
  for _ in $(seq 1 "${1:-50}"); do
    for w in $(xdotool search --onlyvisible --name '^Velmor$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      [ "$WIDTH" = 430 ] && [ "$HEIGHT" = 150 ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# Waits up to 15 s for the capture dialog to go (a found window answers at
# once, so each look is followed by a pause).
capture_gone() {
  for _ in $(seq 1 150); do
    capture_dialog 1 >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Start, Komendy głosowe, Sterowanie wzrokiem, Ustawienia (the wheel
# editor's and the mapping tabs are hidden). From the tab bar: the page,
# the theme choice, then "Zmień…".
xdotool key --delay 150 ctrl+Tab ctrl+Tab ctrl+Tab
sleep 0.5
tabs Tab 3
xdotool key space
if ! dialog=$(capture_dialog); then
  [ -n "$shots" ] && import -window root "$shots/wine-settings-no-capture.png"
  fail "Space on the third stop of the Settings page opened no capture dialog"
fi
# Wine gives the modal dialog the keyboard itself once the first pad poll
# (Wine's XInput starts slowly) is over; moving the X focus onto its window
# by hand would take it away again.
sleep 3
xdotool key shift
sleep 0.5
capture_dialog 1 >/dev/null || fail "Shift alone closed the capture"
xdotool key Escape
if ! capture_gone; then
  [ -n "$shots" ] && import -window root "$shots/wine-settings-escape.png"
  fail "Escape did not close the capture"
fi
[ "$(json "d['toggleKey']" "$prog/config.json")" = f9 ] || fail "Escape stored a key: $(cat "$prog/config.json")"

# The focus is back on "Zmień…".
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
xdotool key space
dialog=$(capture_dialog) || fail "Space on \"Zmień…\" opened no capture dialog"
# Wine gives the modal dialog the keyboard itself once the first pad poll
# (Wine's XInput starts slowly) is over; moving the X focus onto its window
# by hand would take it away again.
sleep 3
# (Of the whole screen: grabbing the dialog's own window upsets Wine's
# keyboard focus.)
[ -n "$shots" ] && import -window root "$shots/wine-settings-capture.png"
xdotool key ctrl+shift+F7
capture_gone || fail "Ctrl+Shift+F7 did not close the capture"
wait_config "(d['toggleKey'], d['segmentColor'], d['voiceEnabled'])" "('ctrl+shift+f7', '#3498DB', False)" 30 ||
  fail "config.json after the capture: $(cat "$prog/config.json")"

# The engine took it at once.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 1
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
sleep 0.3
xdotool key ctrl+shift+F7
for _ in $(seq 1 50); do
  wheel_window >/dev/null || break
  sleep 0.1
done
wheel_window >/dev/null && fail "Ctrl+Shift+F7 did not hide the wheel"

# From "Zmień…": the launcher check box, its size, "takeFocus", the held
# keys' check box, the bar's place, read-aloud.
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
tabs Tab 2
xdotool key --delay 80 Up Up
wait_config "d.get('launcherSize')" 66 30 || fail "the size spin box by keys: $(cat "$prog/config.json")"
tabs Tab 3
xdotool key End
wait_config "d.get('heldKeysPos')" bottom 30 || fail "the bar's place by keys: $(cat "$prog/config.json")"
tabs Tab 1
xdotool key space
wait_config "(d.get('readAloud'), d['toggleKey'], d['segmentColor'])" "(True, 'ctrl+shift+f7', '#3498DB')" 30 ||
  fail "read-aloud by keys: $(cat "$prog/config.json")"
if [ -n "$shots" ]; then
  sleep 0.5
  import -window "$window" "$shots/wine-settings.png" || fail "no screenshot of the window"
fi

wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1 || fail "taskkill found no velmor.exe"
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
rc=$?
[ "$rc" = 0 ] || fail "velmor.exe ended with $rc"
echo "settings page under Wine: $(($(date +%s) - started)) s"
echo "PASS"
