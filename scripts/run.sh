#!/usr/bin/env bash
# Installs what is needed, builds the programs (not the tests) and starts the
# logger in a demo logging folder (./demo-run, made fresh from ./demo the
# first time). Without a display the logger runs on a virtual X display that
# a VNC viewer can reach; Ctrl+C stops both.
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

# No display: a virtual one, shared over VNC on this machine's port 5900 (or
# ZENTREL_VNC_PORT), so the window can be seen and used.
display=":${ZENTREL_XVFB_DISPLAY:-77}"
port="${ZENTREL_VNC_PORT:-5900}"
pids=()
stop() {
  trap - INT TERM EXIT
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop INT TERM EXIT
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
x11vnc -display "$display" -rfbport "$port" -forever -shared -nopw -quiet >/dev/null 2>&1 &
pids+=($!)
echo "No display found: zentrellog runs on the virtual display $display."
echo "Connect a VNC viewer to $(hostname -I 2>/dev/null | awk '{print $1}'):$port (or localhost:$port); Ctrl+C stops it."
DISPLAY="$display" "$logger" "$@" &
pids+=($!)
wait "${pids[-1]}" || true
