#!/usr/bin/env bash
# Page elements end to end on X11 and a private accessibility bus:
# velmor-engine --command 10 numbers the buttons of a small Qt window
# through AT-SPI (the disabled one left out), draws them in the grid
# window, and number commands click them in the order found.
#
#   scripts/e2e-x11-elements.sh VELMOR_ENGINE VELMOR_BUTTON_PROBE VELMOR_WHEEL_DRIVER SCREENSHOT_DIR
#
# Needs DISPLAY (a private Xvfb); exits 77 (skipped) without one.
set -u
engine_src=$1
probe=$2
driver=$3
shots=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e-common.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "e2e-x11-elements: no DISPLAY, skipped"
  exit 77
fi
if [ -z "${VELMOR_ELEMENTS_INNER:-}" ]; then
  command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (scripts/deps.sh test installs dbus)"
  exec env VELMOR_ELEMENTS_INNER=1 dbus-run-session -- "$0" "$@"
fi
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmor-elements-e2e.XXXXXX")
e2e_logs="engine.out engine.err probe.out probe.err bus.log"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is missing (scripts/deps.sh test installs at-spi2-core)"
"$launcher" --launch-immediately >"$tmp/bus.log" 2>&1 &
pids+=($!)

cp "$engine_src" "$tmp/velmor-engine"
engine="$tmp/velmor-engine"
echo '{ "voiceEnabled": false, "keyHold": 40 }' >"$tmp/config.json"
"$engine" >"$tmp/engine.out" 2>"$tmp/engine.err" &
pids+=($!)
wait_for_line "$tmp/engine.out" "velmor-engine: running" 200 || fail "engine not ready"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$probe" >"$tmp/probe.out" 2>"$tmp/probe.err" &
pids+=($!)
wait_for_line "$tmp/probe.out" "^ready" 200 || fail "probe not ready"

# The probe's objects reach the bus shortly after its window shows: asked
# again until the elements show.
mkdir -p "$shots"
shown=
for _ in $(seq 1 20); do
  "$engine" --command 10 || fail "--command 10: status $?"
  if "$driver" wait-window RadialOverlayGrid shown 1500 "$shots/elements-x11.png" >"$tmp/window.txt"; then
    shown=1
    break
  fi
done
[ -n "$shown" ] || fail "no page elements shown"
cat "$tmp/window.txt"

click() {
  "$engine" --command "$1" || fail "--command $1: status $?"
  wait_for_line "$tmp/probe.out" "^clicked $2\$" 50 || fail "--command $1 did not click $2"
  "$driver" wait-window RadialOverlayGrid hidden 2000 || fail "the elements stayed after --command $1"
}
# 1 Jeden, 2 Dwa, 3 Trzy: "Nie" is disabled.
click 101 Jeden
for n in 3 2; do
  "$engine" --command 10 || fail "--command 10: status $?"
  "$driver" wait-window RadialOverlayGrid shown 5000 >/dev/null || fail "no page elements shown again"
  [ "$n" = 3 ] && click 103 Trzy
  [ "$n" = 2 ] && click 102 Dwa
done
[ "$(grep -c '^clicked' "$tmp/probe.out")" -eq 3 ] || fail "clicks: $(cat "$tmp/probe.out")"
"$engine" --quit || fail "--quit: status $?"
echo "e2e-x11-elements: ok (screenshot in $shots)"
