#!/usr/bin/env bash
# Sign-in and the wheel generator of the Windows program under Wine, by
# keys only (Wine has no accessibility bus; the Linux test finds the same
# controls by name, here the Tab order is followed):
#
#   auth.json names a local account service (tests/support/file_server.py
#   on 127.0.0.1): velmor.exe shows the sign-in window first; the e-mail and
#   the password typed and Enter sign in, and the main window comes. The
#   session is stored for the Windows user (CryptProtectData) under
#   HKCU\Software\Velmor\Auth, never as the token itself. In the wheel
#   editor, "Generuj (AI)…" opens the generator: a pasted key list goes to
#   the local generator service with the token, and the reply lands in
#   generated_config.json, opened in the editor; then the same dialog
#   offline, with no request. velmor.exe ends with 0 on a close request.
#
#   scripts/e2e-wine-generator.sh PROGRAM_DIR FILE_SERVER_PY [SCREENSHOT_DIR]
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
e2e_scratch velmor-wine-generator
e2e_logs="velmor.out quit.out server.log posts.json"
if [ -z "${WINEPREFIX:-}" ]; then
  . "$here/wine-env.sh"
  trap 'velmor_wine_down; e2e_cleanup' EXIT
  velmor_wine_up "$(dirname "$src")" || fail "no Wine environment"
fi
[ -n "${DISPLAY:-}" ] || fail "no Wine environment (scripts/wine-env.sh)"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/deps.sh test installs it)"
unset WINEPATH WINEQT_PLUGIN_PATH
[ -n "$shots" ] && mkdir -p "$shots"
started=$(date +%s)

prog=$tmp/Velmor
cp -r "$src" "$prog"
cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false, "language": "pl"}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [{"name": "Alfa", "key": "a"}]}]}
EOF
python3 - "$tmp/routes.json" <<'EOF'
import json, sys
config = {"wheels": [{"name": "Walka", "actions": [
    {"name": "Skok", "voice": "skok", "key": "space"},
    {"name": "Przeładuj", "voice": "przeładuj", "key": "r"}]}]}
routes = {
  "POST /auth/v1/token?grant_type=password": {"json": {
      "access_token": "token-1", "refresh_token": "refresh-1",
      "user": {"email": "gracz@example.org"}}},
  "POST /generate": {"json": {"result": json.dumps(config, ensure_ascii=False), "remaining": 2}},
}
json.dump(routes, open(sys.argv[1], "w"), ensure_ascii=False)
EOF
python3 "$server_py" --routes "$tmp/routes.json" --port-file "$tmp/port" --idle 200 --limit 230 \
  --log "$tmp/server.log" >/dev/null 2>&1 &
pids+=($!)
wait_for_line "$tmp/port" "^[0-9]" 100 || fail "the file server did not start"
base="http://127.0.0.1:$(head -n1 "$tmp/port")"
echo "{\"enabled\": true, \"url\": \"$base\", \"anonKey\": \"public-key\"}" >"$prog/auth.json"
echo "{\"generatorServer\": \"$base\"}" >"$prog/services.json"
json() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print($1)" "$2" 2>/dev/null; }
fetch() { python3 -c "import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())" "$1"; }
# The first shown window titled $1 (a regular expression).
window_named() {
  local w
  for _ in $(seq 1 "${2:-200}"); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits until window $1 is gone.
window_gone() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
type_lines() {
  local line first=1
  for line in "$@"; do
    [ -n "$first" ] || xdotool key Return
    first=
    xdotool type --delay 40 "$line"
  done
}
# Answers the message box titled $1 with Enter; Wine may take a moment to
# hand a new box the keyboard.
answer() {
  local box
  box=$(window_named "$1" 300) || fail "no message box \"$1\""
  [ -n "$shots" ] && import -window "$box" "$shots/$2.png"
  for _ in $(seq 1 4); do
    xdotool windowfocus --sync "$box" 2>/dev/null
    sleep 0.6
    xdotool key --window "$box" Return
    window_gone "$box" "$1" && return 0
  done
  fail "the box \"$1\" did not close on Enter"
}

wine reg add 'HKCU\Software\Velmor\UI' /v lang /t REG_SZ /d pl /f </dev/null >/dev/null 2>&1 ||
  fail "cannot set the interface language"
wine reg delete 'HKCU\Software\Velmor\Auth' /f </dev/null >/dev/null 2>&1
wine "$prog/velmor.exe" --edit "$(winpath "$prog/default.json")" </dev/null >"$tmp/velmor.out" 2>&1 &
velmor_pid=$!
pids+=("$velmor_pid")

# The sign-in window first, its focus in the e-mail field.
login=$(window_named '^Velmor — logowanie$' 600) || fail "no sign-in window within 60 s"
[ -z "$(main_windows)" ] || fail "the main window is shown before the sign-in"
sleep 1
xdotool windowfocus --sync "$login" 2>/dev/null
sleep 0.5
xdotool type --delay 40 "gracz@example.org"
xdotool key Tab
xdotool type --delay 40 "123456"
[ -n "$shots" ] && import -window "$login" "$shots/wine-login.png"
xdotool key Return
window=
for _ in $(seq 1 300); do
  window=$(main_window) && break
  kill -0 "$velmor_pid" 2>/dev/null || fail "velmor.exe ended at the sign-in"
  sleep 0.1
done
[ -n "$window" ] || fail "no main window after the sign-in"
fetch "$base/__posts" >"$tmp/posts.json"
[ "$(json "[(p['path'], json.loads(p['body'])['email'], p['headers'].get('apikey')) for p in d]" "$tmp/posts.json")" = \
  "[('/auth/v1/token?grant_type=password', 'gracz@example.org', 'public-key')]" ] ||
  fail "the sign-in request: $(cat "$tmp/posts.json")"
stored=$(wine reg query 'HKCU\Software\Velmor\Auth' /v session 2>/dev/null | tr -d '\r' |
  sed -n 's/.*REG_SZ[[:space:]]*//p')
[ -n "$stored" ] || fail "no stored session under HKCU\\Software\\Velmor\\Auth"
echo "$stored" | base64 -d 2>/dev/null | grep -a -q "refresh-1" && fail "the stored session holds the token in plain text"
xdotool windowsize "$window" 1150 760
sleep 1

# "Generuj (AI)…" is the fifth button of the editor's top row, where --edit
# leaves the focus ("Nowy").
generate() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
  xdotool key --delay 80 Tab Tab Tab Tab space
}
# The dialog's focus starts on its first choice; Down twice checks
# "Wklejony tekst", Tab enters its text.
paste_list() {
  local dialog
  dialog=$(window_named '^Generuj konfigurację kół \(AI\)$') || fail "the generator did not open"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  sleep 0.6
  xdotool key --delay 80 Down Down Tab
  type_lines "$@"
  [ -n "$shots" ] && import -window "$dialog" "$shots/wine-generator.png"
}

generate
paste_list "Skok = Spacja" "Przeładuj = R" "Celowanie = Prawy przycisk myszy"
xdotool key --delay 80 Tab space  # "Generuj"
answer '^Generator konfiguracji$' wine-generator-online-done
[ "$(json "[a['name'] for w in d['wheels'] for a in w['actions']]" "$prog/generated_config.json")" = \
  "['Skok', 'Przeładuj']" ] || fail "generated_config.json: $(cat "$prog/generated_config.json" 2>&1)"
fetch "$base/__posts" >"$tmp/posts.json"
[ "$(json "[(p['path'], json.loads(p['body'])['lang'], p['headers'].get('authorization')) for p in d]" "$tmp/posts.json")" = \
  "[('/generate', 'pl', 'Bearer token-1')]" ] || fail "the generate request: $(cat "$tmp/posts.json")"

# Offline, after giving up the unsaved result (the question's default is
# "Tak"); the focus is back on "Generuj (AI)…".
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.3
xdotool key space
answer '^Edytor kół$' wine-generator-unsaved
paste_list "Mapa = M" "Ekwipunek = I" "Latarka = F" "Bieg = Shift"
xdotool key --delay 80 Tab Tab space  # "Generuj offline"
answer '^Generator konfiguracji$' wine-generator-offline-done
[ "$(json "sorted(a['name'] for w in d['wheels'] for a in w['actions'])" "$prog/generated_config.json")" = \
  "['Bieg', 'Ekwipunek', 'Latarka', 'Mapa']" ] || fail "the offline result: $(cat "$prog/generated_config.json" 2>&1)"
[ "$(fetch "$base/__posts")" = "[]" ] || fail "the offline generator sent a request"
[ -n "$shots" ] && import -window "$window" "$shots/wine-generator-editor.png"

wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1 || fail "taskkill found no velmor.exe"
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
rc=$?
[ "$rc" = 0 ] || fail "velmor.exe ended with $rc"
echo "sign-in and generator under Wine: $(($(date +%s) - started)) s"
echo "PASS"
