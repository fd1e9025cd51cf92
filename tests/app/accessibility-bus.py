#!/usr/bin/python3
# The checks of accessibility-bus.sh: the running demonstration read and operated through
# the readers' client library alone (and xdotool for real input). Each wait is for a condition
# or an event, bounded generously; the last line is "N passed, N failed".
import subprocess
import sys
import time

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

BOUND = 30.0
EXTENDED = "--extended" in sys.argv[2:]
passed = 0
failed = 0
events = []


def pump(seconds=0.05):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_until(condition, bound=BOUND):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        try:
            value = condition()
        except Exception:
            value = None
        if value:
            return value
        pump()
    return None


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   " + name)
    else:
        failed += 1
        print("FAIL " + name + (": " + detail if detail else ""))


def on_event(event):
    try:
        events.append((event.type, event.detail1, event.source.name, event.source.getRoleName()))
    except Exception:
        events.append((event.type, event.detail1, None, None))


for kind in ("object:state-changed:checked", "object:state-changed:indeterminate", "object:selection-changed"):
    pyatspi.Registry.registerEventListener(on_event, kind)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tickrow Demo":
            return app
    return None


def descendants(obj, role, limit=2000):
    found, queue = [], [obj]
    while queue and limit > 0:
        o = queue.pop(0)
        limit -= 1
        if o is None:
            continue
        if o.getRole() == role:
            found.append(o)
        if o.getRole() != pyatspi.ROLE_TABLE:
            queue.extend(o.getChildAtIndex(i) for i in range(o.childCount))
    return found


def states(obj):
    s = obj.getState()
    return s.contains(pyatspi.STATE_CHECKED), s.contains(pyatspi.STATE_INDETERMINATE)


def header_state(box):
    checked, mixed = states(box)
    return "all" if checked else "some" if mixed else "none"


app = wait_until(find_app)
check("the application is on the bus", app is not None,
      str([c.name for c in (pyatspi.Registry.getDesktop(0).getChildAtIndex(i)
                            for i in range(pyatspi.Registry.getDesktop(0).childCount)) if c is not None]))
if app is None:
    print("%d passed, %d failed" % (passed, failed + 1))
    sys.exit(1)

frames = wait_until(lambda: [c for c in (app.getChildAtIndex(i) for i in range(app.childCount))
                             if c.getRole() == pyatspi.ROLE_FRAME and c.name == "Tickrow Demo"])
check("the application has its frame", bool(frames))
frame = frames[0]


def finish():
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(0 if failed == 0 else 1)


def dialog_text():
    for i in range(app.childCount):
        c = app.getChildAtIndex(i)
        if c.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
            return c, c.queryText().getText(0, -1)
    return None


def close_dialog(dialog):
    ok_buttons = [b for b in descendants(dialog, pyatspi.ROLE_PUSH_BUTTON) if b.name == "OK"]
    if ok_buttons:
        ok_buttons[0].queryAction().doAction(0)
    return wait_until(lambda: not any(app.getChildAtIndex(i).getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                                      for i in range(app.childCount)))


def cell_by(table, role, name):
    for r in range(1, table.childCount):
        row = table.getChildAtIndex(r)
        for c in range(row.childCount):
            cell = row.getChildAtIndex(c)
            if cell.getRole() == role and cell.name == name:
                return cell
    return None


if EXTENDED:
    # The extended grid: a check-box cell and a button cell found by role and name, operated.
    tables = descendants(frame, pyatspi.ROLE_TABLE)
    check("the frame holds the extended grid's table", bool(tables))
    if not tables:
        finish()
    table = tables[-1]
    t = table.queryTable()
    titles = [t.getColumnDescription(c) for c in range(t.nColumns)]
    check("the table has the Active and Card columns", "Active" in titles and "Card" in titles, str(titles))
    flag = cell_by(table, pyatspi.ROLE_CHECK_BOX, "Active, Brennan")
    check("a check-box cell is there by role and name", flag is not None)
    if flag is not None:
        check("it starts checked", states(flag)[0])
        del events[:]
        flag.queryAction().doAction(0)
        check("its action unticks it and tells so",
              wait_until(lambda: any(e[0] == "object:state-changed:checked" and e[1] == 0 and e[2] == "Active, Brennan"
                                     for e in events)) and not states(flag)[0], str(events))
        flag.queryAction().doAction(0)
        check("its action again ticks it", wait_until(lambda: states(flag)[0]))
    card = cell_by(table, pyatspi.ROLE_PUSH_BUTTON, "Card, Calloway")
    check("a button cell is there by role and name", card is not None)
    if card is not None:
        card.queryAction().doAction(0)
        found = wait_until(dialog_text)
        check("its action shows that employee's card",
              found is not None and found[1] == "EmpNo 5: Peter Calloway, since 1989-02-06", str(found and found[1]))
        if found:
            check("the card closes through its button", close_dialog(found[0]))
    finish()

tables = descendants(frame, pyatspi.ROLE_TABLE)
check("the frame holds a table", bool(tables))
# The extended grid lies wholly behind the check-box grid: nobody sees it, readers neither.
check("the frame holds only the grid on show", len(tables) == 1, str([x.name for x in tables]))
table = tables[-1]
t = table.queryTable()
check("the table has 42 rows", t.nRows == 42, str(t.nRows))
check("the table is named by its window", table.name == "Tickrow Demo", table.name)
check("the current record's box has the focus",
      wait_until(lambda: t.getAccessibleAt(0, 0).getState().contains(pyatspi.STATE_FOCUSED)
                 and not t.getAccessibleAt(1, 0).getState().contains(pyatspi.STATE_FOCUSED)))

header = table.getChildAtIndex(0).getChildAtIndex(0)
check("the header box is a check box named 'Select all records'",
      header.getRole() == pyatspi.ROLE_CHECK_BOX and header.name == "Select all records",
      "%s %s" % (header.getRoleName(), header.name))
check("the header box tells its rule", "only the current record" in header.description, header.description)


def box(row):
    return t.getAccessibleAt(row, 0)


def act(obj):
    obj.queryAction().doAction(0)


# none -> some -> none -> all through actions
check("the header starts at none", header_state(header) == "none", header_state(header))
act(box(2))
act(box(4))
check("two ticked boxes make some", wait_until(lambda: header_state(header) == "some"), header_state(header))
act(header)
check("the header action from some leaves only the current record",
      wait_until(lambda: header_state(header) == "none" and list(t.getSelectedRows()) == [4]),
      "%s %s" % (header_state(header), list(t.getSelectedRows())))
act(header)
check("the header action from one ticks all", wait_until(lambda: header_state(header) == "all"), header_state(header))

# Space typed with xdotool toggles the current record: all -> some -> all
# The keys go to the window with the input focus; without a window manager, give it that.
window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tickrow Demo$"],
                        capture_output=True, text=True, timeout=BOUND).stdout.split()
if window:
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], timeout=BOUND)
subprocess.run(["xdotool", "key", "space"], timeout=BOUND)
check("Space from all gives some", wait_until(lambda: header_state(header) == "some"), header_state(header))
subprocess.run(["xdotool", "key", "space"], timeout=BOUND)
check("Space again gives all", wait_until(lambda: header_state(header) == "all"), header_state(header))

# A record's box action: its events and the header's
act(header)  # back to the current record only
wait_until(lambda: header_state(header) == "none")
pump(0.3)
del events[:]
target = box(6)
act(target)
check("a box action sends state-changed:checked",
      wait_until(lambda: any(e[0] == "object:state-changed:checked" and e[1] == 1 and e[2] == target.name for e in events)),
      str(events))
check("a box action sends selection-changed",
      wait_until(lambda: any(e[0] == "object:selection-changed" for e in events)), str(events))
check("the header hears of some",
      wait_until(lambda: any(e[0] == "object:state-changed:indeterminate" and e[1] == 1 and e[2] == "Select all records"
                             for e in events)), str(events))
act(box(8))
check("a second box action ticks that box", wait_until(lambda: states(box(8))[0]))

# GetSelectedRows and the salary sum
ticked = sorted(t.getSelectedRows())
boxes = [r for r in range(t.nRows) if states(box(r))[0]]
check("GetSelectedRows equals the ticked boxes", ticked == boxes, "%s %s" % (ticked, boxes))
salary = [c for c in range(t.nColumns) if t.getColumnDescription(c) == "Salary"]
check("the table has a Salary column", bool(salary))
expected = sum(float(t.getAccessibleAt(r, salary[0]).name.replace(",", "")) for r in ticked) if salary else None

buttons = [b for b in descendants(frame, pyatspi.ROLE_PUSH_BUTTON) if b.name == "Get Salary Sum"]
check("the button is there by name", bool(buttons))
if buttons:
    act(buttons[0])

    found = wait_until(dialog_text)
    check("the button opens a dialog", found is not None)
    if found:
        dialog, text = found
        ok = text.startswith("Salary = ")
        if ok and expected is not None:
            ok = abs(float(text[len("Salary = "):].replace(",", "")) - expected) < 0.005
        check("the dialog reads the salary sum", ok, "%r, expected %r" % (text, expected))
        check("the dialog closes through its button", close_dialog(dialog))

# A click at a box's extents toggles it
target = box(10)
before = states(target)[0]
x, y, w, h = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], timeout=BOUND)
check("a click at a box's extents toggles it", wait_until(lambda: states(box(10))[0] != before),
      "extents %d,%d %dx%d" % (x, y, w, h))

# Nothing focusable or actionable lacks a name
unnamed = []
queue = [frame]
while queue:
    o = queue.pop(0)
    s = o.getState()
    actionable = False
    try:
        actionable = o.queryAction().nActions > 0
    except NotImplementedError:
        pass
    if (s.contains(pyatspi.STATE_FOCUSABLE) or actionable) and not o.name:
        unnamed.append(o.getRoleName())
    queue.extend(o.getChildAtIndex(i) for i in range(o.childCount))
check("no focusable or actionable object lacks a name", not unnamed, str(unnamed[:10]))

finish()
