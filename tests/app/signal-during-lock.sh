#!/usr/bin/env bash
# SIGTERM while the program's statement waits on another user's lock of its table: the program
# ends, though its lock wait is far longer than the test. Over a SQLite file, or with
# "postgres SERVER" (SERVER: tickrow-test-postgres) over a PostgreSQL table. The waits are
# polls with a generous bound; the time it took is printed.
# Exit 77 (skipped) without Xvfb, xdotool, or the engine's shell (sqlite3, psql) and server.
set -u
demo=$1
engine=${2:-sqlite}
server=${3:-}
shell=sqlite3
[ "$engine" = postgres ] && shell=psql
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v $shell >/dev/null ||
  { echo "Xvfb, xdotool or $shell missing"; exit 77; }
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }

. "$(dirname "$0")/xvfb.sh"
work=$(mktemp -d)
app=
holder=
cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  [ -n "$holder" ] && kill -KILL "$holder" 2>/dev/null
  exec 4>&- 5>&- 2>/dev/null # the server stops when its input ends
  stop_xvfb
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1024x768 || fail "Xvfb did not start"

# Enough rows that the last page is not in the grid's window of rows.
if [ "$engine" = postgres ]; then
  mkfifo "$work/server"
  "$server" <"$work/server" >"$work/server.out" 2>&1 &
  exec 5>"$work/server"
  poll_until 120 grep -q '^postgresql://' "$work/server.out" || {
    grep -q . "$work/server.out" && [ -n "${TICKROW_SKIP_POSTGRES:-}" ] && { cat "$work/server.out"; exit 77; }
    fail "the PostgreSQL server did not start: $(cat "$work/server.out")"; }
  database=$(head -n1 "$work/server.out")
  psql -q "$database" -c "CREATE TABLE employee (EmpNo integer PRIMARY KEY, LastName varchar(20), Salary double precision);
    INSERT INTO employee SELECT i * 2, 'Last' || i, i FROM generate_series(1, 6000) i" || fail "the table was not made"
else
  "$demo" --write-sample="$work/e.db" || fail "the sample database was not written"
  columns=$(sqlite3 "$work/e.db" "SELECT group_concat(name, ', ') FROM pragma_table_info('employee') WHERE name <> 'EmpNo'")
  for step in 1 2 3 4 5 6 7; do
    sqlite3 "$work/e.db" "INSERT INTO employee (EmpNo, $columns) SELECT EmpNo + (SELECT max(EmpNo) FROM employee), $columns FROM employee" ||
      fail "the rows were not added"
  done
  database=sqlite:$work/e.db
fi

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$demo" --backend=sdl "--database=$database" --lock-wait=3600 2>"$work/stderr" &
app=$!
poll_until 60 find_window 'Tickrow Demo' || fail "the main window did not appear"
main=$win

# Another user takes the table and keeps it: readers wait too.
mkfifo "$work/holder"
if [ "$engine" = postgres ]; then
  psql -q "$database" <"$work/holder" >"$work/holder.out" 2>&1 &
  holder=$!
  exec 4>"$work/holder"
  echo "BEGIN; LOCK TABLE employee IN ACCESS EXCLUSIVE MODE;" >&4
  locked() { [ "$(psql -Atq "$database" -c "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation
    WHERE c.relname = 'employee' AND l.mode = 'AccessExclusiveLock' AND l.granted")" = 1 ]; }
  waiting() { [ "$(psql -Atq "$database" -c "SELECT count(*) FROM pg_locks WHERE NOT granted")" -gt 0 ]; }
else
  sqlite3 "$work/e.db" <"$work/holder" >"$work/holder.out" 2>&1 &
  holder=$!
  exec 4>"$work/holder"
  echo "BEGIN EXCLUSIVE; SELECT 'locked';" >&4
  locked() { grep -q locked "$work/holder.out"; }
  # SQLite shows no waiter: a moment lets the program reach the statement; a signal before
  # it must end the program all the same.
  waiting() { sleep 1; }
fi
poll_until 60 locked || fail "the lock was not taken: $(cat "$work/holder.out")"

# The last page needs a statement, which now waits on the lock.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --window "$main" ctrl+End
poll_until 60 waiting || fail "the program's statement did not wait on the lock"

start=$(date +%s%N)
kill -TERM "$app"
poll_until 30 bash -c "! kill -0 $app 2>/dev/null" || fail "the program still runs 30 seconds after SIGTERM"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
wait "$app"
rc=$?
app=
echo "the program ended ${ms} ms after SIGTERM, with status $rc"
[ $rc -eq 0 ] || fail "the program ended with status $rc: $(cat "$work/stderr")"
grep -qE 'ThreadSanitizer|AddressSanitizer|runtime error:' "$work/stderr" && fail "a sanitizer reported: $(cat "$work/stderr")"
echo "1 passed, 0 failed"
