#!/usr/bin/env bash
# A program's command of the README as a new user types it, `make demo` (or `make gallery`)
# with no ARGS, from the top of the tree, on this build folder:
#   make-demo.sh SOURCE BUILD BUILD_TYPE TARGET PROGRAM TITLE
#   1. without a display: the program says how to run it headless, and make fails with it;
#   2. under Xvfb: the window of that title appears; SIGTERM ends the program, and make with
#      it, with status 0;
#   3. for the demonstration, the README's pair `ARGS='--write-sample=FILE'`, then
#      `ARGS='--database=sqlite:FILE'`, which opens the window over that file.
# Exit 77 (skipped) without Xvfb or xdotool.
set -u
source_dir=$1
build_dir=$2
build_type=$3
target=$4
program_path=$build_dir/$5
title=$6
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

# The make that runs the tests must not lend this one its job slots; the folder and its build
# type are this build's, so that nothing is configured otherwise or built again.
make_demo=(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL
           make --no-print-directory -C "$source_dir" "$target" BUILD="$build_dir" BUILD_TYPE="$build_type")

out=$(unset DISPLAY WAYLAND_DISPLAY; timeout 300 "${make_demo[@]}" 2>&1)
rc=$?
[ $rc -eq 2 ] || fail "make $target without a display ended with $rc instead of 2: $out"
case $out in
*"$program_path --screenshot="*) ;;
*) fail "make $target without a display did not say how to run the program headless: $out" ;;
esac

. "$(dirname "$0")/xvfb.sh"
make_pid=
cleanup() {
  [ -n "$make_pid" ] && kill -- -"$make_pid" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
}
trap cleanup EXIT
start_xvfb 1280x800 || fail "Xvfb did not start"

# Its own process group, so that cleanup reaches the program under make.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" setsid "${make_demo[@]}" > "$xvfb_work/make.log" 2>&1 &
make_pid=$!
show_window "$title" || fail "make $target opened no window: $(cat "$xvfb_work/make.log")"

# end_under_make WHAT: SIGTERM to the program that make started; make must end with 0.
end_under_make() {
  local program rc
  program=$(pgrep -g "$make_pid" -f "^$program_path" | head -n1)
  [ -n "$program" ] || fail "no $program_path runs under $1"
  kill -TERM "$program"
  wait "$make_pid"
  rc=$?
  make_pid=
  [ $rc -eq 0 ] || fail "$1 ended with $rc after SIGTERM: $(cat "$xvfb_work/make.log")"
}
end_under_make "make $target"

# The demonstration over SQLite, as the README shows it: write the sample, then open it.
if [ "$target" = demo ]; then
  sample=$xvfb_work/emp.db
  "${make_demo[@]}" ARGS="--write-sample=$sample" >/dev/null 2>&1 || fail "make demo ARGS='--write-sample=FILE' failed"
  [ -s "$sample" ] || fail "make demo ARGS='--write-sample=FILE' wrote no file"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" setsid "${make_demo[@]}" ARGS="--database=sqlite:$sample" \
    > "$xvfb_work/make.log" 2>&1 &
  make_pid=$!
  show_window "$title" || fail "make demo ARGS='--database=sqlite:FILE' opened no window: $(cat "$xvfb_work/make.log")"
  end_under_make "make demo ARGS='--database=sqlite:FILE'"
fi
echo "1 passed, 0 failed"
