#!/usr/bin/env bash
# Runs a program on a virtual X display (Xvfb) shared over VNC, for machines
# without a screen; Ctrl+C (or the program ending) stops all three.
#   virtual_display.sh PROGRAM [ARGUMENT...]
#
# The VNC server listens on this machine only (127.0.0.1): from another
# machine, reach it through an SSH tunnel. To open it to the network, set
# ZENTREL_VNC_OPEN=1; it then needs a password, from ZENTREL_VNC_PASSWORD, a
# password stored before, or asked for on the terminal, and refuses to start
# without one. The password is kept with x11vnc's own storage in a file only
# the user can read (ZENTREL_VNC_PASSWD_FILE, by default
# ~/.config/zentrel/vncpasswd).
#   ZENTREL_XVFB_DISPLAY  display number (77)
#   ZENTREL_VNC_PORT      VNC port (5900)
set -euo pipefail

if (($# == 0)); then
  echo "usage: $(basename "$0") PROGRAM [ARGUMENT...]" >&2
  exit 2
fi

display=":${ZENTREL_XVFB_DISPLAY:-77}"
port="${ZENTREL_VNC_PORT:-5900}"
passwd_file="${ZENTREL_VNC_PASSWD_FILE:-${XDG_CONFIG_HOME:-$HOME/.config}/zentrel/vncpasswd}"

# Stores a password the way x11vnc reads it back (-rfbauth), without putting
# it on a command line other users can see: x11vnc asks for it, and with no
# terminal of its own (setsid) reads the answers from its input.
store_password() {
  local password="$1"
  mkdir -p "$(dirname "$passwd_file")"
  rm -f "$passwd_file"
  (umask 077 && printf '%s\n%s\ny\n' "$password" "$password" |
    setsid -w x11vnc -storepasswd "$passwd_file" >/dev/null 2>&1)
  chmod 600 "$passwd_file"
}

access=(-localhost)
if [ "${ZENTREL_VNC_OPEN:-}" = 1 ]; then
  if [ -n "${ZENTREL_VNC_PASSWORD:-}" ]; then
    store_password "$ZENTREL_VNC_PASSWORD"
  elif [ -s "$passwd_file" ]; then
    echo "Using the VNC password stored in $passwd_file."
  elif [ -t 0 ]; then
    read -r -s -p "VNC password for this session: " first && echo
    read -r -s -p "The same again: " second && echo
    if [ -z "$first" ] || [ "$first" != "$second" ]; then
      echo "The two passwords differ or are empty: the VNC server is not started." >&2
      exit 2
    fi
    store_password "$first"
  else
    echo "Not opening the VNC server to the network without a password: anyone who" >&2
    echo "reaches this machine could use the logger and key the transmitter." >&2
    echo "Set ZENTREL_VNC_PASSWORD, or start from a terminal to be asked for one," >&2
    echo "or leave ZENTREL_VNC_OPEN unset and connect through an SSH tunnel." >&2
    exit 2
  fi
  access=(-rfbauth "$passwd_file")
fi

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
x11vnc -display "$display" -rfbport "$port" "${access[@]}" -forever -shared -quiet >/dev/null 2>&1 &
pids+=($!)
name="$(basename "$1")"
echo "No display found: $name runs on the virtual display $display."
if [ "${ZENTREL_VNC_OPEN:-}" = 1 ]; then
  echo "Connect a VNC viewer to $(hostname -I 2>/dev/null | awk '{print $1}'):$port with the password; Ctrl+C stops it."
else
  echo "Connect a VNC viewer to localhost:$port on this machine; Ctrl+C stops it."
  echo "From another machine, open a tunnel first:  ssh -L $port:localhost:$port $(hostname)"
  echo "and connect the viewer there to localhost:$port."
fi
DISPLAY="$display" "$@" &
pids+=($!)
wait "${pids[-1]}" || true
