#!/usr/bin/env bash
# The voice page end to end on X11, by keys and the accessibility tree
# (AT-SPI, on a private session bus):
#
#   Ctrl+Tab reaches "Komendy głosowe"; the status line shows the engine's
#   voice status and phrase count: "brak katalogu modelu języka". The
#   speech model is downloaded by keys from a local file server (the
#   program's services.json names it): its archive is checked, unpacked
#   into a staging folder and moved into place, the engine reloads, and the
#   status changes. A command "pełny ekran" (Ctrl+F) is added
#   by keys: it is in voice.json, the list shows it, and velmor-check
#   grammar lists its phrase. The shipped command merged at start is there
#   too. A settings check box toggled by keys lands in config.json.
#
#   scripts/e2e-x11-voice-page.sh VELMOR VELMOR_CHECK ATSPI_DRIVE_PY FAKE_VOSK_LIBRARY \
#                                 FILE_SERVER_PY SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
check=$2
drive_py=$3
fake_vosk=$4
server_py=$5
shots=$6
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
e2e_logs="velmor.log bus.log grammar.txt items.txt server.log"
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

# Voice on, through the scripted fake recogniser library; no model yet.
cat >"$prog/config.json" <<EOF
{"voiceEnabled": true, "language": "pl", "voiceDllPath": "$fake_vosk"}
EOF
printf '[General]\nlang=pl\n' >"$XDG_CONFIG_HOME/Velmor/UI.conf"
# The file server: the Polish model's archive holds the model folder with
# an empty script for the fake recogniser.
cat >"$tmp/routes.json" <<'EOF'
{"/models/pl.zip": {"zip": [{"name": "vosk-model-small-pl-0.22/fake_vosk.txt", "text": ""},
                            {"name": "vosk-model-small-pl-0.22/README", "text": "e2e"}]}}
EOF
python3 "$server_py" --routes "$tmp/routes.json" --port-file "$tmp/port" --idle 200 --limit 280 \
  --log "$tmp/server.log" >/dev/null 2>&1 &
pids+=($!)
wait_for_line "$tmp/port" "^[0-9]" 100 || fail "the file server did not start"
echo "{\"fileServer\": \"http://127.0.0.1:$(head -n1 "$tmp/port")\"}" >"$prog/services.json"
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
status() { drive names label 2>/dev/null | grep ' · fraz: [0-9]*$' | head -1; }
status | grep -q "^brak katalogu modelu języka · fraz: " || fail "the status before the download: $(status)"

# The model by keys: the button, then Enter on the question's "Tak".
press "push button" "Pobierz model mowy dla języka interfejsu (50 MB)" space
drive wait "push button" "Tak" || fail "the download was not asked about"
xdotool key --clearmodifiers Return
drive gone "push button" "Pobierz model mowy dla języka interfejsu (50 MB)" ||
  fail "the download button is still there: $(status)"
[ -f "$prog/vosk-model-small-pl-0.22/fake_vosk.txt" ] || fail "the model folder is not in the program folder"
[ -z "$(ls -A "$prog" | grep -e '^voice-model-' -e '^\.unpack-')" ] || fail "the download left files: $(ls -A "$prog")"
grep -q "GET /models/pl.zip" "$tmp/server.log" || fail "the model was not fetched from the file server"
changed=
for _ in $(seq 1 50); do
  s=$(status)
  [ -n "$s" ] && ! echo "$s" | grep -q "^brak katalogu modelu języka" && { changed=1; break; }
  sleep 0.1
done
[ -n "$changed" ] || fail "the voice status did not change after the download: $(status)"
echo "voice status after the download: $(status)"
import -window "$window" "$shots/voice-page-model.png" || fail "no screenshot"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3

# "pełny ekran" → Ctrl+F, by keys: the phrase, Ctrl, then Tab past Shift
# and Alt to the key box.
press text "Fraza komendy" ctrl+a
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
  "(False, True, 'pl', 0)" ] || fail "config.json after the check box: $(cat "$prog/config.json")"
echo "e2e-x11-voice-page: ok (screenshots in $shots)"
