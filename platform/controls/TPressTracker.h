#pragma once
// The press of a button-like control: a press that began on it is tracked until a release,
// the control looks pushed only while the cursor is over it, and a release over it is a click.
// The control decides which presses start tracking (left button, enabled, not in a manual
// mode) and what to repaint; the tracker keeps the two flags and the one hit rule.
//
//   MouseDown:  if (Button == mbLeft && Enabled()) { FPress.Press(); Invalidate(); }
//   MouseMove:  if (FPress.Move(ClientRect(), {X, Y})) Invalidate();
//   MouseUp:    if (FPress.Release(ClientRect(), {X, Y})) Click();

#include "TickrowExport.h"
#include "Types.h"

class TICKROW_API TPressTracker {
public:
    // A press began over the control.
    void Press();
    // The cursor is at P, in the coordinates of Area; answers true when this took it across
    // Area's edge (the pushed look changes). Nothing while no press is tracked.
    bool Move(const TRect& Area, TPoint P);
    // The tracked press ends at P; answers true when it ends inside Area (a click). False, and
    // nothing changes, while no press is tracked.
    bool Release(const TRect& Area, TPoint P);
    // Ends a tracked press without a click (capture lost, control disabled).
    void Cancel();

    // A press is tracked (began and not yet released).
    bool Dragging() const { return FDragging; }
    // While tracking: the cursor was inside at the last press or move.
    bool CursorIn() const { return FCursorIn; }
    // Drawn pushed: tracking and the cursor inside.
    bool Pushed() const { return FDragging && FCursorIn; }

    // Left and top edges inside, right and bottom edges outside.
    static bool Inside(const TRect& Area, TPoint P) { return PtInRect(Area, P); }

private:
    bool FDragging = false;
    bool FCursorIn = false;
};
