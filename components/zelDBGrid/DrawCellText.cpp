#include "DrawCellText.h"

#include "CellTextFit.h"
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
    InflateRect(r, -2, -2);
    // A one-line text wider than the cell is cut with a mark, never clipped into another number.
    const bool oneLine = !MultiLine && Text.find_first_of(u"\r\n") == String::npos;
    const String shown = oneLine ? FitCellText(*Canvas, Text, r.Width()) : Text;
    DrawTextW(Canvas->Handle(), shown.c_str(), -1, &r, flags);
}

} // namespace zelDBGrid
