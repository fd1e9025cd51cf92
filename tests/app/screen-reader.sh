#!/usr/bin/env bash
# The demonstration heard through the Orca screen reader, headless: a virtual X display with a
# window manager (without one a new dialog never gets the focus), a private session bus, the
# accessibility bus launcher and registry, speech-dispatcher on libao's null driver (with a
# blocked sound output Orca stalls after its second utterance), Orca with its debug log, then
# the program. screen-reader.py types the keys and checks what Orca said after each one.
# Every process started here is stopped here, by process id. Nothing waits a fixed time: each
# step waits for its condition, with a generous bound.
# With --late Orca starts after the program's window has the focus, as when a user starts the
# reader later: it must find the focus by asking. With --extended the walk goes through the
# extended grid's check-box and button cells; with --gallery PROGRAM is the gallery, walked
# through its three-state box, an in-place button and its date edit.
# Exit 77 (skipped) when Orca or another needed program is missing.
set -u
demo=$1
mode=${2:-}
window="Tickrow Demo"
[ "$mode" = --gallery ] && window="Tickrow Gallery"
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
for tool in Xvfb xdotool dbus-daemon dbus-send openbox speech-dispatcher python3; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
[ -x "$launcher" ] && [ -x "$registry" ] || { echo "the accessibility bus launcher or registry is missing"; exit 77; }
/usr/bin/python3 -c 'import importlib.util, sys, pyatspi; sys.exit(importlib.util.find_spec("orca.orca") is None)' 2>/dev/null || { echo "Orca or pyatspi missing"; exit 77; }

. "$here/session-processes.sh"

mkdir -m 700 -p "$work/run" "$work/config" "$work/home" "$work/orca-prefs" "$work/speechd-conf" "$work/speechd-log"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config HOME=$work/home
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
# Settings in memory: runs side by side do not switch "readers wanted" for each other.
export GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

start_display "$work/xvfb.log"
start_session_bus

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

"$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
launcher_pid=$!
pids+=($launcher_pid)
bus_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' '
}
bus_ready() { [ -n "$(bus_address)" ]; }
wait_for 900 bus_ready || fail "the accessibility bus did not start: $(cat "$work/launcher.log")"
export AT_SPI_BUS_ADDRESS=$(bus_address)
# The accessibility bus itself is the launcher's child.
for p in $(ps -o pid= --ppid "$launcher_pid"); do pids+=($p); done

"$registry" >/dev/null 2>&1 &
pids+=($!)
registry_up() {
  dbus-send --bus="$AT_SPI_BUS_ADDRESS" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}
wait_for 900 registry_up || fail "the accessibility registry did not start"

export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
cp -r /etc/speech-dispatcher/. "$work/speechd-conf/"
echo 'AudioOutputMethod "libao"' >>"$work/speechd-conf/speechd.conf"
echo 'default_driver=null' >"$HOME/.libao"
speech-dispatcher -s -t 0 -l 3 -c unix_socket -S "$work/speechd.sock" -C "$work/speechd-conf" \
  -L "$work/speechd-log" -P "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
pids+=($!)
wait_for 900 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start: $(cat "$work/speechd.out")"

start_orca() {
  /usr/bin/python3 "$here/orca-launch.py" "$work/orca-debug.txt" "$work/orca-prefs" >"$work/orca.out" 2>&1 &
  pids+=($!)
  orca_up() { grep -q "Starting ATSPI registry" "$work/orca-debug.txt"; }
  wait_for 1800 orca_up || fail "Orca did not start: $(tail -5 "$work/orca.out")"
}
start_demo() {
  local extended=
  [ "$mode" = --extended ] && extended=--extended
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" TICKROW_ACCESSIBILITY_DEBUG=1 "$demo" --backend=sdl $extended >"$work/demo.log" 2>&1 &
  demo_pid=$!
  pids+=($demo_pid)
}
window_shown() { xdotool search --onlyvisible --name "^$window\$"; }
if [ "$mode" = --late ]; then
  start_demo
  wait_for 900 window_shown || fail "the window did not show"
  start_orca
else
  start_orca
  start_demo
fi

/usr/bin/python3 "$here/screen-reader.py" "$work/orca-debug.txt" "$window" $mode
rc=$?
kill -0 "$demo_pid" 2>/dev/null || { echo "FAIL: the program ended during the walk"; cat "$work/demo.log"; exit 1; }
[ $rc -eq 0 ] || { echo "the program said:"; cat "$work/demo.log"; echo "Orca said:"; tail -5 "$work/orca.out"; }
exit $rc
