#!/usr/bin/env bash
# The wheel editor of the Windows program under Wine, by keys only (Wine has
# no accessibility bus to find controls by; the Linux test checks every
# control is named and reached by Tab, so here the Tab order is followed):
#
#   velmor.exe --edit FILE starts with the editor open on FILE; the toggle
#   key shows the start-up wheel until "Aktywuj" (Tab from the first button
#   of the top row to the sixth, then Space), and FILE's wheel after
#   it, each checked against the Linux build's drawing. A second start with
#   --edit hands another file to the running copy over WM_COPYDATA and ends
#   with 0; the running copy opens it (the remembered wheel file follows)
#   and refuses a folder. A wheel and a field with two steps are added and
#   saved by keys, and velmor-check.exe reads the file with no remark. A
#   close request ends the program with 0.
#
#   scripts/e2e-wine-wheel-editor.sh PROGRAM_DIR [SCREENSHOT_DIR]
#
# VELMOR_WHEEL_IMAGE_CHECK names the Linux build's velmor-wheel-image-check.
# Runs in the Wine environment of scripts/wine-env.sh.
set -u
src=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
e2e_scratch velmor-wine-editor
e2e_logs="velmor.out second.out folder.out check.out quit.out wheel-check.out"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "no Wine environment (scripts/wine-env.sh)"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/deps.sh test installs it)"
[ -x "${VELMOR_WHEEL_IMAGE_CHECK:-}" ] ||
  fail "no velmor-wheel-image-check from the Linux build (build the linux preset first; scripts/test.sh does)"
unset WINEPATH WINEQT_PLUGIN_PATH

prog=$tmp/Velmor
cp -r "$src" "$prog"
cat >"$prog/config.json" <<'EOF'
{"voiceEnabled": false, "toggleKey": "f9"}
EOF
cat >"$prog/default.json" <<'EOF'
{"wheels": [{"name": "Start", "actions": [
  {"name": "Alfa", "key": "a"}, {"name": "Beta", "key": "b"}, {"name": "Gamma", "key": "c"}]}]}
EOF
mkdir -p "$tmp/wheels" "$tmp/start" "$tmp/gra"
cat >"$tmp/wheels/gra.json" <<'EOF'
{"wheels": [{"name": "Gra", "actions": [
  {"name": "Jeden", "key": "1"}, {"name": "Dwa", "key": "2"}, {"name": "Trzy", "key": "3"},
  {"name": "Cztery", "key": "4"}, {"name": "Pięć", "key": "5"}]}]}
EOF
cat >"$tmp/wheels/druga.json" <<'EOF'
{"wheels": [{"name": "Druga", "actions": [{"name": "Lewo", "key": "left"}, {"name": "Prawo", "key": "right"}]}]}
EOF
# What each wheel is drawn from on Linux: the settings and, as the wheel
# list, the file the engine shows.
for d in start gra; do cp "$prog/config.json" "$tmp/$d/"; done
cp "$prog/default.json" "$tmp/start/default.json"
cp "$tmp/wheels/gra.json" "$tmp/gra/default.json"

# The wheel file the editor remembers, from the registry.
last_file() {
  wine reg query 'HKCU\Software\Velmor\UI' /v lastWheelFile 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ[[:space:]]*//p'
}
# Qt keeps the path with forward slashes.
qt_path() { winpath "$1" | tr '\\' /; }
wait_last_file() {
  local want got
  want=$(qt_path "$1")
  for _ in $(seq 1 100); do
    got=$(last_file)
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  echo "remembered: '$got', expected '$want'"
  return 1
}
# Shows the wheel with the toggle key, checks it is the wheel drawn from
# folder $1, and hides it again.
check_wheel() {
  local wheel= name=$2
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key F9
  for _ in $(seq 1 50); do
    wheel=$(wheel_window) && break
    sleep 0.1
  done
  [ -n "$wheel" ] || fail "the toggle key did not show the wheel ($name)"
  sleep 0.5
  import -window root "$tmp/$name.png" || fail "no screenshot of the wheel"
  [ -n "$shots" ] && cp "$tmp/$name.png" "$shots/"
  eval "$(xdotool getwindowgeometry --shell "$wheel")"
  "$VELMOR_WHEEL_IMAGE_CHECK" "$1" "$tmp/$name.png" "$X" "$Y" >"$tmp/wheel-check.out" 2>&1 ||
    fail "the wheel shown is not the $name wheel"
  xdotool key F9
  for _ in $(seq 1 50); do
    wheel_window >/dev/null || return 0
    sleep 0.1
  done
  fail "the toggle key did not hide the wheel ($name)"
}

# The interface in Polish: the kind list is chosen by its first letter.
wine reg add 'HKCU\Software\Velmor\UI' /v lang /t REG_SZ /d pl /f </dev/null >/dev/null 2>&1 ||
  fail "cannot set the interface language"
wine "$prog/velmor.exe" --edit "$(winpath "$tmp/wheels/gra.json")" </dev/null >"$tmp/velmor.out" 2>&1 &
velmor_pid=$!
pids+=("$velmor_pid")
window=
for _ in $(seq 1 600); do
  window=$(main_window) && break
  kill -0 "$velmor_pid" 2>/dev/null || fail "velmor.exe ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no main window \"Velmor\" within 60 s"
wait_last_file "$tmp/wheels/gra.json" || fail "--edit did not open the editor on gra.json"
sleep 1
[ -n "$shots" ] && { import -window "$window" "$shots/velmor-wine-editor.png" || fail "no screenshot"; }

check_wheel "$tmp/start" wine-editor-wheel-before

# The editor opened by --edit has the focus on its first button; the top
# row is "Nowy", "Otwórz…", "Zapisz", "Zapisz jako…", "Generuj (AI)…",
# "Aktywuj".
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key Tab Tab Tab Tab Tab space
sleep 1
check_wheel "$tmp/gra" wine-editor-wheel-activated

# A second start hands its file to the running copy and ends.
wine "$prog/velmor.exe" --edit "$(winpath "$tmp/wheels/druga.json")" </dev/null >"$tmp/second.out" 2>&1 &
second=$!
pids+=("$second")
wait_for_exit "$second" 300 || fail "the second start did not end"
wait "$second"
rc=$?
[ "$rc" = 0 ] || fail "the second start ended with $rc"
wait_last_file "$tmp/wheels/druga.json" || fail "the running copy did not open the file it was handed"
kill -0 "$velmor_pid" 2>/dev/null || fail "the running copy ended"

# A folder is no wheel file: the running copy keeps what it has open.
wine "$prog/velmor.exe" --edit "$(winpath "$tmp/wheels")" </dev/null >"$tmp/folder.out" 2>&1 &
third=$!
pids+=("$third")
wait_for_exit "$third" 300 || fail "the start with a folder did not end"
sleep 1
wait_last_file "$tmp/wheels/druga.json" || fail "a folder handed over replaced the open file"
kill -0 "$velmor_pid" 2>/dev/null || fail "the running copy ended on a folder"

# A wheel and a field with two steps, by keys along the page's Tab order
# (the editor has the focus on "Nowy" since the file was handed over):
# "Nowy" 0, top row to 5, tree 6, arrows 7-8, "+ koło" 9, "+ funkcja" 10,
# "Usuń" 11, name 12, phrase 13, icon 14, colour 15, pause 16, step list
# 17, kind 18, key 19, count 20, "Dodaj krok" 21.
tabs() { xdotool key --delay 60 $(printf "$1 %.0s" $(seq 1 "$2")); }
xdotool windowfocus --sync "$window" 2>/dev/null
tabs Tab 9
xdotool key space
dialog=
for _ in $(seq 1 50); do
  dialog=$(xdotool search --onlyvisible --name '^Nowe koło$' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "\"+ koło\" asked no \"Nowe koło\" question"
xdotool key --delay 60 ctrl+a && xdotool type --delay 40 "Trzecia" && xdotool key Return
sleep 0.5
tabs Tab 1
xdotool key space  # "+ funkcja"
sleep 0.3
tabs Tab 2
xdotool key ctrl+a && xdotool type --delay 40 "Skok"
tabs Tab 7
xdotool key ctrl+a && xdotool type --delay 40 "space"
tabs Tab 2
xdotool key space  # "Dodaj krok": a click of space
sleep 0.3
# Back to the kind list; "czekaj [ms]" by its letter turns the count into
# 1000 and leaves the key list disabled, out of the Tab order.
tabs shift+Tab 3
xdotool key c
sleep 0.3
tabs Tab 2
xdotool key space  # "Dodaj krok": the wait
sleep 0.3
# From "Dodaj krok" back to "Zapisz", past the disabled key list.
tabs shift+Tab 18
xdotool key space
want="[{'name': 'Skok', 'steps': [{'action': 'click', 'key': 'space', 'value': 1}, {'wait': 1000}]}]"
got=
for _ in $(seq 1 50); do
  got=$(python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print([w['name'] for w in d['wheels']], d['wheels'][1]['actions'] if len(d['wheels']) > 1 else '')" "$tmp/wheels/druga.json" 2>/dev/null)
  [ "$got" = "['Druga', 'Trzecia'] $want" ] && break
  sleep 0.1
done
[ -n "$shots" ] && import -window "$window" "$shots/velmor-wine-editor-edited.png"
[ "$got" = "['Druga', 'Trzecia'] $want" ] || fail "the saved file is not as typed: $(cat "$tmp/wheels/druga.json")"
wine "$prog/velmor-check.exe" --dir "$(winpath "$prog")" "$(winpath "$tmp/wheels/druga.json")" \
  </dev/null >"$tmp/check.out" 2>&1 || fail "velmor-check.exe has remarks on the saved file"

wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1 || fail "taskkill found no velmor.exe"
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
rc=$?
[ "$rc" = 0 ] || fail "velmor.exe ended with $rc"
echo "PASS"
