#!/usr/bin/env bash
# Korean typed into the gallery's Notes editor through a real input method: IBus with its
# hangul engine on a virtual X display, a stand-in panel that logs where the program says its
# caret is, and the accessibility bus to read the cell back. After "g k s r m" (한 committed,
# 그 composing) the syllable must be drawn where the program says its caret is; after "f" and
# Return the record stores 한글. Every process started here is stopped here, by process id.
# Nothing waits a fixed time. Exit 77 (skipped) when a needed program or binding is missing.
set -u
gallery=$1
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
memconf=/usr/libexec/ibus-memconf
for tool in Xvfb xdotool dbus-daemon dbus-send ibus-daemon ibus python3; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
for program in "$launcher" "$registry" "$memconf"; do
  [ -x "$program" ] || { echo "$program missing"; exit 77; }
done
/usr/bin/python3 -c '
import gi
gi.require_version("IBus", "1.0"); gi.require_version("Gdk", "3.0")
from gi.repository import IBus, Gdk
import pyatspi' 2>/dev/null || { echo "the IBus, Gdk or accessibility binding is missing"; exit 77; }

. "$here/../app/session-processes.sh"

# A home of its own: IBus writes its address under it, where SDL's client looks for it.
mkdir -m 700 "$work/home" "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run GSETTINGS_BACKEND=memory
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS IBUS_ADDRESS NO_AT_BRIDGE

start_display
start_session_bus

ibus-daemon --panel=disable --emoji-extension=disable --config="$memconf" --replace >"$work/ibus.log" 2>&1 &
pids+=($!)
ibus_up() { ls "$XDG_CONFIG_HOME"/ibus/bus/* && ibus list-engine | grep -q hangul; }
wait_for 900 ibus_up || fail "ibus-daemon did not come up: $(cat "$work/ibus.log")"
hangul_engine() { ibus engine hangul && [ "$(ibus engine)" = hangul ]; }
wait_for 300 hangul_engine || fail "the hangul engine could not be chosen"

/usr/bin/python3 "$here/input-method-panel.py" >"$work/panel.log" 2>&1 &
pids+=($!)
wait_for 300 grep -q PANEL-READY "$work/panel.log" || fail "the stand-in panel did not start: $(cat "$work/panel.log")"

"$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
pids+=($!)
bus_address() { dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' '; }
bus_ready() { [ -n "$(bus_address)" ]; }
wait_for 900 bus_ready || fail "the accessibility bus did not start"
export AT_SPI_BUS_ADDRESS=$(bus_address)
"$registry" >/dev/null 2>&1 &
pids+=($!)
registry_up() {
  dbus-send --bus="$AT_SPI_BUS_ADDRESS" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q true
}
wait_for 900 registry_up || fail "the accessibility registry did not start"

export SDL_IM_MODULE=ibus XMODIFIERS=@im=ibus
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$gallery" --backend=sdl >"$work/gallery.log" 2>&1 &
app=$!
pids+=($app)
said() { echo "the gallery said:"; cat "$work/gallery.log"; echo "the panel logged:"; cat "$work/panel.log"; }

# The Notes cell of the first record: its place, then its stored text.
cell() { /usr/bin/python3 "$here/read-cell.py" 0 Notes >"$work/cell" 2>/dev/null && grep -q '^EXTENTS' "$work/cell"; }
wait_for 900 cell || { said; fail "the Notes cell could not be read: $(cat "$work/cell")"; }
read -r _ cx cy cw ch < <(grep '^EXTENTS' "$work/cell")
gallery_window() { [ -n "$(xdotool search --onlyvisible --name '^Tickrow Gallery$' 2>/dev/null | head -n1)" ]; }
wait_for 300 gallery_window || fail "the gallery's window did not appear"
win=$(xdotool search --onlyvisible --name '^Tickrow Gallery$' | head -n1)
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
wait_for 300 focused || { xdotool windowfocus "$win" 2>/dev/null; wait_for 300 focused || fail "the gallery did not get the keyboard focus"; }

xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) click 1
# The engine starts in Latin mode; Shift+Space switches Hangul on.
xdotool key shift+space
for key in g k s r m; do xdotool key "$key"; done

# Mid-syllable: the editor tells the input method where the composing 그 stands, wider than a
# caret and inside the cell, and draws it there. The rectangles logged go composition (ㅎ 하 한),
# caret (한 committed), composition again (ㄱ 그): the last one is 그's once a composition
# followed a commit.
composing_at() {
  grep '^CURSOR' "$work/panel.log" | awk '{ if ($4 > 1) { if (c) r = 1; s = 1 } else if (s) c = 1; w = $4 } END { exit !(r && w > 1) }' || return 1
  read -r _ px py pw ph < <(grep '^CURSOR' "$work/panel.log" | tail -n1)
  [ "$px" -ge "$cx" ] && [ "$px" -lt $((cx + cw)) ] && [ "$py" -ge "$cy" ] && [ "$py" -lt $((cy + ch)) ]
}
wait_for 300 composing_at || { said; fail "no composition rectangle inside the cell ($cx $cy $cw $ch)"; }
drawn() { [ "$(/usr/bin/python3 "$here/screen-dark-pixels.py" "$px" "$py" "$pw" "$ph")" -ge 8 ]; }
wait_for 300 drawn || { said; fail "the composing syllable is not drawn at $px $py $pw $ph"; }
grep -q '^PANEL-PREEDIT [^ ]' "$work/panel.log" && { said; fail "the preedit was left to the panel to show"; }

xdotool key f Return
stored() { /usr/bin/python3 "$here/read-cell.py" 0 Notes >"$work/cell" 2>/dev/null && grep -qx 'VALUE:한글' "$work/cell"; }
wait_for 300 stored || { said; fail "the cell stores $(grep VALUE "$work/cell"), not 한글"; }

kill -TERM "$app"
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_for 300 ended || fail "the gallery did not end on SIGTERM"
wait "$app"
status=$?
[ $status -eq 0 ] || { said; fail "the gallery ended with status $status"; }
echo "1 passed, 0 failed"
