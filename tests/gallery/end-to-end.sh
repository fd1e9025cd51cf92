#!/usr/bin/env bash
# The gallery in a real SDL window on a virtual X display, operated with xdotool: tick two
# records by their boxes, release on the header box (all records), press the button cell of
# the third record and close the message box it shows, switch to the dark look and back, then
# SIGTERM ends the program with status 0. First the mouse rests on a Notes cell too narrow
# for its text, and the hint with the whole text shows beside the cursor. Before that, without
# a display, the program says how to run it headless. Exit 77 (skipped) without Xvfb, xdotool
# or xwininfo.
set -u
gallery=$1
version=$2
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

[ "$("$gallery" --version)" = "Tickrow Gallery $version" ] || fail "--version does not print the project's version $version"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$gallery" 2>&1)
rc=$?
[ $rc -eq 2 ] || fail "without a display it ended with $rc instead of 2"
case $out in *"$gallery --screenshot="*) ;; *) fail "without a display it did not say how to run it headless: $out" ;; esac
"$gallery" --extended >/dev/null 2>&1 && fail "--extended, the demonstration's option, was taken"

. "$(dirname "$0")/../app/xvfb.sh"
app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; stop_xvfb; wait 2>/dev/null; }
trap cleanup EXIT
start_xvfb 1280x800 || fail "Xvfb did not start"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$gallery" --backend=sdl &
app=$!
show_window 'Tickrow Gallery' || fail "the main window did not appear"

# Client points: a 17-pixel title row over data rows 34 pixels high; the indicator column is
# 24 pixels wide, the button column (EmpNo) 52 pixels wide beside it; the look buttons stand
# at the right. What the program shows is waited for by polling, with bounds that only keep a
# broken run from hanging.
box_gone() { no_box 'Tickrow Gallery' "$main"; }

# hint_near PX PY: a nameless window of the program (the hint) shows with its top left within
# a few pixels beside and at most a line below the screen point PX, PY.
hint_near() {
  xwininfo -root -tree | awk -v px="$1" -v py="$2" '
    /has no name/ && /tickrow-gallery/ { split($NF, at, "+"); if (at[2] >= px - 40 && at[2] <= px + 40 && at[3] >= py && at[3] <= py + 60) near = 1 }
    END { exit !near }'
}
xdotool mousemove $((X + 700)) $((Y + 30))
xdotool mousemove $((X + 702)) $((Y + 32))
poll_until 30 hint_near $((X + 702)) $((Y + 32)) || fail "no hint showed beside the cursor over the cut Notes cell: $(xwininfo -root -tree | grep tickrow-gallery)"

click 12 34
click 12 68
click 12 8
click 50 102
main=$win
poll_until 60 find_box 'Tickrow Gallery' "$main" || fail "the button cell showed no message box"
box=$win
win=$main
poll_until 60 has_focus "$box" || fail "the message box did not get the keyboard focus"
xdotool key Return
poll_until 60 box_gone || fail "Enter did not close the message box"

click 1039 262
click 967 262

app_ended() { ! kill -0 "$app" 2>/dev/null; }
kill -TERM "$app"
poll_until 60 app_ended || fail "the program did not end on SIGTERM"
wait "$app"
rc=$?
app=
[ $rc -eq 0 ] || fail "the program ended with status $rc"
echo "1 passed, 0 failed"
