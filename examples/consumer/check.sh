#!/usr/bin/env bash
# Builds and runs the consumer program against Tickrow as a user would:
#   check.sh install   TICKROW_BUILD WORK   installs the build to WORK/stage, then builds the
#                                           program with find_package and with pkg-config
#   check.sh subdirectory TICKROW_SOURCE WORK  builds Tickrow inside the program's own build
# Either way without GoogleTest or Google Benchmark, and run on the headless desktop.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1; from=$2; work=$3
jobs=${CONSUMER_JOBS:-3}
no_test_packages=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
# The program must find its run-time data by itself.
unset TICKROW_FONTCONFIG_DIR

rm -rf "$work"
mkdir -p "$work"
case $mode in
install)
  cmake --install "$from" --prefix "$work/stage" >/dev/null
  cmake -S "$here" -B "$work/find-package" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_PREFIX_PATH="$work/stage" "${no_test_packages[@]}" >/dev/null
  cmake --build "$work/find-package" -j "$jobs"
  "$work/find-package/consumer"

  pc_dir=$(dirname "$(find "$work/stage" -name tickrow.pc | head -n1)")
  flags=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs tickrow)
  # shellcheck disable=SC2086
  c++ -o "$work/pkg-config-consumer" "$here/main.cpp" $flags
  # Built without the CMake package, it learns the data folder from the environment.
  TICKROW_FONTCONFIG_DIR="$(PKG_CONFIG_PATH="$pc_dir" pkg-config --variable=datadir tickrow)/fonts" \
    "$work/pkg-config-consumer"
  ;;
subdirectory)
  cmake -S "$here" -B "$work/add-subdirectory" -DCMAKE_BUILD_TYPE=Debug \
        -DTICKROW_SOURCE_DIR="$from" "${no_test_packages[@]}" >/dev/null
  cmake --build "$work/add-subdirectory" -j "$jobs"
  "$work/add-subdirectory/consumer"
  ;;
*)
  echo "check.sh: mode '$mode' is neither install nor subdirectory" >&2
  exit 2
  ;;
esac
