#!/usr/bin/env bash
# The Windows program folder as a user gets it, under Wine: copied to a fresh
# folder and run with nothing else on the path (no WINEPATH, no
# WINEQT_PLUGIN_PATH). It holds what it must and ships no configuration, every
# executable carries the project's version in its version resource,
# velmor.exe --version prints it, velmor.exe shows its main window "Velmor"
# (the time from the start is printed) and its tray icon, the toggle key
# shows the wheel with its labels and cursor and closes it again, closing the main window hides it to
# the tray, a second start brings it back and ends with 0, a restart (as a
# language change makes) waits while it runs, and a close request (taskkill)
# ends it with 0, after which the restart shows its main window and ends
# with 0 on a close request too.
#
#   scripts/e2e-wine-program.sh PROGRAM_DIR VERSION [SCREENSHOT_DIR]
#
# With SCREENSHOT_DIR, the main window goes there as velmor-wine.png and the
# screen with the wheel as velmor-wine-wheel.png, beside the wheel as drawn
# on Linux (wheel-reference.png) and its crop of the screen (wheel-screen.png).
# VELMOR_WHEEL_IMAGE_CHECK names the Linux build's velmor-wheel-image-check.
#
# Runs in the Wine environment of scripts/wine-env.sh (ctest under
# scripts/test.sh).
set -u
src=$1
version=$2
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
e2e_scratch velmor-wine-program
e2e_logs="wheel-check.out version.out velmor.out second.out quit.out restarted.out quit2.out"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "no Wine environment (scripts/wine-env.sh)"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/deps.sh test installs it)"
unset WINEPATH WINEQT_PLUGIN_PATH

for f in velmor.exe velmor-engine.exe velmor-check.exe velmor.ico \
  Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll \
  libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
  platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
  imageformats/qico.dll imageformats/qjpeg.dll imageformats/qgif.dll tls/qschannelbackend.dll \
  translations/velmor_de.qm translations/qtbase_de.qm translations/qtbase_pl.qm themes/fluent.qss \
  xac/restore.ps1; do
  [ -e "$src/$f" ] || fail "the program folder has no $f"
done
for f in config.json default.json voice.json; do
  [ -e "$src/$f" ] && fail "the program folder ships $f, which would replace the user's"
done

# The version resource's strings are UTF-16; each executable names the
# project's version as its file and product version.
for exe in velmor.exe velmor-engine.exe velmor-check.exe; do
  python3 - "$src/$exe" "$version" <<'PY' || fail "$exe: no version resource with $version"
import sys
data = open(sys.argv[1], "rb").read()
for key in ("FileVersion", "ProductVersion"):
    needle = (key + "\0").encode("utf-16-le")
    at = data.find(needle)
    if at < 0:
        sys.exit(1)
    at += len(needle)
    at += at % 4  # the value starts on a 32-bit boundary
    end = data.find(b"\0\0", at)
    end += (end - at) % 2
    if data[at:end].decode("utf-16-le") != sys.argv[2]:
        sys.exit(1)
PY
done

prog=$tmp/Velmor
cp -r "$src" "$prog"

# A GUI-subsystem program writes its version to the output it was given.
wine "$prog/velmor.exe" --version </dev/null >"$tmp/version.out" 2>&1
grep -qx "Velmor $version" <(tr -d '\r' <"$tmp/version.out") || fail "--version did not print Velmor $version"

started=$(date +%s%N)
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
shown=$(date +%s%N)
echo "velmor.exe under Wine: main window after $(((shown - started) / 1000000)) ms"
[ -f "$prog/config.json" ] || fail "the first start wrote no config.json"
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  # Once the first paint is through.
  sleep 1
  import -window "$window" "$shots/velmor-wine.png" || fail "no screenshot of the window"
fi

# With no tray host on the display, Wine's explorer shows the icons in a
# window of its own, and only while there is one to show.
tray_window() { xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -n1; }
tray=
for _ in $(seq 1 100); do
  tray=$(tray_window) && [ -n "$tray" ] && break
  sleep 0.1
done
[ -n "$tray" ] || fail "no tray icon (no visible \"Wine System Tray\" window)"

# The toggle key of the settings, pressed on the desktop, shows the
# wheel; pressed again, it closes it. Wine draws layered windows without
# their per-pixel alpha, so only the window's presence is checked.
# A config.json without one leaves the engine's default, x.
toggle=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("toggleKey", "x"))' "$prog/config.json") ||
  fail "config.json is no JSON object"
wheel_window >/dev/null && fail "a wheel is shown before the toggle key"
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key "$toggle"
wheel=
for _ in $(seq 1 50); do
  wheel=$(wheel_window) && break
  sleep 0.1
done
[ -n "$wheel" ] || fail "the toggle key ($toggle) did not show the wheel"
# What the wheel shows: each field's label and the cursor, as the Linux
# build draws the same configuration (Wine shows the image the engine hands
# to the window without blending it, so it is compared as it is).
sleep 0.5
import -window root "$tmp/wheel.png" || fail "no screenshot of the wheel"
[ -n "$shots" ] && cp "$tmp/wheel.png" "$shots/velmor-wine-wheel.png"
eval "$(xdotool getwindowgeometry --shell "$wheel")"
[ -x "${VELMOR_WHEEL_IMAGE_CHECK:-}" ] ||
  fail "no velmor-wheel-image-check from the Linux build (build the linux preset first; scripts/test.sh does)"
"$VELMOR_WHEEL_IMAGE_CHECK" "$prog" "$tmp/wheel.png" "$X" "$Y" ${shots:+"$shots"} >"$tmp/wheel-check.out" 2>&1 ||
  { cat "$tmp/wheel-check.out"; fail "the wheel on screen is not the wheel as drawn on Linux"; }
xdotool key "$toggle"
for _ in $(seq 1 50); do
  wheel_window >/dev/null || break
  sleep 0.1
done
wheel_window >/dev/null && fail "the toggle key pressed again did not close the wheel"

# Closing the main window (Alt+F4 is the close Wine's window procedure
# turns into WM_CLOSE) hides it to the tray and the program goes on.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key alt+F4
for _ in $(seq 1 50); do
  main_window >/dev/null || break
  sleep 0.1
done
main_window >/dev/null && fail "closing the main window did not hide it"
kill -0 "$velmor_pid" 2>/dev/null || fail "closing the main window ended the program"
[ -n "$(tray_window)" ] || fail "the tray icon went with the window"

# A second start asks the first for its window and ends at once; the hidden
# window comes back.
wine "$prog/velmor.exe" </dev/null >"$tmp/second.out" 2>&1 &
second=$!
pids+=("$second")
wait_for_exit "$second" 300 || fail "the second start did not end"
wait "$second" || fail "the second start ended with $?"
kill -0 "$velmor_pid" 2>/dev/null || fail "the second start ended the first"
back=
for _ in $(seq 1 50); do
  back=$(main_window) && break
  sleep 0.1
done
[ -n "$back" ] || fail "the second start did not bring the hidden window back"


# A language change starts the program again marked as a restart: the new
# process waits for the old one's single-instance mutex instead of taking it
# for a running copy and ending at once. Wine hands the variable through.
VELMOR_RESTARTED=1 wine "$prog/velmor.exe" </dev/null >"$tmp/restarted.out" 2>&1 &
restarted=$!
pids+=("$restarted")
# Long enough for Wine to start it and for a turned-away start to be over
# (the second start above ends well within this).
sleep 3
kill -0 "$restarted" 2>/dev/null || fail "the restarted program did not wait for the running one"
[ "$(main_windows | wc -l)" = 1 ] || fail "the restarted program ran beside the running one"

# What the task manager and the end of a session do: a close request to
# every top-level window. The main window hides to the tray; the engine's
# window ends the loop, and the program stops the engine and exits. The
# waiting restart has no window yet, so taskkill cannot close it and says so
# in its exit code; the ends of the processes are what count.
wine taskkill /im velmor.exe </dev/null >"$tmp/quit.out" 2>&1
grep -qi 'velmor' "$tmp/quit.out" || fail "taskkill found no velmor.exe"
wait_for_exit "$velmor_pid" 300 || fail "velmor.exe did not end on the close request"
wait "$velmor_pid"
rc=$?
[ "$rc" = 0 ] || fail "velmor.exe ended with $rc"

# The restart takes over: its main window comes, and it quits the same way.
kill -0 "$restarted" 2>/dev/null || fail "the restarted program ended with its predecessor"
taken=
for _ in $(seq 1 300); do
  taken=$(main_window) && break
  kill -0 "$restarted" 2>/dev/null || fail "the restarted program ended before showing its window"
  sleep 0.1
done
[ -n "$taken" ] || fail "the restarted program did not show its main window \"Velmor\""
wine taskkill /im velmor.exe </dev/null >"$tmp/quit2.out" 2>&1 || fail "taskkill found no restarted velmor.exe"
wait_for_exit "$restarted" 300 || fail "the restarted velmor.exe did not end on the close request"
wait "$restarted"
rc=$?
[ "$rc" = 0 ] || fail "the restarted velmor.exe ended with $rc"
echo "PASS"
