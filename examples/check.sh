#!/usr/bin/env bash
# Builds the examples against Tickrow's installation as a user would, and runs them:
#   check.sh build TICKROW_BUILD WORK   installs the build to WORK/stage and builds the examples
#                                       there with find_package, without the test packages
#   check.sh run WORK NAME              runs example-NAME on the headless desktop with
#                                       --screenshot, which must write a PNG
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
# The programs must find their run-time data by themselves.
unset TICKROW_FONTCONFIG_DIR

case $mode in
build)
  from=$2; work=$3
  rm -rf "$work"
  mkdir -p "$work"
  cmake --install "$from" --prefix "$work/stage" >/dev/null
  cmake -S "$here" -B "$work/build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_PREFIX_PATH="$work/stage" \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
  cmake --build "$work/build" -j "${EXAMPLES_JOBS:-3}"
  ;;
run)
  work=$2; name=$3
  picture=$work/$name.png
  rm -f "$picture"
  (cd "$work" && ./build/example-"$name" --screenshot="$picture")
  [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    { echo "check.sh: example-$name wrote no PNG to $picture" >&2; exit 1; }
  ;;
*)
  echo "check.sh: mode '$mode' is neither build nor run" >&2
  exit 2
  ;;
esac
