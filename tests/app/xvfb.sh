# Sourced by the end-to-end scripts: start_xvfb WIDTHxHEIGHT starts a fresh Xvfb on a display
# it chooses itself, once it accepts connections, and exports DISPLAY; the server keeps its
# default of resetting when the last client leaves, as xvfb-run has it. Sets $xvfb (its pid)
# and $xvfb_work (a folder removed by stop_xvfb).
start_xvfb() {
  xvfb_work=$(mktemp -d)
  mkfifo "$xvfb_work/displayfd"
  exec 3<> "$xvfb_work/displayfd"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  local number=
  read -r -t 60 number <&3
  exec 3<&-
  [ -n "$number" ] || return 1
  export DISPLAY=:$number
}

stop_xvfb() {
  [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  xvfb=
  [ -n "${xvfb_work:-}" ] && rm -rf "$xvfb_work"
  xvfb_work=
}

# poll_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after
# SECONDS. The bound only keeps a broken run from hanging.
poll_until() {
  local tries=$(( $1 * 20 ))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.05; done
  return 1
}

# find_window TITLE: sets $win to a visible window of that title, now; fails when there is
# none. A search can meet a window that the program destroys while xdotool looks at it (an
# X error that ends that xdotool), so callers poll it instead of relying on one --sync.
find_window() {
  win=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
  [ -n "$win" ]
}

# find_box TITLE MAIN: sets $win to a visible window of that title other than window MAIN (a
# program's message box is titled as its main window); fails when there is none.
find_box() {
  win=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | head -n1)
  [ -n "$win" ]
}
# no_box TITLE MAIN: no visible window of that title but MAIN.
no_box() { local win; ! find_box "$1" "$2"; }

# show_window TITLE: waits for the visible window of that title; sets $win and its place on
# the screen ($X, $Y, $WIDTH, $HEIGHT). Fails when it does not appear.
show_window() {
  poll_until 60 find_window "$1" || return 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
}

# click X Y: a click at that client point of the window show_window found.
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# has_focus WINDOW: the window that has the keyboard focus is WINDOW.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
