#!/usr/bin/env bash
# The demonstration in a real window on a virtual X display, operated with xdotool: tick three
# records by their boxes, release on the header box (which keeps only the current record), press
# "Get Salary Sum" and wait for the message box. Exit 77 (skipped) without Xvfb or xdotool.
set -u
demo=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

for n in $(seq 91 140); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() { kill "$app" "$xvfb" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

"$demo" --backend=sdl &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tickrow Demo$' | head -n1)
[ -n "$win" ] || { echo "FAIL: the main window did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# Indicator boxes of the first three data rows (rows of 17 pixels under a 17-pixel title row).
click 12 26
click 12 43
click 12 60
click 12 8
click 297 414

box=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tickrow$' | head -n1)
[ -n "$box" ] || { echo "FAIL: no message box appeared"; exit 1; }
xdotool key --window "$box" Return
sleep 0.5
kill -TERM "$app"
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "FAIL: the program did not end on SIGTERM"; exit 1; fi
echo "1 passed, 0 failed"
