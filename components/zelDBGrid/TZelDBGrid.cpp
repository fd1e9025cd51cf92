#include "TZelDBGrid.h"

#include "Exceptions.h"
#include "GraphicsClasses.h"
#include "ScopeGuard.h"
#include "TMouse.h"

#include <string>

namespace zelDBGrid {

namespace {

// Published in this order; DefaultDrawing is the platform's, stored here only when True.
const TClassInfo& ZelDBGridClass = RegisterClass<TZelDBGrid, ::TDBGrid>({
    IntProp<TZelDBGrid>(u"DefaultRowHeight", &TZelDBGrid::DefaultRowHeight, &TZelDBGrid::SetDefaultRowHeight,
                        TZelDBGrid::DefaultDataRowHeight),
    IntProp<TZelDBGrid>(u"HeaderRowHeight", &TZelDBGrid::HeaderRowHeight, &TZelDBGrid::SetHeaderRowHeight,
                        TZelDBGrid::DefaultHeaderRowHeight),
    ColorProp<TZelDBGrid>(u"SelectedForeColor", &TZelDBGrid::SelectedForeColor, &TZelDBGrid::SetSelectedForeColor, clWindowText),
    ColorProp<TZelDBGrid>(u"SelectedBackColor", &TZelDBGrid::SelectedBackColor, &TZelDBGrid::SetSelectedBackColor,
                          TZelDBGrid::DefaultSelectedBackColor),
    BoolProp<TZelDBGrid>(u"MultiSelectCheckbox", &TZelDBGrid::MultiSelectCheckbox, &TZelDBGrid::SetMultiSelectCheckbox, false),
    BoolProp<TZelDBGrid>(u"DefaultDrawing", &TZelDBGrid::DefaultDrawing, &TZelDBGrid::SetDefaultDrawing, false),
    EventProp<TZelDBGrid>(u"OnGetColumnColor", &TZelDBGrid::OnGetColumnColor),
    EventProp<TZelDBGrid>(u"OnButtonClick", &TZelDBGrid::OnButtonClick),
    EventProp<TZelDBGrid>(u"OnCanEditCell", &TZelDBGrid::OnCanEditCell),
    EventProp<TZelDBGrid>(u"OnActiveChanged", &TZelDBGrid::OnActiveChanged),
});

} // namespace

TZelDBGrid::TZelDBGrid(TComponent* AOwner) : Inherited(AOwner, false)
{
    // Without an owner: the overlays are the grid's own and never streamed with a form.
    FPushButton = std::make_unique<zelInplaceButton::TZelInplaceButton>(nullptr);
    FPushButton->SetVisible(false);
    FPushButton->OnClick = Bind(this, &TZelDBGrid::PushButtonClick);
    FPushButton->SetParent(this);
    FCheckBox = std::make_unique<TGridCheckBox>(nullptr);
    FCheckBox->SetGrid(this);
    FCheckBox->SetVisible(false);
    FCheckBox->OnClick = Bind(this, &TZelDBGrid::CheckBoxClick);
    FCheckBox->SetParent(this);
    FDateDropDownWindow = std::make_unique<zelDateEdit::TDateDropDownWindow>(nullptr);
    // Plain stores: the platform keeps its own heights until the rule is first applied.
    FSelectedForeColor = clWindowText;
    FSelectedBackColor = DefaultSelectedBackColor;
    FDefaultRowHeight = DefaultDataRowHeight;
    FHeaderRowHeight = DefaultHeaderRowHeight;
    SetDefaultDrawing(false);
    FDragging = false;
}

TZelDBGrid::~TZelDBGrid()
{
    FDateDropDownWindow.reset();
    FCheckBox.reset();
    FPushButton.reset();
}

std::unique_ptr<TDBGridColumns> TZelDBGrid::CreateColumns()
{
    // The one place the column class is chosen: every column of this grid is a TZelColumn.
    return std::make_unique<TDBGridColumns>(this, [](TCollection* C) -> TCollectionItem* { return new TZelColumn(C); });
}

namespace {

void CheckHeight(int Value, const char* Where)
{
    if (Value < 0)
        throw EInvalidOperation(UTF8ToString(std::string(Where) + ": height " + std::to_string(Value) + " is negative"));
}

} // namespace

void TZelDBGrid::SetDefaultRowHeight(int Value)
{
    CheckHeight(Value, "TZelDBGrid::SetDefaultRowHeight");
    FDefaultRowHeight = Value;
    ApplyRowHeights();
}

void TZelDBGrid::ChangeScale(int M, int D)
{
    FDefaultRowHeight = MulDiv(FDefaultRowHeight, M, D);
    FHeaderRowHeight = MulDiv(FHeaderRowHeight, M, D);
    Inherited::ChangeScale(M, D);
    ApplyRowHeights();
}

void TZelDBGrid::SetHeaderRowHeight(int Value)
{
    CheckHeight(Value, "TZelDBGrid::SetHeaderRowHeight");
    FHeaderRowHeight = Value;
    // Without titles the value waits: switching titles on lays the grid out, which applies it.
    if (Options().Contains(dgTitles)) {
        if (RowCount() > 0)
            SetRowHeights(0, Value);
        ApplyRowHeights();
    }
}

void TZelDBGrid::SetSelectedForeColor(TColor Value)
{
    if (Value == FSelectedForeColor)
        return;
    FSelectedForeColor = Value;
    Invalidate();
}

void TZelDBGrid::SetSelectedBackColor(TColor Value)
{
    if (Value == FSelectedBackColor)
        return;
    FSelectedBackColor = Value;
    Invalidate();
}

void TZelDBGrid::ApplyRowHeights()
{
    if (FApplyingHeights)
        return;
    FApplyingHeights = true;
    TScopeGuard done([this] { FApplyingHeights = false; });
    const bool titles = Options().Contains(dgTitles);
    if (FDefaultRowHeight == 0 && FHeaderRowHeight == 0) {
        FDefaultRowHeight = Inherited::DefaultRowHeight();
        if (titles && RowCount() > 0)
            FHeaderRowHeight = RowHeights(0);
    }
    // Setting the platform's default height acts even when unchanged (every row is reset and
    // the grid repainted), and the rule runs after every column-width change: rows that are
    // already right stay as they are.
    if (RowHeightsApplied(titles))
        return;
    // Resets every row, the title row included, to the data-row height.
    Inherited::SetDefaultRowHeight(FDefaultRowHeight);
    if (titles && RowCount() > 0)
        SetRowHeights(0, FHeaderRowHeight);
}

bool TZelDBGrid::RowHeightsApplied(bool Titles) const
{
    if (Inherited::DefaultRowHeight() != FDefaultRowHeight)
        return false;
    for (int row = 0; row < RowCount(); ++row)
        if (RowHeights(row) != (row == 0 && Titles ? FHeaderRowHeight : FDefaultRowHeight))
            return false;
    return true;
}

void TZelDBGrid::CreateWnd()
{
    Inherited::CreateWnd();
    (void)SelectCell(Col(), Row());
}

void TZelDBGrid::LinkActive(bool Value)
{
    Inherited::LinkActive(Value);
    if (Value)
        (void)SelectCell(Col(), Row());
    ApplyRowHeights();
    if (OnActiveChanged)
        OnActiveChanged(this, Value);
}

void TZelDBGrid::LayoutChanged()
{
    Inherited::LayoutChanged();
    ApplyRowHeights();
}

void TZelDBGrid::ColWidthsChanged()
{
    Inherited::ColWidthsChanged();
    ApplyRowHeights();
}

void TZelDBGrid::ColExit()
{
    Inherited::ColExit();
    HideOverlays();
}

TZelColumn* TZelDBGrid::SelectedColumn() const
{
    return static_cast<TZelColumn*>(Columns()->Items(SelectedIndex()));
}

int TZelDBGrid::GetColIndexFromCursor() const
{
    const TPoint p = ScreenToClient(Mouse->CursorPos());
    return MouseCoord(p.X, p.Y).X - IndicatorOffset();
}

} // namespace zelDBGrid
