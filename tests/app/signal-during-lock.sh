#!/usr/bin/env bash
# SIGTERM while the program's statement waits on another user's lock of its SQLite table: the
# program ends, though its lock wait is far longer than the test. The waits are polls with a
# generous bound; the time it took is printed.
# Exit 77 (skipped) without Xvfb, xdotool or the sqlite3 shell.
set -u
demo=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v sqlite3 >/dev/null ||
  { echo "Xvfb, xdotool or sqlite3 missing"; exit 77; }
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

. "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
app=
holder=
cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  [ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768 || fail "Xvfb did not start"

# Enough rows that the last page is not in the grid's window of rows.
"$demo" --write-sample="$work/e.db" || fail "the sample database was not written"
columns=$(sqlite3 "$work/e.db" "SELECT group_concat(name, ', ') FROM pragma_table_info('employee') WHERE name <> 'EmpNo'")
for step in 1 2 3 4 5 6 7; do
  sqlite3 "$work/e.db" "INSERT INTO employee (EmpNo, $columns) SELECT EmpNo + (SELECT max(EmpNo) FROM employee), $columns FROM employee" ||
    fail "the rows were not added"
done

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$demo" --backend=sdl "--database=sqlite:$work/e.db" --lock-wait=3600 2>"$work/stderr" &
app=$!
poll_until 60 find_window 'Tickrow Demo' || fail "the main window did not appear"
main=$win

# Another user takes the file and keeps it: readers wait too.
mkfifo "$work/holder"
sqlite3 "$work/e.db" <"$work/holder" >"$work/holder.out" 2>&1 &
holder=$!
exec 4>"$work/holder"
echo "BEGIN EXCLUSIVE; SELECT 'locked';" >&4
poll_until 60 grep -q locked "$work/holder.out" || fail "the lock was not taken: $(cat "$work/holder.out")"

# The last page needs a statement, which now waits on the lock.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --window "$main" ctrl+End
sleep 1 # lets the program reach the statement; a signal before it must end the program too

start=$(date +%s%N)
kill -TERM "$app"
poll_until 30 bash -c "! kill -0 $app 2>/dev/null" || fail "the program still runs 30 seconds after SIGTERM"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
wait "$app"
rc=$?
app=
echo "the program ended ${ms} ms after SIGTERM, with status $rc"
grep -qE 'ThreadSanitizer|AddressSanitizer|runtime error:' "$work/stderr" && fail "a sanitizer reported: $(cat "$work/stderr")"
echo "1 passed, 0 failed"
