#!/usr/bin/python3
# The walk of screen-reader.sh: keys typed into the demonstration with xdotool, and after each
# the words Orca must have said (its debug log's "SPEECH OUTPUT" lines), nothing said twice for
# one key. Each step waits until its words are there and Orca has gone quiet, with generous
# bounds; the delays are printed in the transcript, never checked. Ends with "N passed, M failed".
# Usage: screen-reader.py ORCA_DEBUG WINDOW_NAME [--late | --extended]   (--late: Orca started
# after the program had the focus, and finds it by asking; --extended: the extended grid's
# check-box and button cells)
import datetime
import os
import re
import subprocess
import sys
import time

debug_file, window = sys.argv[1], sys.argv[2]
LATE = "--late" in sys.argv[3:]
GALLERY = "--gallery" in sys.argv[3:]
EXTENDED = "--extended" in sys.argv[3:]
BOUND = 60.0
# Orca has handled a step once its log has not grown for this long.
QUIET = 1.5

# (label, xdotool keys or None for the start, words that must be said, words that must not)
STEPS = [
    ("the window opens, the grid has the focus", None, ["Tickrow Demo", "table", "Ashford", "check box", "not checked"], []),
    ("Down", "Down", ["Brennan", "check box", "not checked"], []),
    ("Down", "Down", ["Calloway", "check box", "not checked"], []),
    ("Space", "space", ["checked"], ["not checked"]),
    ("Up", "Up", ["Brennan", "check box", "not checked"], []),
    ("Space", "space", ["checked"], ["not checked"]),
    ("Ctrl+A", "ctrl+a", ["All 42 records ticked"], []),
    ("Ctrl+Tab", "ctrl+Tab", ["Get Salary Sum", "push button"], []),
    ("Return", "Return", ["Tickrow Demo dialog", "Salary =", "OK push button"], []),
]

if EXTENDED:
    # The cursor is a cell: Right walks EmpNo, LastName, then the Active box and the Card button.
    STEPS = [
        # Entering the table Orca reads the whole row: the record's box and its LastName cell
        # both say "Ashford", two objects, not one told twice.
        ("the window opens, the grid has the focus", None, ["Tickrow Demo", "table", "Active, Ashford"], [], ["Ashford."]),
        ("Right", "Right", ["Ashford"], []),
        ("Right", "Right", ["Active, Ashford", "check box", "checked"], ["not checked"]),
        ("Space", "space", ["not checked"], []),
        ("Space", "space", ["checked"], ["not checked"]),
        ("Right", "Right", ["Card, Ashford", "push button"], []),
        ("Return", "Return", ["Tickrow Demo dialog", "EmpNo 2", "OK push button"], []),
    ]

if GALLERY:
    # Ctrl+Tab leaves the grid for the framed three-state box; Tab goes on through the in-place
    # buttons to the date edit.
    STEPS = [
        ("the window opens, the grid has the focus", None, ["Tickrow Gallery", "Employees", "table"], [], ["Ashford."]),
        # Space ticks the current record: the status line's new sum is heard.
        ("Space", "space", ["1 record ticked, salary sum 40000"], []),
        ("Ctrl+Tab", "ctrl+Tab", ["Check boxes", "check box"], []),
        # Leaving check-box selection drops the tick, and the sum says so.
        ("Space", "space", ["not checked", "0 records ticked"], []),
        ("Tab", "Tab", ["Push", "push button"], []),
        ("Tab", "Tab", ["Open", "push button"], []),
        ("Tab", "Tab", ["Restore", "push button"], []),
        ("Tab", "Tab", ["Mark those hired before"], []),
    ]

if LATE:
    # Asked, the program answers with the focused table (the cell is found by moving on: a
    # search of every row for the focused box would not end on a big table).
    STEPS[0] = ("Orca starts, the grid has the focus", None, ["Tickrow Demo", ("table with 42 rows", "Ashford check box")], [])

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?:\{|\s|$)")
passed = 0
failed = 0


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   " + name)
    else:
        failed += 1
        print("FAIL " + name + (": " + detail if detail else ""))


def utterances():
    said = []
    with open(debug_file, errors="replace") as log:
        for line in log:
            m = SPEECH.match(line)
            if m:
                h, mi, s, text = m.groups()
                said.append((int(h) * 3600 + int(mi) * 60 + float(s), text))
    return said


def seconds_now():
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def wait_until(condition, bound=BOUND):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return False


def wait_quiet():
    # Quiet: the log stayed the same size for QUIET seconds (bounded like every wait).
    last, since = -1, time.monotonic()
    end = time.monotonic() + BOUND
    while time.monotonic() < end:
        size = os.path.getsize(debug_file)
        if size != last:
            last, since = size, time.monotonic()
        elif time.monotonic() - since >= QUIET:
            return True
        time.sleep(0.1)
    return False


def has_all(texts, words):
    # A tuple among the words: any one of them will do.
    spoken = " ".join(texts).lower()
    return all(any(a.lower() in spoken for a in (w if isinstance(w, tuple) else (w,))) for w in words)


def lacks(texts, words):
    # "checked" alone is fine after Space; "not checked" is what must not be said then.
    spoken = " ".join(texts).lower()
    return not any(w.lower() in spoken for w in words)


ids = []
if wait_until(lambda: subprocess.run(["xdotool", "search", "--name", "^%s$" % window], capture_output=True).returncode == 0):
    ids = subprocess.run(["xdotool", "search", "--name", "^%s$" % window], capture_output=True, text=True).stdout.split()
check("the window is there", bool(ids))
if not ids:
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1)

print("\ntranscript (delay after the key):")
transcript = []
start_mark = 0
for label, keys, words, forbidden, *may_repeat in STEPS:
    may_repeat = may_repeat[0] if may_repeat else []
    mark = start_mark if keys is None else len(utterances())
    sent = seconds_now()
    if keys is None:
        subprocess.run(["xdotool", "windowactivate", "--sync", ids[-1]], capture_output=True, timeout=BOUND)
    else:
        subprocess.run(["xdotool", "key", "--delay", "80"] + keys.split(), timeout=BOUND)
    heard = wait_until(lambda: has_all([t for _, t in utterances()[mark:]], words))
    wait_quiet()
    said = utterances()[mark:]
    texts = [t for _, t in said]
    print(">>> %s" % label)
    for stamp, text in said:
        print("    %s%s" % ("" if keys is None else "+%5.0f ms  " % ((stamp - sent) * 1000), text))
    check("%s: says %s" % (label, ", ".join(" or ".join(map(repr, w)) if isinstance(w, tuple) else repr(w) for w in words)),
          heard and has_all(texts, words), repr(texts))
    if forbidden:
        check("%s: does not say %s" % (label, ", ".join(repr(w) for w in forbidden)), lacks(texts, forbidden), repr(texts))
    repeated = sorted({t for t in texts if texts.count(t) > 1 and t not in may_repeat})
    check("%s: nothing said twice" % label, not repeated, repr(repeated))

print("%d passed, %d failed" % (passed, failed))
sys.exit(0 if failed == 0 else 1)
