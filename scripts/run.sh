#!/usr/bin/env bash
# Installs what is needed, builds, and starts the logger in a demo logging
# folder (./demo-run, made fresh from ./demo the first time).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
zentrel_install_packages
zentrel_build

folder="${ZENTREL_DEMO_FOLDER:-$ZENTREL_ROOT/demo-run}"
if [ ! -d "$folder" ]; then
  mkdir -p "$folder"
  cp -r "$ZENTREL_ROOT/demo/." "$folder/"
fi
cd "$folder"
echo "Logging folder: $folder"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting zentrellog on a virtual X display (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$ZENTREL_BUILD/logger/zentrellog" "$@"
fi
exec "$ZENTREL_BUILD/logger/zentrellog" "$@"
