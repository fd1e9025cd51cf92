#include "TDBGridPopupEdit.h"

#include "TColumn.h"
#include "TCustomDBGrid.h"
#include "TField.h"
#include "PopupWindow.h"
#include "WinApi.h"

#include <algorithm>

TDBGridPopupEdit::TDBGridPopupEdit(TCustomDBGrid* AGrid) : TCustomEdit(AGrid), FGrid(AGrid)
{
    SetVisible(false);
    SetTabStop(false);
}

void TDBGridPopupEdit::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    SetPopupParams(Params, TPopupActivation::WhenClicked);
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
}

void TDBGridPopupEdit::CreateWnd()
{
    Inherited::CreateWnd();
    FloatOnDesktop(*this);
}

void TDBGridPopupEdit::Open(TColumn* Column, const TRect& Cell)
{
    TField* field = Column ? Column->Field() : nullptr;
    if (!field)
        return;
    FColumn = Column;
    SetFont(Column->Font());
    SetText(field->AsString());
    SetModified(false);
    const int width = std::max(Cell.Width(), 200);
    const int height = std::max(Cell.Height() * 6, 100);
    const TPoint cellTopLeft = FGrid->ClientToScreen(Cell.TopLeft());
    const TPoint p = PlacePopupUnder(Bounds(cellTopLeft.X, cellTopLeft.Y, Cell.Width(), Cell.Height()), {width, height}).Origin;
    SetWindowPos(Handle(), HWND_TOP, p.X, p.Y, width, height, SWP_SHOWWINDOW);
    SetVisible(true);
    SetFocus();
}

void TDBGridPopupEdit::Close(bool Accept)
{
    TColumn* column = FColumn;
    if (!column)
        return;
    FRefused = false;
    TField* field = column->Field();
    // The grid's own test: read-only grid, column or field, or a data set that will not edit.
    // The text is written while the window is still open, so a field that refuses it leaves the
    // window up with what the user typed; the report of the error (whose box takes the focus)
    // does not close it then, only Escape or another Ctrl+Enter does.
    if (Accept && Modified() && field && FGrid->PopupMayModify()) {
        try {
            field->SetAsString(Text());
        } catch (...) {
            FRefused = true;
            throw;
        }
    }
    FColumn = nullptr;
    SetVisible(false);
    if (FGrid->CanFocus())
        FGrid->SetFocus();
}

void TDBGridPopupEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE || (Key == VK_RETURN && Shift.Contains(ssCtrl))) {
        const bool accept = Key == VK_RETURN;
        Key = 0;
        Close(accept);
        return;
    }
    Inherited::KeyDown(Key, Shift);
}

void TDBGridPopupEdit::WMSetFocus(TWMSetFocus& Message)
{
    FRefused = false;
    Inherited::WMSetFocus(Message);
}

void TDBGridPopupEdit::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    if (IsOpen() && !FRefused)
        Close(false);
}
