# Sourced by the scripts that bring up a session of their own (the accessibility bus, the
# screen reader): a scratch folder $work, the list $pids of what they start, stopped newest
# first on exit (SIGTERM, up to ten seconds to go, then SIGKILL), then the folder; fail, and
# wait_for TENTHS COMMAND..., which waits up to TENTHS tenths of a second for COMMAND.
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
