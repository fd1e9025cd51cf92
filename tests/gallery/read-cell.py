#!/usr/bin/python3
# Prints the text of the extended grid's cell (row argv[1], column titled argv[2]) of the
# application "Tickrow Gallery", read through the AT-SPI Table interface: "VALUE:<text>", and
# its place on the screen: "EXTENTS x y width height".
import sys, time
import pyatspi
row, title = int(sys.argv[1]), sys.argv[2]
desk = pyatspi.Registry.getDesktop(0)
def find():
    for i in range(desk.childCount):
        a = desk.getChildAtIndex(i)
        if a is not None and a.name == "Tickrow Gallery":
            for j in range(a.childCount):
                f = a.getChildAtIndex(j)
                for k in range(f.childCount):
                    t = f.getChildAtIndex(k)
                    if t.getRole() == pyatspi.ROLE_TABLE and t.name == "Employees":
                        return t
for _ in range(100):
    t = find()
    if t: break
    time.sleep(0.1)
if not t:
    print("NOTABLE"); sys.exit(1)
tab = t.queryTable()
cols = [tab.getColumnDescription(c) or "" for c in range(tab.nColumns)]
hdr = [ (tab.getColumnHeader(c).name if tab.getColumnHeader(c) else "") for c in range(tab.nColumns)]
col = next((c for c in range(tab.nColumns) if title in (cols[c], hdr[c])), None)
if col is None:
    print("NOCOLUMN", cols, hdr); sys.exit(1)
cell = tab.getAccessibleAt(row, col)
txt = None
try: txt = cell.queryText().getText(0, -1)
except Exception: pass
print("VALUE:" + (txt if txt is not None else (cell.name or "")))
try:
    e = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("EXTENTS %d %d %d %d" % (e.x, e.y, e.width, e.height))
except Exception as ex:
    print("NOEXTENTS " + str(ex))
print("NAME:" + repr(cell.name) + " ROLE:" + cell.getRoleName(), file=sys.stderr)
