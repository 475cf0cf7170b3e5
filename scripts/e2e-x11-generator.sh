#!/usr/bin/env bash
# Sign-in and the wheel generator end to end on X11, by keys and the
# accessibility tree (AT-SPI, on a private session bus):
#
#   auth.json switches the account service on and names a local service
#   (tests/support/file_server.py on 127.0.0.1): the start shows the
#   sign-in window instead of the main window. A password of five letters is
#   refused there without a request; the e-mail and a good password typed,
#   Enter signs in and the main window appears. In the wheel editor,
#   "Generuj (AI)…" opens the generator: a pasted key list goes to the
#   generator service with the session's token and the interface language,
#   its reply is opened in the editor, unsaved, and "Gotowe!" is said. The
#   same dialog then builds wheels from a key list offline: no request, the
#   editor shows the result. Started again, Velmor restores the stored
#   session (a keyring of the test's own) with no sign-in window. Signing
#   out on the Settings page asks, tells the service and ends the program;
#   the next start asks for a sign-in again, and closing that window ends
#   it with 0 and no main window.
#
#   scripts/e2e-x11-generator.sh VELMOR ATSPI_DRIVE_PY FILE_SERVER_PY SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
drive_py=$2
server_py=$3
shots=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-generator: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_A11Y_INNER:-}" ]; then
  # A session bus of its own with a keyring of its own: the session is
  # stored there, never in the user's keyring.
  for t in dbus-run-session gnome-keyring-daemon; do
    command -v $t >/dev/null || fail "$t is missing (scripts/deps.sh test installs it)"
  done
  exec env VELMOR_A11Y_INNER=1 "$here/keyring-session.sh" "$0" "$@"
fi
e2e_scratch velmor-generator
e2e_logs="velmor.log velmor2.log velmor3.log bus.log server.log posts.json"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"
for t in xdotool import python3; do
  command -v $t >/dev/null || fail "$t is missing (scripts/deps.sh test installs it)"
done
mkdir -p "$shots"

velmor_program_dir "$velmor_src"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
drive() { /usr/bin/python3 "$drive_py" "$@"; }
# Types lines into the focused multi-line field, Return between them.
type_lines() {
  local line first=1
  for line in "$@"; do
    [ -n "$first" ] || xdotool key --clearmodifiers Return
    first=
    xdotool type --delay 10 "$line"
  done
}
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2"; }
# What the local service answers at $1 (its request record).
fetch() { python3 -c "import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())" "$1"; }
# Focuses a control of window $1 found by role and name, then presses keys.
press_in() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>/dev/null
  drive focus "$1" "$2" || fail "cannot focus $1 \"$2\""
  shift 2
  [ $# -gt 0 ] && xdotool key --clearmodifiers "$@"
  return 0
}
# The first shown window titled $1 (a regular expression).
window_named() {
  local w
  for _ in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false, "language": "pl"}
EOF
printf '[General]\nlang=pl\n' >"$XDG_CONFIG_HOME/Velmor/UI.conf"
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [{"name": "Alfa", "key": "a"}]}]}
EOF
# The service: a password sign-in, and a generation whose result comes in
# a fence with prose around it, as language models answer.
python3 - "$tmp/routes.json" <<'EOF'
import json, sys
config = {"wheels": [{"name": "Walka", "actions": [
    {"name": "Skok", "voice": "skok", "key": "space"},
    {"name": "Przeładuj", "voice": "przeładuj", "key": "r"}]}]}
routes = {
  "POST /auth/v1/token?grant_type=password": {"json": {
      "access_token": "token-1", "refresh_token": "refresh-1",
      "user": {"email": "gracz@example.org"}}},
  "POST /auth/v1/token?grant_type=refresh_token": {"json": {
      "access_token": "token-2", "refresh_token": "refresh-2",
      "user": {"email": "gracz@example.org"}}},
  "POST /auth/v1/logout": {"status": 204, "text": ""},
  "POST /generate": {"json": {
      "result": "Oto koła:\n```json\n" + json.dumps(config, ensure_ascii=False) + "\n```",
      "remaining": 4}},
}
json.dump(routes, open(sys.argv[1], "w"), ensure_ascii=False)
EOF
python3 "$server_py" --routes "$tmp/routes.json" --port-file "$tmp/port" --idle 200 --limit 280 \
  --log "$tmp/server.log" >/dev/null 2>&1 &
pids+=($!)
wait_for_line "$tmp/port" "^[0-9]" 100 || fail "the file server did not start"
base="http://127.0.0.1:$(head -n1 "$tmp/port")"
echo "{\"enabled\": true, \"url\": \"$base/\", \"anonKey\": \"public-key\"}" >"$prog/auth.json"
echo "{\"generatorServer\": \"$base\"}" >"$prog/services.json"

"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
(cd "$tmp" && exec "$prog/velmor" --edit "$prog/default.json") >"$tmp/velmor.log" 2>&1 &
velmor=$!
pids+=("$velmor")

# No stored session: the sign-in window, and no main window behind it.
login=$(window_named '^Velmor — logowanie$') || fail "the sign-in window did not appear"
[ -z "$(main_windows)" ] || fail "the main window is shown before the sign-in"
press_in "$login" text "Adres e-mail"
xdotool type --delay 30 "gracz@example.org"
press_in "$login" "password text" "Hasło"
xdotool type --delay 30 "12345"
xdotool key --clearmodifiers Return
drive wait label "Hasło musi mieć co najmniej 6 znaków." || fail "a five-letter password was not refused"
grep -q "POST /auth" "$tmp/server.log" 2>/dev/null && fail "a refused password reached the service"
press_in "$login" "password text" "Hasło" ctrl+a
xdotool type --delay 30 "123456"
xdotool key --clearmodifiers Return
window=
for _ in $(seq 1 300); do
  window=$(main_window) && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear after the sign-in: $(cat "$tmp/velmor.log")"
fetch "$base/__posts" >"$tmp/posts.json"
[ "$(json "[(p['path'], json.loads(p['body']), p['headers'].get('apikey')) for p in d]" "$tmp/posts.json")" = \
  "[('/auth/v1/token?grant_type=password', {'email': 'gracz@example.org', 'password': '123456'}, 'public-key')]" ] ||
  fail "the sign-in request: $(cat "$tmp/posts.json")"
xdotool windowsize "$window" 1150 760
drive wait label "$prog/default.json" || fail "the editor is not open on default.json"

# Online: a pasted key list, sent with the token and the language.
press_in "$window" "push button" "Generuj (AI)…" space
dialog=$(window_named '^Generuj konfigurację kół \(AI\)$') || fail "the generator did not open"
press_in "$dialog" "radio button" "Wklejony tekst" space
press_in "$dialog" text "Wklejony tekst"
type_lines "Skok = Spacja" "Przeładuj = R" "Celowanie = Prawy przycisk myszy"
press_in "$dialog" "push button" "Generuj" space
drive wait "push button" "OK" || fail "no message after generating: $(drive names label)"
drive names label | grep "^Gotowe! Przejrzyj koła i zapisz, jeśli pasują." >/dev/null || fail "no \"Gotowe!\": $(drive names label)"
import -window root "$shots/generator-online-done.png" 2>/dev/null
xdotool key --clearmodifiers Return
drive wait label "$prog/generated_config.json *" || fail "the editor does not show the generated file, unsaved"
drive wait "*" "Przeładuj" || fail "the generated field is not in the tree"
[ "$(json "[a['name'] for w in d['wheels'] for a in w['actions']]" "$prog/generated_config.json")" = \
  "['Skok', 'Przeładuj']" ] || fail "generated_config.json: $(cat "$prog/generated_config.json")"
fetch "$base/__posts" >"$tmp/posts.json"
[ "$(json "[(p['path'], json.loads(p['body'])['lang'], p['headers'].get('authorization')) for p in d]" "$tmp/posts.json")" = \
  "[('/generate', 'pl', 'Bearer token-1')]" ] || fail "the generate request: $(cat "$tmp/posts.json")"
json "json.loads(d[0]['body'])['text']" "$tmp/posts.json" | grep "^Przeładuj = R$" >/dev/null ||
  fail "the key list did not reach the service: $(cat "$tmp/posts.json")"

# Offline: the unsaved result is given up on purpose, then a key list
# becomes wheels with no request at all.
press_in "$window" "push button" "Generuj (AI)…" space
drive wait "push button" "Tak" || fail "the unsaved changes were not asked about"
xdotool key --clearmodifiers Return
dialog=$(window_named '^Generuj konfigurację kół \(AI\)$') || fail "the generator did not open again"
press_in "$dialog" "radio button" "Wklejony tekst" space
press_in "$dialog" text "Wklejony tekst"
type_lines "Mapa = M" "Ekwipunek = I" "Latarka = F" "Bieg = Shift"
press_in "$dialog" "push button" "Generuj offline" space
drive wait "push button" "OK" || fail "no message after the offline generator: $(drive names label)"
import -window root "$shots/generator-offline-done.png" 2>/dev/null
xdotool key --clearmodifiers Return
drive wait "*" "Latarka" || fail "the offline field is not in the tree"
drive wait label "$prog/generated_config.json *" || fail "the editor does not show the offline result, unsaved"
[ "$(json "sorted(a['name'] for w in d['wheels'] for a in w['actions'])" "$prog/generated_config.json")" = \
  "['Bieg', 'Ekwipunek', 'Latarka', 'Mapa']" ] || fail "the offline result: $(cat "$prog/generated_config.json")"
[ "$(fetch "$base/__posts")" = "[]" ] || fail "the offline generator sent a request"
import -window "$window" "$shots/generator-editor.png" || fail "no screenshot"

# The next start: the refresh token kept in the keyring brings the session
# back; no sign-in window, the main window at once.
kill -TERM "$velmor"
wait_for_exit "$velmor" 100 || fail "velmor did not end on SIGTERM"
"$prog/velmor" >"$tmp/velmor2.log" 2>&1 &
velmor=$!
pids+=("$velmor")
window=
for _ in $(seq 1 300); do
  window=$(main_window) && break
  xdotool search --onlyvisible --name '^Velmor — logowanie$' >/dev/null 2>&1 &&
    fail "the sign-in window came again: the session was not restored"
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear on the second start"
fetch "$base/__posts" >"$tmp/posts.json"
[ "$(json "[(p['path'], json.loads(p['body'])) for p in d]" "$tmp/posts.json")" = \
  "[('/auth/v1/token?grant_type=refresh_token', {'refresh_token': 'refresh-1'})]" ] ||
  fail "the restore request: $(cat "$tmp/posts.json")"

# Signing out: the Settings page's "Konto" card, its question, and the end.
xdotool windowsize "$window" 1000 860
xdotool windowfocus --sync "$window" 2>/dev/null
reached=
for _ in $(seq 1 6); do
  xdotool key --clearmodifiers ctrl+Tab
  drive wait "push button" "Wyloguj się" >/dev/null 2>&1 && { reached=1; break; }
done
[ -n "$reached" ] || fail "Ctrl+Tab did not reach the Settings page's \"Wyloguj się\""
drive wait label "gracz@example.org" || fail "the Konto card does not show the e-mail"
press_in "$window" "push button" "Wyloguj się" space
drive wait "push button" "Tak" || fail "signing out was not asked about"
xdotool key --clearmodifiers Return
wait_for_exit "$velmor" 100 || fail "velmor did not end after signing out"
wait "$velmor"
rc=$?
[ "$rc" = 0 ] || fail "velmor ended with $rc after signing out"
fetch "$base/__posts" >"$tmp/posts.json"
[ "$(json "[(p['path'], p['headers'].get('authorization')) for p in d]" "$tmp/posts.json")" = \
  "[('/auth/v1/logout', 'Bearer token-2')]" ] || fail "the logout request: $(cat "$tmp/posts.json")"

# Signed out: the sign-in window again; closing it ends the program.
"$prog/velmor" >"$tmp/velmor3.log" 2>&1 &
velmor=$!
pids+=("$velmor")
login=$(window_named '^Velmor — logowanie$') || fail "no sign-in window after signing out"
xdotool windowfocus --sync "$login" 2>/dev/null
xdotool key --clearmodifiers Escape
wait_for_exit "$velmor" 100 || fail "closing the sign-in window did not end velmor"
wait "$velmor"
rc=$?
[ "$rc" = 0 ] || fail "velmor ended with $rc when the sign-in window was closed"
[ "$(fetch "$base/__posts")" = "[]" ] || fail "a request went out with no stored session"
echo "e2e-x11-generator: ok (screenshots in $shots)"
