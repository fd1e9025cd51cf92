# Sourced by the scripts that bring up a session of their own (the accessibility bus, the
# screen reader): a scratch folder $work, the list $pids of what they start, stopped newest
# first on exit (SIGTERM, up to ten seconds to go, then SIGKILL), then the folder; fail;
# wait_for TENTHS COMMAND..., which waits up to TENTHS tenths of a second for COMMAND; and
# start_display [LOG] and start_session_bus, which bring up a virtual X display and a private
# session bus and export DISPLAY and DBUS_SESSION_BUS_ADDRESS.
work=$(mktemp -d)
pids=()
cleanup() {
  # Orca ends a shutdown that hangs with a SIGKILL of its own: the shell's notice of that is
  # not ours.
  exec 2>/dev/null
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { echo "process $pid ignored SIGTERM; killed"; kill -KILL "$pid" 2>/dev/null; }
    { wait "$pid"; } 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }
wait_for() {
  local tenths=$1; shift
  for _ in $(seq "$tenths"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
nonempty() { [ -s "$1" ]; }

# The display: Xvfb picks a free number and writes it to descriptor 3.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"${1:-/dev/null}" 2>&1 &
  pids+=($!)
  wait_for 900 nonempty "$work/display" || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$work/display")
}
start_session_bus() {
  dbus-daemon --session --nofork --address="unix:path=$work/session-bus" --print-address=3 3>"$work/session" >/dev/null 2>&1 &
  pids+=($!)
  wait_for 900 nonempty "$work/session" || fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session")
}
