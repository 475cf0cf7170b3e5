#!/usr/bin/env bash
# The voice page end to end on X11, by keys and the accessibility tree
# (AT-SPI, on a private session bus):
#
#   Ctrl+Tab reaches "Komendy głosowe"; the status line shows the engine's
#   voice status and phrase count. A command "pełny ekran" (Ctrl+F) is added
#   by keys: it is in voice.json, the list shows it, and velmor-check
#   grammar lists its phrase. The shipped command merged at start is there
#   too. A settings check box toggled by keys lands in config.json.
#
#   scripts/e2e-x11-voice-page.sh VELMOR VELMOR_CHECK ATSPI_DRIVE_PY SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
check=$2
drive_py=$3
shots=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-voice-page: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_A11Y_INNER:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/deps.sh test installs dbus)"
  exec env VELMOR_A11Y_INNER=1 dbus-run-session -- "$0" "$@"
fi
e2e_scratch velmor-voice-page
e2e_logs="velmor.log bus.log grammar.txt items.txt"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"
for t in xdotool import python3; do
  command -v $t >/dev/null || fail "$t is missing (scripts/deps.sh test installs it)"
done
mkdir -p "$shots"

velmor_program_dir "$velmor_src"
cp "$(dirname "$velmor_src")/voice-default.json" "$prog/" || fail "no voice-default.json beside velmor"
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
{"voiceEnabled": false, "language": "pl"}
EOF
# The user's own command; the shipped one joins it at start.
cat >"$prog/voice.json" <<'EOF'
{"actions": [{"name": "Skok", "voice": "skok", "key": "space"}]}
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
[ "$(json "[a['voice'] for a in d['actions']]" "$prog/voice.json")" = "['skok', 'przełącz okno']" ] ||
  fail "the shipped command was not merged at start: $(cat "$prog/voice.json")"

xdotool key --clearmodifiers ctrl+Tab
drive wait "push button" "Dodaj / zmień komendę" || fail "Ctrl+Tab did not reach the voice page"
phrases=$(drive names label | grep -o ' · fraz: [0-9]*' | head -1)
[ -n "$phrases" ] || fail "no status line with the phrase count: $(drive names label)"

# "pełny ekran" → Ctrl+F, by keys: the phrase, Ctrl, then Tab past Shift
# and Alt to the key box.
press text "Fraza komendy"
xdotool type --delay 40 "pełny ekran"
press "check box" "Ctrl" space
xdotool key --clearmodifiers Tab Tab Tab
xdotool type --delay 40 f
press "push button" "Dodaj / zmień komendę" space
found=
for _ in $(seq 1 50); do
  drive names "list item" >"$tmp/items.txt" 2>/dev/null
  grep -q "^„pełny ekran”  →  " "$tmp/items.txt" && { found=1; break; }
  sleep 0.1
done
[ -n "$found" ] || fail "the list does not show the new command: $(cat "$tmp/items.txt")"
[ "$(json "[(a['voice'], [s.get('key') for s in a.get('steps', [])]) for a in d['actions']]" "$prog/voice.json")" = \
  "[('skok', ['space']), ('przełącz okno', ['alt', 'tab', 'alt']), ('pełny ekran', ['ctrl', 'f', 'ctrl'])]" ] ||
  fail "voice.json after the command was added: $(cat "$prog/voice.json")"
"$check" grammar --dir "$prog" >"$tmp/grammar.txt" 2>&1 || fail "velmor-check grammar failed"
grep -q '"pełny ekran"' "$tmp/grammar.txt" || fail "velmor-check grammar does not list the new phrase"
import -window "$window" "$shots/voice-page-e2e.png" || fail "no screenshot"

# A settings check box by keys: all six voice keys written, the rest kept.
press "check box" "Pokazuj na ekranie rozpoznaną komendę (znika po 2 s)" space
for _ in $(seq 1 50); do
  [ "$(json "d.get('voiceToast')" "$prog/config.json")" = False ] && break
  sleep 0.1
done
[ "$(json "(d.get('voiceToast'), d.get('voiceEnabled'), d.get('language'), d.get('voiceConfidence'))" "$prog/config.json")" = \
  "(False, False, 'pl', 0)" ] || fail "config.json after the check box: $(cat "$prog/config.json")"
echo "e2e-x11-voice-page: ok (screenshots in $shots)"
