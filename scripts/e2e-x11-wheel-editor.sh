#!/usr/bin/env bash
# The wheel editor end to end on X11, driven as a keyboard and screen reader
# user drives it: controls are found and focused through the accessibility
# tree (AT-SPI, on a private session bus) and worked with keys only.
#
#   velmor --edit FILE opens the editor on FILE; a second start with
#   --edit hands another file to the running copy, and refuses a folder. A
#   wheel and a field with two steps are added and saved; velmor-check reads
#   the result with no remark. The toggle key shows the start-up wheel until
#   "Aktywuj", and the edited file's wheel after it (checked against this
#   build's drawing). A wheel without fields and one with 25 fields, which
#   the editor lets a user write, are reported by velmor-check with the
#   engine's reasons. Screenshots go to SCREENSHOT_DIR.
#
#   scripts/e2e-x11-wheel-editor.sh VELMOR VELMOR_CHECK WHEEL_IMAGE_CHECK ATSPI_DRIVE_PY \
#                                   LIST_ACCESSIBLE_PY SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
check=$2
image_check=$3
drive_py=$4
lister=$5
shots=$6
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-wheel-editor: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_A11Y_INNER:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/deps.sh test installs dbus)"
  exec env VELMOR_A11Y_INNER=1 dbus-run-session -- "$0" "$@"
fi
e2e_scratch velmor-wheel-editor
e2e_logs="velmor.log velmor2.log bus.log tree.txt check.txt wheel-check.txt"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"
for t in xdotool import python3; do
  command -v $t >/dev/null || fail "$t is missing (scripts/deps.sh test installs it)"
done
mkdir -p "$shots"

velmor_program_dir "$velmor_src"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
drive() { /usr/bin/python3 "$drive_py" "$@"; }
# Focuses a control found by role and name, then presses keys.
# Without a window manager the keyboard focus stays where a closed dialog
# left it: the main window takes it back first.
press() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  drive focus "$1" "$2" || fail "cannot focus $1 \"$2\""
  shift 2
  [ $# -gt 0 ] && xdotool key --clearmodifiers "$@"
  return 0
}
# Focuses a text field (or an editable list) and types into it, replacing
# what it held.
type_into() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  drive focus "$1" "$2" || fail "cannot focus $1 \"$2\""
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$3"
}
wait_saved() {
  drive wait label "$1" || fail "the title does not read $1 (unsaved changes?)"
}
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2"; }

# The engine starts with a wheel of its own; the toggle key is F9.
cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false, "toggleKey": "f9"}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [
  {"name": "Alfa", "key": "a"}, {"name": "Beta", "key": "b"}, {"name": "Gamma", "key": "c"}]}]}
EOF
mkdir -p "$tmp/wheels" "$tmp/work"
file=$tmp/wheels/gra.json
cat >"$file" <<'EOF'
{"wheels": [{"name": "Gra", "actions": [{"name": "Mapa", "steps": [{"key": "m", "action": "click", "value": 1}]}]}]}
EOF
cp "$file" "$tmp/wheels/inna.json"

"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
# Started from another folder with a relative name.
(cd "$tmp/wheels" && exec "$prog/velmor" --edit gra.json) >"$tmp/velmor.log" 2>&1 &
velmor=$!
pids+=("$velmor")

window=
for _ in $(seq 1 300); do
  for w in $(xdotool search --onlyvisible --pid "$velmor" --name '^Velmor$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -ge 200 ] && window=$w
  done
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
xdotool windowsize "$window" 1150 720
xdotool windowfocus --sync "$window" 2>/dev/null
drive wait label "$file" || fail "the editor is not open on $file"

# Every control of the window has a name; the editor's are there.
timeout 60 /usr/bin/python3 "$lister" --hidden-tab "Koła wyboru" --hidden-tab "Mapowanie" "Nowy" "Otwórz…" "Zapisz" "Zapisz jako…" "Generuj (AI)…" \
  "Aktywuj" "+ koło" "+ funkcja" "Usuń" "Przesuń w górę" "Przesuń w dół" "Koła i funkcje" \
  "Nazwa" "Fraza głosowa" "Kolor pola" "Rodzaj czynności" "Klawisz lub przycisk" "Dodaj krok" \
  "Zamień" "Usuń krok" "Przesuń krok w górę" "Przesuń krok w dół" "Czynności (kroki sekwencji)" \
  >"$tmp/tree.txt" 2>&1 || fail "the accessibility tree is not complete"

# A second start hands another file over and ends; a folder is refused.
(cd "$tmp" && timeout 20 "$prog/velmor" --edit wheels/inna.json) >"$tmp/velmor2.log" 2>&1 ||
  fail "the second start with --edit ended with $?"
drive wait label "$tmp/wheels/inna.json" || fail "the running copy did not open the second file"
(cd "$tmp" && timeout 20 "$prog/velmor" --edit wheels) >>"$tmp/velmor2.log" 2>&1 &&
  fail "a folder given to --edit was taken"
grep -q "no such file" "$tmp/velmor2.log" || fail "the refusal of a folder said nothing"
drive wait label "$tmp/wheels/inna.json" || fail "a refused request changed the editor"
# The sending side is not trusted either: raw requests for a folder and for
# a relative path are dropped by the running copy (opening them would fail
# with a warning box).
python3 - "$XDG_RUNTIME_DIR/velmor-show.sock" "$tmp/wheels" "wheels/gra.json" <<'EOF' || fail "no instance socket"
import socket, sys
for path in sys.argv[2:]:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(sys.argv[1])
    s.sendall(b"e" + path.encode())
    s.close()
EOF
sleep 1
xdotool search --onlyvisible --name '^Edytor kół$' >/dev/null 2>&1 &&
  fail "a raw request for a folder or a relative path was opened"
drive wait label "$tmp/wheels/inna.json" || fail "a raw request changed the editor"
(cd "$tmp/wheels" && timeout 20 "$prog/velmor" --edit "$file") >>"$tmp/velmor2.log" 2>&1 ||
  fail "the second start with an absolute path ended with $?"
drive wait label "$file" || fail "the running copy did not open $file again"
kill -0 "$velmor" 2>/dev/null || fail "velmor ended"

# A wheel, named by keys in the question box.
press "push button" "+ koło" space
for _ in $(seq 1 50); do
  dialog=$(xdotool search --onlyvisible --name '^Nowe koło$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no \"Nowe koło\" question"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "Druga"
xdotool key --clearmodifiers Return
drive wait "*" "Druga" || fail "the new wheel is not in the tree"
wait_saved "$file *"
# Saved now, the wheel has no fields: the engine drops it and says why.
press "push button" "Zapisz" space
wait_saved "$file"
"$check" --dir "$prog" "$file" >"$tmp/check.txt" 2>&1
[ $? = 1 ] || fail "velmor-check did not report the wheel without fields"
grep -q "the wheel has no fields; dropped" "$tmp/check.txt" || fail "no reason for the dropped wheel"

# A field with two steps: a click of space, then a wait (the kind list's
# "czekaj [ms]" turns the count into 1000).
press "push button" "+ funkcja" space
drive wait "*" "Nowa funkcja" || fail "no new field"
type_into text "Nazwa" "Skok"
drive wait "*" "Skok" || fail "the field's name did not reach the tree"
type_into text "Klawisz lub przycisk" "space"
press "push button" "Dodaj krok" space
drive wait "list item" "klik:  space" || fail "the click step was not added"
# The kind list comes just before the key field in the Tab order.
press text "Klawisz lub przycisk" shift+Tab
drive focused | grep -qx "combo box: klik" || fail "Shift+Tab from the key field did not reach the kind list: $(drive focused)"
xdotool key --clearmodifiers c
drive wait "combo box" "czekaj [ms]" || fail "the kind list did not choose \"czekaj [ms]\" by its letter"
press "push button" "Dodaj krok" space
drive wait "list item" "czekaj:  1000 ms" || fail "the wait step was not added"
import -window "$window" "$shots/wheel-editor-e2e.png" || fail "no screenshot"
press "push button" "Zapisz" space
wait_saved "$file"
"$check" --dir "$prog" "$file" >"$tmp/check.txt" 2>&1 || fail "velmor-check has remarks on the saved file"
[ "$(json "[w['name'] for w in d['wheels']]" "$file")" = "['Gra', 'Druga']" ] || fail "wheels: $(cat "$file")"
[ "$(json "d['wheels'][1]['actions']" "$file")" = \
  "[{'name': 'Skok', 'steps': [{'action': 'click', 'key': 'space', 'value': 1}, {'wait': 1000}]}]" ] ||
  fail "the new field is not as typed: $(cat "$file")"

# Shows the wheel, checks it against the drawing of the configuration in
# folder $1 (exit status of the check), and closes it again.
shown_wheel_is() {
  local wheel="" rc
  xdotool key F9
  for _ in $(seq 1 50); do
    wheel=$(wheel_window) && break
    sleep 0.1
  done
  [ -n "$wheel" ] || fail "the toggle key did not show the wheel"
  sleep 0.5
  import -window root "$tmp/wheel.png" || fail "no screenshot of the wheel"
  eval "$(xdotool getwindowgeometry --shell "$wheel")"
  "$image_check" "$1" "$tmp/wheel.png" "$X" "$Y" ${2:+"$2"} >"$tmp/wheel-check.txt" 2>&1
  rc=$?
  [ -n "${2:-}" ] && cp "$tmp/wheel.png" "$2/screen.png"
  xdotool key F9
  for _ in $(seq 1 50); do
    wheel_window >/dev/null || break
    sleep 0.1
  done
  wheel_window >/dev/null && fail "the toggle key did not close the wheel"
  return $rc
}
mkdir -p "$tmp/startup" "$tmp/edited"
cp "$prog/config.json" "$prog/default.json" "$tmp/startup/"
cp "$prog/config.json" "$tmp/edited/"
cp "$file" "$tmp/edited/default.json"
xdotool windowfocus --sync "$window" 2>/dev/null
shown_wheel_is "$tmp/startup" || { cat "$tmp/wheel-check.txt"; fail "before \"Aktywuj\" the wheel is not the start-up wheel"; }
shown_wheel_is "$tmp/edited" && fail "before \"Aktywuj\" the wheel is already the edited one"
press "push button" "Aktywuj" space
sleep 0.5
shown_wheel_is "$tmp/edited" "$shots/wheel-editor-e2e-activated" ||
  { cat "$tmp/wheel-check.txt"; fail "after \"Aktywuj\" the wheel is not the file's"; }

# What the editor lets a user write and the engine drops: fields past 24
# (the new wheel's field is still selected, so "+ funkcja" adds to its
# wheel), and a wheel with no fields.
press "push button" "+ funkcja"
for _ in $(seq 1 24); do xdotool key --clearmodifiers space; sleep 0.05; done
press "push button" "+ koło" space
for _ in $(seq 1 50); do
  dialog=$(xdotool search --onlyvisible --name '^Nowe koło$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no \"Nowe koło\" question"
xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "Pusta"
xdotool key --clearmodifiers Return
drive wait "*" "Pusta" || fail "the empty wheel is not in the tree"
press "push button" "Zapisz" space
wait_saved "$file"
[ "$(json "[len(w['actions']) for w in d['wheels']]" "$file")" = "[1, 25, 0]" ] ||
  fail "the saved wheels have not 1, 25 and 0 fields: $(json "[len(w['actions']) for w in d['wheels']]" "$file")"
"$check" --dir "$prog" "$file" >"$tmp/check.txt" 2>&1
[ $? = 1 ] || fail "velmor-check did not report what the engine drops"
grep -q "the wheel has 25 fields; only the first 24" "$tmp/check.txt" || fail "no reason for the cut fields"
grep -q "the wheel has no fields; dropped" "$tmp/check.txt" || fail "no reason for the empty wheel"
import -window "$window" "$shots/wheel-editor-e2e-25.png" || fail "no screenshot"
cat "$tmp/check.txt"

kill -TERM "$velmor"
wait_for_exit "$velmor" 200 || fail "velmor did not end"
echo "wheel editor e2e: ok; screenshots in $shots"
