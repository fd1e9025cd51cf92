// Painting of the extended grid's data cells. DefaultDrawing is off, so the platform only sets
// the canvas from the column (clGrayText when disabled), points the data link at the cell's
// record and calls DrawColumnCell; everything a data cell shows comes from here.
//
// Call flow of one data cell: selection colours (gdSelected) -> check-box / button cell:
// colour event, fill, frame control, stop (no OnDrawColumnCell) | text cell: text and mask,
// colour event, fill, DrawCellText, inherited (OnDrawColumnCell paints over the cell).

#include "TZelDBGrid.h"

#include "CheckGlyph.h"
#include "Db.h"
#include "DrawCellText.h"
#include "ReadableColor.h"
#include "Gdi.h"

namespace zelDBGrid {

TRect TZelDBGrid::GetCheckBoxRect(const TRect& CellRect) const
{
    // C++ division truncates toward zero, as the centring wants.
    const int cx = (CellRect.Left + CellRect.Right) / 2;
    const int cy = (CellRect.Top + CellRect.Bottom) / 2;
    const int half = ScaleValue(13) / 2;
    return Rect(cx - half, cy - half, cx - half + ScaleValue(13), cy - half + ScaleValue(13));
}

TRect TZelDBGrid::GetButtonRect(const TRect& CellRect) const
{
    TRect r = CellRect;
    InflateRect(r, -3, -3);
    return r;
}

void TZelDBGrid::DoGetColumnColor(int DataCol, TColumn* Column, TGridDrawState State)
{
    TColor fore = Canvas()->Font()->Color();
    TColor back = Canvas()->Brush()->Color();
    if (OnGetColumnColor)
        OnGetColumnColor(this, DataCol, Column, State, fore, back);
    // Applied whether or not the handler changed them.
    Canvas()->Font()->SetColor(fore);
    Canvas()->Brush()->SetColor(back);
}

void TZelDBGrid::DrawCheckFrame(const TRect& Rect, TZelCheckBoxState State)
{
    DrawCheckGlyph(Canvas()->Handle(), Rect, CheckGlyphState(State), {.Disabled = !Enabled()});
}

void TZelDBGrid::DrawButtonFrame(const TRect& Rect, const String& Caption)
{
    unsigned state = DFCS_BUTTONPUSH | DFCS_FLAT | DFCS_ADJUSTRECT;
    if (!Enabled())
        state |= DFCS_INACTIVE;
    TRect r = Rect;
    DrawFrameControl(Canvas()->Handle(), &r, DFC_BUTTON, state);
    SetBkMode(Canvas()->Handle(), TRANSPARENT);
    Canvas()->Font()->SetColor(clBtnText);
    DrawTextW(Canvas()->Handle(), Caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool TZelDBGrid::CurrentRecordPaintsRow() const
{
    return Inherited::CurrentRecordPaintsRow() || static_cast<bool>(OnGetColumnColor);
}

void TZelDBGrid::DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)
{
    auto* column = static_cast<TZelColumn*>(Column);
    if (State.Contains(gdSelected)) {
        // A style may turn the text colour light (the dark look) while the selection stays pale.
        Canvas()->Font()->SetColor(ReadableSelectedForeColor(FSelectedForeColor, FSelectedBackColor));
        Canvas()->Brush()->SetColor(FSelectedBackColor);
    }
    switch (column->ControlStyle()) {
    case csCheckBox:
        DoGetColumnColor(DataCol, Column, State);
        Canvas()->FillRect(Rect);
        DrawCheckFrame(GetCheckBoxRect(Rect), GetFieldCheckState(column));
        return;
    case csButton: {
        DoGetColumnColor(DataCol, Column, State);
        Canvas()->FillRect(Rect);
        TField* field = column->Field();
        DrawButtonFrame(GetButtonRect(Rect), field ? field->DisplayText() : String());
        return;
    }
    case csNone:
        break;
    }
    const String text = CellText(column);
    DoGetColumnColor(DataCol, Column, State);
    Canvas()->FillRect(Rect);
    DrawCellText(Canvas(), Rect, text, column->MultiLine(), column->Alignment());
    Inherited::DrawColumnCell(Rect, DataCol, Column, State);
}

} // namespace zelDBGrid
