#!/bin/sh
# Runs a command inside a D-Bus session of its own with an unlocked keyring
# (gnome-keyring's Secret Service) in a fresh folder, so a test can store and
# read secrets without a desktop and without touching the user's keyring.
# Usage: scripts/keyring-session.sh COMMAND ARGS...
set -eu
home=$(mktemp -d "${TMPDIR:-/tmp}/velmor-keyring.XXXXXX")
trap 'rm -rf "$home"' EXIT
chmod 700 "$home"
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  # A password on stdin creates the login keyring and leaves it unlocked
  # (an empty one leaves no login keyring, and storing asks for a prompt).
  printf "velmor-test\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"' sh "$@"
