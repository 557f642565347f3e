#!/usr/bin/env bash
# Pictures of every window of the suite at one screen size, for looking at
# them: a virtual X display of that size with a small window manager (so the
# windows have their title bars), and the gallery program, which shows each
# window and box in turn on a copy of the demo folder and saves the screen.
#   window_gallery.sh SIZE OUTDIR      e.g.  window_gallery.sh 1366x768 /tmp/gallery
# Builds the gallery program in ./build first when it is not there.
#   ZENTREL_GALLERY_DISPLAY  display number (78)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if (($# != 2)) || ! [[ "$1" =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "usage: $(basename "$0") WIDTHxHEIGHT OUTDIR" >&2
  exit 2
fi
size="$1"
out="$(mkdir -p "$2" && cd "$2" && pwd)"

# The window manager is for looking only, not part of the build's packages.
ZENTREL_PACKAGES+=(openbox)
zentrel_install_packages

gallery="$ZENTREL_BUILD/tests/gallery/zentrel_window_gallery"
if [ ! -x "$gallery" ]; then
  zentrel_configure
  cmake --build "$ZENTREL_BUILD" -j 2 --target zentrel_window_gallery
fi

display=":${ZENTREL_GALLERY_DISPLAY:-78}"
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY="$display" openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

rm -f "$out"/*.png
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$gallery" "$out"
echo "$(ls "$out"/*.png | wc -l) pictures in $out"
