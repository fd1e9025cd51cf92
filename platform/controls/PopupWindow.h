#pragma once
// The pop-up helper: how a window that drops over others is made and where it goes. A pop-up
// is a top-level window on the desktop (bordered, a tool window that stays on top), placed
// under an anchor in screen coordinates, above the anchor when the screen ends first, and
// kept on the screen. The pick and data lists, the grid's pop-up editor, the scroll-bar menu
// and the drop-down windows all build on it.

#include "ControlTypes.h"
#include "TickrowExport.h"

class TWinControl;

enum class TPopupActivation {
    Never,       // clicks and the focus stay with the window it drops from
    WhenClicked, // it may take the focus (an editor)
};

// Turns a child window's parameters into a pop-up's: WS_POPUP | WS_BORDER instead of
// WS_CHILD, WS_EX_TOOLWINDOW | WS_EX_TOPMOST (and WS_EX_NOACTIVATE for Never), CS_SAVEBITS.
TICKROW_API void SetPopupParams(TCreateParams& Params, TPopupActivation Activation);

// Makes the popup's window a window of its own on the desktop; from then on its Left and Top
// are screen coordinates. Call it from CreateWnd, after the inherited creation.
TICKROW_API void FloatOnDesktop(TWinControl& Popup);

// Which screen edges the placement keeps the pop-up within.
enum class TPopupEdges {
    All,            // also never left of or above the screen's origin
    RightAndBottom, // a drop-down window: only the right edge is clamped
};

// Where a pop-up goes: its top-left corner on the screen, and whether it opens above its anchor.
struct TICKROW_API TPopupPlacement {
    TPoint Origin;
    bool Above = false; // no room under the anchor: the pop-up's bottom is on its top
};

// Where a pop-up of Size goes for the anchor rectangle Anchor (screen coordinates): its top
// left on Anchor's bottom left, or its bottom on Anchor's top when the bottom would pass the
// screen's height (a bottom exactly on it still fits); then moved left to end at the screen's
// right edge.
TICKROW_API TPopupPlacement PlacePopupUnder(const TRect& Anchor, TSize Size, TPopupEdges Edges = TPopupEdges::All);
// A pop-up of Size as close to the screen point At as it fits on the screen (a menu).
TICKROW_API TPoint PlacePopupAt(TPoint At, TSize Size);
