#!/usr/bin/env bash
# The velmor window's accessibility tree through AT-SPI, on a private
# session bus, driven by keys as a keyboard or switch user drives it: every
# control and focus stop has a name, the hidden tabs are neither showing
# nor reached by the arrow keys, Ctrl+Tab and Ctrl+Shift+Tab walk the tabs,
# the dwell slider saves an arrow key's step, the language box takes a
# language on Enter only (not on an arrow key) and asks about the restart
# with Qt's buttons in Polish.
#
#   scripts/e2e-x11-a11y.sh VELMOR LIST_ACCESSIBLE_PY
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
velmor_src=$1
lister=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-a11y: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_A11Y_INNER:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/deps.sh test installs dbus)"
  exec env VELMOR_A11Y_INNER=1 dbus-run-session -- "$0" "$@"
fi
e2e_scratch velmor-a11y
e2e_logs="velmor.log bus.log tree.txt"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"

velmor_program_dir "$velmor_src"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)
"$prog/velmor" >"$tmp/velmor.log" 2>&1 &
velmor=$!
pids+=("$velmor")
gaze_box="Steruj wirtualnym kursorem wzrokiem, gdy koło jest otwarte"
timeout 90 /usr/bin/python3 "$lister" --hidden-tab "Koła wyboru" --hidden-tab "Mapowanie" \
  --press Right "page tab: Komendy głosowe" \
  --press Right "page tab: Sterowanie wzrokiem" \
  --press Tab "filler: Sterowanie wzrokiem" \
  --press Tab "check box: $gaze_box" \
  --press Tab "slider: Czas wyboru spojrzeniem (dwell)" \
  --press Right "slider: Czas wyboru spojrzeniem (dwell)" \
  --press ctrl+Tab "page tab: Ustawienia" \
  --press ctrl+shift+Tab "page tab: Sterowanie wzrokiem" \
  --press ctrl+Tab "page tab: Ustawienia" \
  --press Tab "radio button: Fluent (jasny)" \
  --press Tab "push button: Zmień klawisz wywołania koła" \
  --press Tab "check box: Pływający przycisk koła — najechanie kursorem na 2 s otwiera koło, przycisk można przeciągać myszą" \
  --press Tab "spin button: Rozmiar przycisku" \
  --press Tab "check box: Zatrzymaj sterowanie grą, gdy koło jest otwarte (chroni przed przypadkowym strzałem przy wyborze pola)" \
  --press Tab "check box: Pokazuj na ekranie klawisze trzymane przez „przytrzymaj” i „przełącz”" \
  --press Tab "combo box: góra ekranu, na środku" \
  --press Tab "check box: Czytaj na głos element pod kursorem po zatrzymaniu na nim" \
  --press Tab "slider: Czas zatrzymania przed odczytem" \
  --press Tab "combo box: głos damski" \
  --press Tab "push button: Pobierz naturalny głos (83 MB)" \
  --press Tab "combo box: Domyślne urządzenie systemowe" \
  --press Tab "combo box: Domyślne urządzenie systemowe" \
  --press Tab "slider: Głośność odczytu" \
  --press Tab "combo box: Wpisywanie tekstu (zalecane — poprawne polskie znaki)" \
  --press Tab "combo box: Polski" \
  --press Down "combo box: English" \
  "Start" "Komendy głosowe" "Sterowanie wzrokiem" "Ustawienia" "$gaze_box" "Wysoki kontrast" \
  "Język / Language" >"$tmp/tree.txt" 2>&1 || fail "the accessibility tree is not complete"
cat "$tmp/tree.txt"
grep -q '"gazeDwell": 950' "$prog/config.json" ||
  fail "an arrow key on the dwell slider did not save it: $(cat "$prog/config.json")"
language() { sed -n 's/.*"language": "\([^"]*\)".*/\1/p' "$prog/config.json"; }
[ "$(language)" = pl ] || fail "an arrow key on the closed language box wrote config.json: $(cat "$prog/config.json")"
grep -q '^lang=' "$XDG_CONFIG_HOME/Velmor/UI.conf" 2>/dev/null && fail "an arrow key on the closed language box stored the language"
e2e_logs="$e2e_logs tree2.txt"
timeout 60 /usr/bin/python3 "$lister" --hidden-tab "Koła wyboru" --hidden-tab "Mapowanie" \
  --press Return "push button: Tak" \
  --press Escape "push button: Tak" \
  --press Escape - \
  "Nie" >"$tmp/tree2.txt" 2>&1 || fail "Enter on the language box did not ask about the restart in Polish"
grep '^after' "$tmp/tree2.txt"
[ "$(language)" = en ] || fail "Enter on the language box did not write config.json: $(cat "$prog/config.json")"
grep -q '^lang=en' "$XDG_CONFIG_HOME/Velmor/UI.conf" || fail "Enter on the language box did not store the language"
kill -0 "$velmor" 2>/dev/null || fail "velmor ended although the restart was declined"
kill -TERM "$velmor"
wait_for_exit "$velmor" 200 || fail "velmor did not end"
echo "accessibility: ok"
