#!/usr/bin/env bash
# The demonstration on a real accessibility bus, read and operated through the readers'
# client library: a virtual X display, a private session bus, the accessibility bus launcher
# and registry with a runtime folder of their own, the program with the SDL backend, then the
# checks of accessibility-bus.py. Every process started here is stopped here. Nothing waits a
# fixed time: each step waits for its condition, with a generous bound.
# With --extended the program shows its extended grid and the checks are those of its cells.
# Exit 77 (skipped) when a needed program or the Python binding is missing.
set -u
demo=$1
mode=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
for tool in Xvfb xdotool dbus-daemon dbus-send python3; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
[ -x "$launcher" ] && [ -x "$registry" ] || { echo "the accessibility bus launcher or registry is missing"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "pyatspi missing"; exit 77; }

. "$here/session-processes.sh"

mkdir -m 700 "$work/run" "$work/config"
export XDG_RUNTIME_DIR=$work/run
# The launcher keeps "readers wanted" in the desktop's settings: in memory here, so that runs
# side by side do not switch it for each other through a shared settings file.
export GSETTINGS_BACKEND=memory XDG_CONFIG_HOME=$work/config
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

start_display
start_session_bus

"$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
pids+=($!)
bus_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' '
}
# Ready when it gives its bus's address. (Whether it also says readers are wanted depends on
# desktop settings that are not always there; the program is told the bus in its environment,
# which counts as wanting readers.)
bus_ready() { [ -n "$(bus_address)" ]; }
wait_for 900 bus_ready || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
a11y=$(bus_address)
export AT_SPI_BUS_ADDRESS=$a11y

"$registry" >/dev/null 2>&1 &
pids+=($!)
registry_up() {
  dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}
wait_for 900 registry_up || fail "the accessibility registry did not start"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" TICKROW_ACCESSIBILITY_DEBUG=1 "$demo" --backend=sdl $mode >"$work/demo.log" 2>&1 &
demo_pid=$!
pids+=($demo_pid)

/usr/bin/python3 "$here/accessibility-bus.py" "$demo_pid" $mode
rc=$?
kill -0 "$demo_pid" 2>/dev/null || { echo "FAIL: the program ended during the checks"; cat "$work/demo.log"; exit 1; }
[ $rc -eq 0 ] || { echo "the program said:"; cat "$work/demo.log"; exit $rc; }
# SIGTERM ends it, right after the readers' traffic that their leaving causes.
kill -TERM "$demo_pid"
ended() { ! kill -0 "$demo_pid" 2>/dev/null; }
wait_for 300 ended || fail "the program did not end on SIGTERM"
# A sanitizer's report ends the program with a status of its own.
wait "$demo_pid"
status=$?
[ $status -eq 0 ] || { echo "FAIL: the program ended with status $status on SIGTERM; it said:"; cat "$work/demo.log"; exit 1; }
exit 0
