#!/usr/bin/python3
# Prints how many pixels of the screen rectangle X Y W H are dark (text on a light editor).
import sys
import gi
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk

x, y, w, h = (int(a) for a in sys.argv[1:5])
shot = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x, y, w, h)
if shot is None:
    print("NOSHOT")
    sys.exit(1)
data, stride, channels = shot.get_pixels(), shot.get_rowstride(), shot.get_n_channels()
dark = 0
for row in range(shot.get_height()):
    for col in range(shot.get_width()):
        i = row * stride + col * channels
        if data[i] + data[i + 1] + data[i + 2] < 300:
            dark += 1
print(dark)
