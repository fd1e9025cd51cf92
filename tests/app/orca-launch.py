#!/usr/bin/python3
# Starts Orca 43 with its full debug log (its "SPEECH OUTPUT" lines are what it says), without
# /usr/bin/orca's check for another Orca of the same user anywhere on the machine, which would
# make runs side by side refuse each other. The process is renamed, so that no other Orca's
# check sees this one.
# Usage: orca-launch.py DEBUG_FILE PREFS_DIR
import sys

debug_file, prefs_dir = sys.argv[1], sys.argv[2]
sys.argv = ["orca-test"]
try:
    from ctypes import byref, cdll, create_string_buffer
    cdll.LoadLibrary("libc.so.6").prctl(15, byref(create_string_buffer(b"orca-test")), 0, 0, 0)
except Exception:
    pass

from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(debug_file, "w", buffering=1)  # line-buffered: read while it runs

import gi  # noqa: E402
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402
if Gdk.Display.get_default() is None:
    print("no display")
    sys.exit(1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(prefs_dir, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
