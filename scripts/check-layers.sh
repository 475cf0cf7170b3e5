#!/usr/bin/env bash
# The layers hold: portable engine code includes no OS, X11 or Qt header
# (only the platform backends, engine/platform/<backend>/, and the renderer
# may); core is the ground floor; the subsystems (display, mapping, voice, speech, vpad, xac)
# do not reach into each other or into the host above them; and the GUI
# reaches the engine through its C API alone. Every build runs this, so a
# violation fails the build where it is made.
set -u
cd "$(dirname "$0")/.."
status=0

# Prints the #include lines of the files under $1 that name one of the
# engine folders in $2 (an alternation such as "display|mapping").
includes_of() {
  grep -rnE "^\s*#\s*include\s*\"engine/($2)/" "$1" --include='*.h' --include='*.cpp' || true
}

report() {
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    status=1
  fi
}

hits=$(grep -rnE '^\s*#\s*include\s*[<"](windows\.h|win[a-z]*\.h|X11/|xkbcommon/|Q[A-Za-z]+|Qt[A-Za-z]+/|unistd\.h|sys/)' engine \
         --include='*.h' --include='*.cpp' \
       | grep -vE '^engine/(platform/(win32|linux)|render)/' || true)
report "portable engine code includes a platform header" "$hits"

# Core is the ground floor: the platform interfaces below it, nothing above.
report "engine/core includes a layer above it" "$(includes_of engine/core 'display|mapping|voice|speech|vpad|xac|host|render')"

# Each subsystem uses core and the platform (the overlay also draws through
# the renderer); what one needs of another is an interface the host wires.
report "engine/display includes another subsystem or the host" "$(includes_of engine/display 'mapping|voice|speech|vpad|xac|host')"
report "engine/mapping includes another subsystem or the host" "$(includes_of engine/mapping 'display|voice|speech|vpad|xac|host|render')"
report "engine/voice includes another subsystem or the host" "$(includes_of engine/voice 'display|mapping|speech|vpad|xac|host|render')"
report "engine/speech includes another subsystem or the host" "$(includes_of engine/speech 'display|mapping|voice|vpad|xac|host|render')"
report "engine/vpad includes another subsystem or the host" "$(includes_of engine/vpad 'display|mapping|voice|speech|xac|host|render')"
report "engine/xac includes another subsystem or the host" "$(includes_of engine/xac 'display|mapping|voice|speech|vpad|host|render')"
# The platform layer is below everything but core's few shared types.
report "engine/platform includes a layer above it" "$(includes_of engine/platform 'display|mapping|voice|speech|vpad|xac|host')"

# The GUI reaches the engine through its C API alone; only the program's
# entry point and its loop glue (gui/shell/main.cpp, main_host_*.cpp) use the
# platform layer.
gui_hits=$(grep -rnE '^\s*#\s*include\s*"engine/' gui --include='*.h' --include='*.cpp' \
             | grep -v '"engine/host/overlay_api.h"' \
             | grep -vE '^gui/shell/main(_host_[a-z0-9]+)?\.cpp:[0-9]+:\s*#\s*include\s*"engine/platform/' || true)
report "GUI code uses the engine past its C API" "$gui_hits"

if [ "$status" -eq 0 ]; then
  echo "layer check: core, the subsystems and the host keep to their layers; the GUI uses the C API only"
fi
exit "$status"
