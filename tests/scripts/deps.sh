#!/usr/bin/env bash
# What scripts/deps asks for, target by target: the programs need their libraries only, the
# tests add their tools and a database server, the fuzz targets add clang.
set -u
deps=$1
fail() { echo "FAIL: $*"; exit 1; }
list() { bash "$deps" --list "$1" || fail "scripts/deps --list $1 failed"; }

for target in demo gallery pictures; do
  packages=$(list $target)
  for p in libsdl2-dev libpango1.0-dev libsqlite3-dev libpq-dev; do
    grep -qx "$p" <<<"$packages" || fail "$target lacks $p"
  done
  for p in postgresql clang googletest libgtest-dev libbenchmark-dev xvfb valgrind; do
    grep -qx "$p" <<<"$packages" && fail "$target asks for $p, which only tests, benchmarks or fuzzing need"
  done
done
packages=$(list test)
for p in libsdl2-dev googletest libgtest-dev libbenchmark-dev xvfb xdotool postgresql valgrind; do
  grep -qx "$p" <<<"$packages" || fail "test lacks $p"
done
grep -qx clang <<<"$packages" && fail "test asks for clang, which only the fuzz targets need"
grep -qx clang <<<"$(list fuzz)" || fail "fuzz lacks clang"
grep -qx doxygen <<<"$(list docs)" || fail "docs lacks doxygen"
grep -qx doxygen <<<"$(list test)" && fail "test asks for doxygen, which only the API reference needs"
grep -qx dpkg-dev <<<"$(list package)" || fail "package lacks dpkg-dev"
grep -qx libcairo2-dev <<<"$(list package)" || fail "package lacks the libraries it builds with"
for p in postgresql clang doxygen dpkg-dev; do
  grep -qx "$p" <<<"$(bash "$deps" --list)" || fail "all (CI) lacks $p"
done
out=$(bash "$deps" --list nonsense 2>&1)
[ $? -eq 2 ] && [[ $out == *"no target 'nonsense'"* ]] || fail "an unknown target is not refused by name: $out"
echo "1 passed, 0 failed"
