#!/usr/bin/env bash
# A program given a database it cannot open says why on stderr, without any part of the
# password: in the URL's user-info with a bad percent-encoding, and unquoted with a space in
# the query part (no server needed: the engine refuses the first, finds no socket for the second).
set -u
program=$1
failed=0
check() {
  local name=$1 connection=$2 says=$3
  shift 3
  local out
  out=$(PGHOST=/nonexistent "$program" --backend=headless "--database=$connection" 2>&1 >/dev/null)
  if [ $? = 0 ]; then echo "$name: started"; failed=1; return; fi
  case $out in *"$says"*) ;; *) echo "$name: does not say '$says': $out"; failed=1 ;; esac
  for part in "$@"; do
    case $out in *"$part"*) echo "$name: repeats '$part': $out"; failed=1 ;; esac
  done
}
check "user-info" 'postgresql://tickrow:Secret%zzPass@/postgres' 'Cannot connect to the PostgreSQL server' Secret zzPass
check "query part" 'postgresql:///postgres?host=/nonexistent&password=open sesame' 'Cannot connect to the PostgreSQL server' 'open sesame' sesame
check "key=value" "host=/nonexistent password='open sesame'" 'names no known engine' 'open sesame' sesame
[ $failed = 0 ] && echo "passed"
exit $failed
