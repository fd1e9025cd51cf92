#!/usr/bin/python3
# A stand-in IBus panel: prints "CURSOR x y w h" each time a client tells the input method where
# its caret is (screen coordinates: where a candidate window would open), and "PANEL-PREEDIT"
# when a client leaves the preedit to the panel instead of drawing it itself.
import sys
import gi
gi.require_version("IBus", "1.0")
from gi.repository import IBus, GLib

IBus.init()
bus = IBus.Bus()
if not bus.is_connected():
    print("NOBUS", flush=True)
    sys.exit(1)
panel = IBus.PanelService(connection=bus.get_connection(), object_path=IBus.PATH_PANEL)


def out(*words):
    print(*words, flush=True)


panel.connect("set-cursor-location", lambda p, x, y, w, h: out("CURSOR", x, y, w, h))
panel.connect("update-preedit-text", lambda p, t, c, v: out("PANEL-PREEDIT", t.get_text(), "visible=%s" % v))
bus.request_name(IBus.SERVICE_PANEL, IBus.BusNameFlag.ALLOW_REPLACEMENT | IBus.BusNameFlag.REPLACE_EXISTING)
out("PANEL-READY")
GLib.MainLoop().run()
