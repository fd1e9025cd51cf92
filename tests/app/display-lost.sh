#!/usr/bin/env bash
# The X server ends under the running program: the program says that the display was lost
# and ends with a non-zero status, at once. The wait is a poll with a generous bound, so a
# busy machine cannot make it fail; the time it took is printed.
# Exit 77 (skipped) without Xvfb or xdotool.
set -u
demo=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

. "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
app=
cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768 || fail "Xvfb did not start"

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$demo" --backend=sdl 2>"$work/stderr" &
app=$!
poll_until 60 find_window 'Tickrow Demo' || fail "the main window did not appear"

start=$(date +%s%N)
kill -KILL "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
for _ in $(seq 6000); do kill -0 "$app" 2>/dev/null || break; sleep 0.01; done
kill -0 "$app" 2>/dev/null && fail "the program still runs 60 seconds after its X server ended"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
wait "$app"
rc=$?
app=
echo "the program ended ${ms} ms after its X server, with status $rc"
[ $rc -ne 0 ] || fail "the program ended with status 0 after losing its display"
grep -q "was lost" "$work/stderr" || fail "the program did not say that the display was lost: $(cat "$work/stderr")"
# The status is not 0 here whatever happened, so a sanitizer's report is looked for by its words.
grep -qE 'ThreadSanitizer|AddressSanitizer|runtime error:' "$work/stderr" && fail "a sanitizer reported: $(cat "$work/stderr")"
echo "1 passed, 0 failed"
