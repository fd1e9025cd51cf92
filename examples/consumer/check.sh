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

  # Built with pkg-config alone, it finds the data of the prefix it was installed to; the
  # installed libraries know no source tree, so this one is out of their reach.
  pc_dir=$(dirname "$(find "$work/stage" -name tickrow.pc | head -n1)")
  flags=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs tickrow)
  # shellcheck disable=SC2086
  c++ -o "$work/pkg-config-consumer" "$here/main.cpp" $flags
  # Shared libraries outside the loader's folders are found as a user of the prefix finds them.
  export LD_LIBRARY_PATH=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --variable=libdir tickrow)
  out=$(cd "$work" && ./pkg-config-consumer)
  echo "$out"
  # The installed version header and tickrow.pc tell the same version.
  version=$(PKG_CONFIG_PATH="$pc_dir" pkg-config --modversion tickrow)
  [[ $out == *"(Tickrow $version)"* ]] || { echo "check.sh: the consumer does not print Tickrow $version" >&2; exit 1; }

  # The README's program, as it stands there, builds the same way; without a display it says
  # why it cannot start and ends with a failure status instead of aborting.
  sed -n '/^```cpp$/,/^```$/p' "$here/../../README.md" |
    awk '/^```cpp$/ { n++; next } /^```$/ { next } n == 1' > "$work/readme.cpp"
  grep -q 'catch (const Exception' "$work/readme.cpp" || { echo "check.sh: the README's program catches no Exception" >&2; exit 1; }
  # shellcheck disable=SC2086
  c++ -o "$work/readme-program" "$work/readme.cpp" $flags
  set +e
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./readme-program 2>&1)
  rc=$?
  set -e
  echo "$out"
  if [ $rc -ne 1 ] || [ -z "$out" ]; then
    echo "check.sh: the README's program without a display ended with $rc instead of 1 and a message" >&2
    exit 1
  fi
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
