/*
 * Turns the alignment and wrap setting into DrawTextW flags and paints into a shrunken copy of the
 * cell rectangle.
 */
#include "DrawCellText.h"

#include "Gdi.h"

namespace zelDBGrid {

void DrawCellText(TCanvas* Canvas, const TRect& Rect, const String& Text, bool MultiLine, TAlignment Alignment)
{
    unsigned flags = DT_LEFT;
    switch (Alignment) {
    case taLeftJustify: flags = DT_LEFT; break;
    case taRightJustify: flags = DT_RIGHT; break;
    case taCenter: flags = DT_CENTER; break;
    }
    if (MultiLine)
        flags |= DT_WORDBREAK | DT_EDITCONTROL;
    flags |= DT_NOPREFIX;
    TRect r = Rect;
    // A 100 x 18 cell leaves 96 x 14 for the text.
    InflateRect(r, -2, -2);
    DrawTextW(Canvas->Handle(), Text.c_str(), -1, &r, flags);
}

} // namespace zelDBGrid
