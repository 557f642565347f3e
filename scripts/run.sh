#!/usr/bin/env bash
# Installs what is needed, builds the programs (not the tests) and starts the
# logger in a demo logging folder (./demo-run, made fresh from ./demo the
# first time). Without a display the logger runs on a virtual X display that
# a VNC viewer on this machine (or through an SSH tunnel) can reach.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zentrel_install_packages
zentrel_build_programs

folder="${ZENTREL_DEMO_FOLDER:-$ZENTREL_ROOT/demo-run}"
if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  # The data files only, not the generator that makes them.
  find "$ZENTREL_ROOT/demo" -maxdepth 1 -type f ! -name '*.sh' -exec cp {} "$folder/" \;
fi
# The voice keyer's letter, digit and message files, spoken at set-up.
"$ZENTREL_ROOT/scripts/make_voice_files.sh" "$folder" || echo "No voice files: espeak-ng is missing" >&2
cd "$folder"
echo "Logging folder: $folder"
logger="$ZENTREL_BUILD/logger/zentrellog"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$logger" "$@"
fi

# No display: a virtual one, shared over VNC with this machine only (see
# virtual_display.sh for opening it to the network).
exec "$ZENTREL_ROOT/scripts/virtual_display.sh" "$logger" "$@"
