#pragma once
// The one check-box glyph that every box of the family draws (a grid's indicator, a grid's
// in-cell box, the owner-drawn box): its state and what differs between the looks are
// parameters, so that each look is a set of parameters rather than its own table of flags.

#include "Gdi.h"
#include "TickrowExport.h"

enum class TCheckGlyphState : unsigned char { Unchecked, Checked, Grayed };

// How a look draws the glyph: the parameters in which the looks differ.
struct TICKROW_API TCheckGlyphLook {
    // Drawn by the active style's check-box element instead of the classic frame control.
    bool Themed = false;
    // Classic: a one-pixel frame instead of the sunken edge.
    bool Flat = false;
    // Held down under the cursor.
    bool Pushed = false;
    bool Disabled = false;
    // Classic: the grayed state drawn as the tick of a disabled box instead of the grey
    // three-state face.
    bool GrayedAsDisabled = false;
};

// The DFC_BUTTON flags of the classic glyph.
TICKROW_API unsigned CheckGlyphFlags(TCheckGlyphState State, const TCheckGlyphLook& Look);
// Draws the glyph into Rect on DC: themed, the active style's element for the state, pressed
// or disabled as Look says; classic, the frame control with CheckGlyphFlags.
TICKROW_API void DrawCheckGlyph(HDC DC, const TRect& Rect, TCheckGlyphState State, const TCheckGlyphLook& Look = {});
