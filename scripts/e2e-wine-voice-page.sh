#!/usr/bin/env bash
# The voice page of the Windows program under Wine, end to end by keys
# only (Wine has no accessibility bus; the Linux test finds the same
# controls by name, here the Tab order is followed):
#
#   Ctrl+Tab reaches "Komendy głosowe"; Tab reaches the speech model's
#   download button. The model is fetched over HTTP from a local file
#   server (services.json names it), its entries are checked and it is
#   handed to PowerShell's Expand-Archive aimed at a staging folder. Wine's
#   PowerShell is a stub, so the unpacking fails: a warning is shown, no
#   model appears, and neither the zip nor the staging folder is left
#   behind. An archive with an entry that leaves its folder is refused
#   before anything runs: nothing lands outside the program folder. The
#   shipped voice command is merged at start, and a voice command added by
#   keys reaches voice.json.
#
#   scripts/e2e-wine-voice-page.sh PROGRAM_DIR FILE_SERVER_PY [SCREENSHOT_DIR]
#
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh); without WINEPREFIX set it brings one up for the build
# folder that holds PROGRAM_DIR.
set -u
src=$(cd "$1" && pwd)
server_py=$2
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
e2e_scratch velmor-wine-voice
e2e_logs="velmor.out quit.out server.log"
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
{"voiceEnabled": false, "language": "pl"}
EOF
# The user's voice.json is empty; the shipped command joins it at start.
echo '{"actions": []}' >"$prog/voice.json"
cat >"$tmp/routes.json" <<'EOF'
{"/models/pl.zip": {"zip": [{"name": "vosk-model-small-pl-0.22/README", "text": "e2e"}]}}
EOF
cat >"$tmp/evil.json" <<'EOF'
{"/models/pl.zip": {"zip": [{"name": "vosk-model-small-pl-0.22/README", "text": "e2e"},
                            {"name": "../evil.txt", "text": "outside"}]}}
EOF
python3 "$server_py" --routes "$tmp/evil.json" --port-file "$tmp/port" --idle 200 --limit 230 \
  --log "$tmp/server.log" >/dev/null 2>&1 &
pids+=($!)
wait_for_line "$tmp/port" "^[0-9]" 100 || fail "the file server did not start"
port=$(head -n1 "$tmp/port")
echo "{\"fileServer\": \"http://127.0.0.1:$port\"}" >"$prog/services.json"
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2" 2>/dev/null; }
tabs() { xdotool key --delay 80 $(printf "$1 %.0s" $(seq 1 "$2")); }
# A message box or question over the main window: a window titled Velmor
# that is neither the main window, the engine's hidden one nor the
# download's progress window (about 210 × 100; Enter there would cancel).
box() {
  local w
  for _ in $(seq 1 "${1:-100}"); do
    for w in $(xdotool search --onlyvisible --name '^Velmor$' 2>/dev/null); do
      [ "$w" = "$window" ] && continue
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
      [ "$WIDTH" -ge 240 ] && [ "$HEIGHT" -ge 80 ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
box_gone() {
  for _ in $(seq 1 100); do
    box 1 >/dev/null || return 0
  done
  return 1
}
leftovers() { ls -A "$prog" | grep -e '^voice-model-' -e '^\.unpack-' -e '^vosk-model-'; }

wine reg add 'HKCU\Software\Velmor\UI' /v lang /t REG_SZ /d pl /f </dev/null >/dev/null 2>&1 ||
  fail "cannot set the interface language"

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
xdotool windowsize "$window" 1000 860
sleep 2
xdotool windowfocus --sync "$window" 2>/dev/null

# Start, then "Komendy głosowe"; from the tab bar: the page, the four check
# boxes' first three, the bubble's place, the slider, diagnostics, then the
# download button.
xdotool key --delay 150 ctrl+Tab
sleep 0.5
tabs Tab 8
[ -n "$shots" ] && import -window "$window" "$shots/wine-voice-page.png"
# Answers the box $1 with Enter (the question's default is "Tak", the
# warning's "OK") until it is gone; Wine may take a moment to hand a new
# box the keyboard.
answer() {
  for _ in $(seq 1 4); do
    xdotool windowfocus --sync "$1" 2>/dev/null
    sleep 0.6
    # Once only, then a long wait: a second Enter would reach the progress
    # window that follows the question, and cancel the download.
    xdotool key --window "$1" Return
    for _ in $(seq 1 40); do
      xdotool search --onlyvisible --name '^Velmor$' 2>/dev/null | grep -qx "$1" || return 0
      sleep 0.1
    done
  done
  return 1
}
# Presses the focused download button, says yes, and waits for download
# number $1 to end in a warning (its zip deleted by then); a screenshot of
# the warning goes to SCREENSHOT_DIR as wine-voice-$2.png.
download() {
  local question warning
  xdotool key space
  question=$(box) || fail "the download button asked nothing (focus not on it?)"
  answer "$question" || fail "Enter did not answer the download question"
  warning=
  for _ in $(seq 1 300); do
    if [ "$(grep -c "GET /models/pl.zip" "$tmp/server.log" 2>/dev/null)" = "$1" ] &&
      [ ! -e "$prog/voice-model-pl.zip" ]; then
      warning=$(box 3) && break
    fi
    sleep 0.1
  done
  [ -n "$warning" ] || { [ -n "$shots" ] && import -window root "$shots/wine-voice-$2-stuck.png"; }
  [ -n "$warning" ] || fail "download $1 ended in no warning: $(cat "$tmp/server.log" 2>/dev/null); $(ls -A "$prog")"
  [ "$warning" != "$question" ] || fail "download $1: the question is still open"
  [ -n "$shots" ] && import -window "$warning" "$shots/wine-voice-$2.png"
  answer "$warning" || fail "the warning did not close on Enter"
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}

# An archive with an entry that would leave its folder: refused.
download 1 refused
[ -e "$tmp/evil.txt" ] && fail "an entry landed outside the program folder"
[ -z "$(leftovers)" ] || fail "the refused download left: $(leftovers)"

# A sound archive: PowerShell (a stub under Wine) fails; nothing is left.
curl -s -X POST --data-binary @"$tmp/routes.json" "http://127.0.0.1:$port/__routes" >/dev/null ||
  python3 -c "import sys,urllib.request; urllib.request.urlopen(urllib.request.Request(sys.argv[1], data=open(sys.argv[2],'rb').read(), method='POST'))" \
    "http://127.0.0.1:$port/__routes" "$tmp/routes.json" || fail "cannot change the server's routes"
download 2 unpacked
[ -z "$(leftovers)" ] || fail "the failed unpacking left: $(leftovers)"

# A voice command by keys: Shift+Tab from the download button back to the
# top is long; the phrase field follows the list (two Tabs from the button).
tabs Tab 2
xdotool type --delay 60 "skok"
tabs Tab 4
xdotool type --delay 60 "space"
xdotool key Tab space
for _ in $(seq 1 50); do
  [ "$(json "[a.get('voice') for a in d['actions']]" "$prog/voice.json")" = "['przełącz okno', 'skok']" ] && break
  sleep 0.1
done
[ "$(json "[(a.get('voice'), [s.get('key') for s in a.get('steps', [])]) for a in d['actions']]" "$prog/voice.json")" = \
  "[('przełącz okno', ['alt', 'tab', 'alt']), ('skok', ['space'])]" ] ||
  fail "voice.json after the command was added by keys: $(cat "$prog/voice.json")"

wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1 || fail "taskkill found no velmor.exe"
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
rc=$?
[ "$rc" = 0 ] || fail "velmor.exe ended with $rc"
echo "voice page under Wine: $(($(date +%s) - started)) s"
echo "PASS"
