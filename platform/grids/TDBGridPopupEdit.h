#pragma once
// The data grid's pop-up editor for a column's whole text, opened by the editor's ellipsis
// button when the grid has no OnEditButtonClick handler: a multi-line edit window under the
// current cell. Ctrl+Enter writes the text into the field; Escape or leaving it writes nothing.
// A text the field refuses stays open for correcting, also while the error is reported.

#include "TCustomEdit.h"
#include "TickrowExport.h"

class TColumn;
class TCustomDBGrid;

class TICKROW_API TDBGridPopupEdit : public TCustomEdit {
public:
    using Inherited = TCustomEdit;
    explicit TDBGridPopupEdit(TCustomDBGrid* AGrid);

    // Shows the column's field text under the cell Cell (grid client coordinates).
    void Open(TColumn* Column, const TRect& Cell);
    // With Accept the text goes into the field, when the grid lets it change; then hides the
    // window. A refused write leaves it open and lets the field's exception through.
    void Close(bool Accept);
    bool IsOpen() const { return FColumn != nullptr; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;

private:
    TCustomDBGrid* FGrid;
    TColumn* FColumn = nullptr;
    // A write was refused: losing the focus to the error's report does not close the window.
    bool FRefused = false;
};
