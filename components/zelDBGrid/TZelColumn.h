#pragma once
// TZelColumn: the column of the extended grid. On top of the platform column it carries how
// its cells are drawn and edited: word wrap, a display mask, the memo view, editability, the
// control shown in the cells, and the field texts that mean checked and unchecked.
// Settings that change the cells' look notify the column collection (which repaints this one
// column, and nothing while the grid loads); the check-value settings repaint the whole grid on
// every write; Editable and ControlStyle only store and show at the cells' next repaint.

#include "Grids.h"
#include "TControlStyle.h"
#include "TZelCheckBoxState.h"
#include "TickrowExport.h"

namespace zelDBGrid {

using zelCheckRadio::TZelCheckBoxState;
using zelCheckRadio::cbUnchecked;
using zelCheckRadio::cbChecked;
using zelCheckRadio::cbGrayed;

class TICKROW_API TZelColumn : public TColumn {
public:
    using Inherited = TColumn;

    explicit TZelColumn(TCollection* Collection);
    ~TZelColumn() override;

    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    bool ViewMemo() const { return FViewMemo; }
    void SetViewMemo(bool Value);
    // Compared exactly: a mask that differs only in letter case is a change.
    const String& DisplayMask() const { return FDisplayMask; }
    void SetDisplayMask(const String& Value);
    bool Editable() const { return FEditable; }
    void SetEditable(bool Value) { FEditable = Value; }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    const String& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const String& Value);
    const String& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const String& Value);
    TZelCheckBoxState ValueCheckedDefault() const { return FValueCheckedDefault; }
    void SetValueCheckedDefault(TZelCheckBoxState Value);

    // The field text a check state writes: the first entry of ValueUnchecked for unchecked,
    // of ValueChecked otherwise, so that the text maps back to the state it was written for
    // even when a list holds several entries.
    String CheckStateText(TZelCheckBoxState State) const;

    void Assign(const TPersistent& Source) override;

private:
    void InvalidateGrid();

    bool FMultiLine = false;
    String FDisplayMask;
    bool FViewMemo = false;
    bool FEditable = true;
    TControlStyle FControlStyle = csNone;
    String FValueUnchecked;
    String FValueChecked;
    TZelCheckBoxState FValueCheckedDefault = cbGrayed;
};

} // namespace zelDBGrid
