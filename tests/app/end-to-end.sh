#!/usr/bin/env bash
# The demonstration in a real window on a virtual X display, operated with xdotool:
#   1. Ctrl+click two data rows, press "Get Salary Sum", see the message box, close it;
#   2. tick three records by their boxes, release on the header box (which keeps only the
#      current record), press the button, see the message box, close it;
#   3. click a data row, leave the grid for the button with Ctrl+Tab, press Space, see the
#      message box, close it;
#   4. click a data row and press Ctrl+C: xclip reads the record from the desktop's clipboard.
# After each box the keyboard is the main window's again, though no window manager runs.
# Then SIGTERM ends the program, which exits with status 0. Before that, without a display:
# the program says how to run it headless instead of opening a window nobody sees.
# Exit 77 (skipped) without Xvfb or xdotool.
set -u
demo=$1
version=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

[ "$("$demo" --version)" = "Tickrow Demo $version" ] || fail "--version does not print the project's version $version"
for backend in "" --backend=sdl; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$demo" $backend 2>&1)
  rc=$?
  [ $rc -eq 2 ] || fail "without a display ${backend:-(no options)} ended with $rc instead of 2"
  # The hints name the program as it was started, so that they can be pasted as they stand.
  case $out in *"$demo --screenshot="*) ;; *) fail "without a display ${backend:-(no options)} did not say how to run $demo headless: $out" ;; esac
done

. "$(dirname "$0")/xvfb.sh"
app=
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; stop_xvfb; wait 2>/dev/null; }
trap cleanup EXIT
start_xvfb 1280x800 || fail "Xvfb did not start"

# Under the address sanitizer the X and GL driver libraries, unloaded by then, leave allocations
# at exit that cannot be told apart from ours; the unit suites check our own leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$demo" --backend=sdl &
app=$!
show_window 'Tickrow Demo' || fail "the main window did not appear"

# Client points of the grid: rows of 18 pixels under an 18-pixel title row; the indicator
# column is 24 pixels wide; the button runs along the bottom.
# The X server keeps the order of what xdotool sends, and the program handles its events in
# that order, so clicks need no pauses between them; what the program shows is waited for by
# polling, with bounds that only keep a broken run from hanging.
ctrl_click() { xdotool mousemove $((X + $1)) $((Y + $2)) keydown ctrl click 1 keyup ctrl; }
box_gone() { no_box 'Tickrow Demo' "$main"; }
# sum_and_close_box WHAT [KEYS]: presses the button (with KEYS, by keyboard), then closes the box.
sum_and_close_box() {
  if [ $# -gt 1 ]; then xdotool key $2; else click 297 414; fi
  main=$win
  poll_until 60 find_box 'Tickrow Demo' "$main" || fail "$1: no message box appeared"
  box=$win
  win=$main
  # Enter goes to the window with the keyboard focus: wait until the box has it.
  poll_until 60 has_focus "$box" || fail "$1: the message box did not get the keyboard focus"
  xdotool key Return
  poll_until 60 box_gone || fail "$1: Enter did not close the message box"
  # No window manager runs here: the program itself gives the focus back to its main window.
  poll_until 60 has_focus "$win" || fail "$1: the main window did not get the keyboard focus back"
}

ctrl_click 100 45
ctrl_click 100 81
sum_and_close_box "Ctrl+click"

click 12 27
click 12 45
click 12 63
click 12 9
sum_and_close_box "boxes and header"

click 100 45
sum_and_close_box "Ctrl+Tab and Space" "ctrl+Tab space"

# Ctrl+C in the grid puts the record a click selected on the desktop's clipboard, where
# another program reads it: the title line, then the record.
clipboard_has() { xclip -o -selection clipboard 2>/dev/null | grep -q "$1"; }
if command -v xclip >/dev/null; then
  click 100 63
  xdotool key ctrl+c
  poll_until 60 clipboard_has $'^EmpNo\tLastName\tFirstName' || fail "Ctrl+C put no title line on the clipboard"
  [ "$(xclip -o -selection clipboard | wc -l)" -eq 2 ] || fail "Ctrl+C did not copy the one selected record: $(xclip -o -selection clipboard)"
  clipboard_has $'^5\tCalloway\t' || fail "Ctrl+C did not copy the clicked record: $(xclip -o -selection clipboard)"
else
  echo "xclip missing: the clipboard round is skipped"
fi

app_ended() { ! kill -0 "$app" 2>/dev/null; }
kill -TERM "$app"
poll_until 60 app_ended || fail "the program did not end on SIGTERM"
wait "$app"
rc=$?
app=
[ $rc -eq 0 ] || fail "the program ended with status $rc"
echo "1 passed, 0 failed"
