#!/usr/bin/env bash
# The virtual display's VNC server: on this machine only unless asked, and
# never open to the network without a password.
#   virtual_display_test.sh SCRIPT
set -uo pipefail
script="$1"
work="$(mktemp -d)"
failures=0
child=""
cleanup() {
  [ -n "$child" ] && kill "$child" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A display number and a port nobody uses.
free_display() {
  local n
  for n in $(seq 180 260); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { echo "$n"; return; }
  done
}
free_port() {
  local p
  for p in $(shuf -i 20000-40000 -n 50); do
    ss -ltnH "sport = :$p" | grep -q . || { echo "$p"; return; }
  done
}

# Local addresses listening on the port, one per line.
listeners() { ss -ltnH "sport = :$1" | awk '{print $4}'; }

# Starts the script with a program that waits, then waits for the VNC port.
start() {
  ZENTREL_XVFB_DISPLAY="$(free_display)" ZENTREL_VNC_PORT="$port" \
    ZENTREL_VNC_PASSWD_FILE="$work/vncpasswd" HOME="$work" \
    setsid "$script" sleep 60 </dev/null >"$work/out" 2>&1 &
  child=$!
  for _ in $(seq 100); do
    listeners "$port" | grep -q . && return 0
    kill -0 "$child" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
stop() {
  kill -- "-$child" 2>/dev/null
  wait "$child" 2>/dev/null
  child=""
  sleep 0.2
}

# By default: loopback only, and the message says how to reach it.
port="$(free_port)"
unset ZENTREL_VNC_OPEN ZENTREL_VNC_PASSWORD
if start; then
  addresses="$(listeners "$port")"
  if echo "$addresses" | grep -vqE '^(127\.0\.0\.1|\[::1\]):'; then
    fail "listening beyond this machine by default: $addresses"
  fi
  grep -q "ssh -L $port:localhost:$port" "$work/out" || fail "no SSH tunnel hint: $(cat "$work/out")"
else
  fail "the VNC server did not start: $(cat "$work/out")"
fi
stop

# Open to the network without a password: refused before anything starts.
port="$(free_port)"
export ZENTREL_VNC_OPEN=1
ZENTREL_VNC_PORT="$port" ZENTREL_VNC_PASSWD_FILE="$work/none" HOME="$work" \
  "$script" sleep 60 </dev/null >"$work/out" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "no password: exit $status, not 2"
grep -q "without a password" "$work/out" || fail "no reason given: $(cat "$work/out")"
[ -z "$(listeners "$port")" ] || fail "listening although refused"

# With a password: open, and the password kept where only the user reads it,
# as x11vnc stores it.
export ZENTREL_VNC_PASSWORD="rover-2026"
if start; then
  listeners "$port" | grep -qE '^(0\.0\.0\.0|\*|\[::\]):' || fail "not open with a password: $(listeners "$port")"
  [ "$(stat -c %a "$work/vncpasswd")" = 600 ] || fail "password file mode $(stat -c %a "$work/vncpasswd")"
  x11vnc -storepasswd "$ZENTREL_VNC_PASSWORD" "$work/expected" >/dev/null 2>&1
  cmp -s "$work/vncpasswd" "$work/expected" || fail "the stored password is not the one given"
  grep -q "rover-2026" "$work/out" && fail "the password was printed"
else
  fail "the VNC server did not start with a password: $(cat "$work/out")"
fi
stop

[ "$failures" -eq 0 ] && echo "All checks passed."
exit $((failures > 0))
