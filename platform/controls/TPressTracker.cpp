/*
 * Press sets both flags, Move updates only the cursor flag, and Release and Cancel clear both.
 * Release judges its own point, so a click needs no Move before it.
 */
#include "TPressTracker.h"

void TPressTracker::Press()
{
    FDragging = true;
    FCursorIn = true;
}

bool TPressTracker::Move(const TRect& Area, TPoint P)
{
    if (!FDragging)
        return false;
    const bool inside = Inside(Area, P);
    if (inside == FCursorIn)
        return false;
    FCursorIn = inside;
    return true;
}

bool TPressTracker::Release(const TRect& Area, TPoint P)
{
    if (!FDragging)
        return false;
    FDragging = false;
    FCursorIn = false;
    return Inside(Area, P);
}

void TPressTracker::Cancel()
{
    FDragging = false;
    FCursorIn = false;
}
