#!/usr/bin/env bash
# Every class and struct that a room's header defines at namespace scope carries TICKROW_API:
# a shared build exports nothing else, and a class without it links in the static build only.
# (One-line definitions with nothing to export, `struct TWMPaint : TMessage {};`, need none.)
#   exports.sh SOURCE_DIR
set -u
cd "$1" || exit 1
unmarked=$(grep -nE '^(template <.*> *)?(class|struct) +[A-Za-z_]' platform/*/*.h platform/backend/*/*.h components/*/*.h |
  grep -vE '^[^:]+:[0-9]+:(template <.*> *)?(class|struct) +TICKROW_API ' |
  grep -vE ';\s*(//.*)?$' | grep -vE ':(class|struct) +[A-Za-z_0-9]+<')
if [ -n "$unmarked" ]; then
  echo "$unmarked"
  echo "FAIL: these classes are not exported from the shared libraries: write 'class TICKROW_API Name' (TickrowExport.h)"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
