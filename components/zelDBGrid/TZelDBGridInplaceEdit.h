#pragma once
// TZelDBGridInplaceEdit: the extended grid's in-place editor. The data grid's editor (lookup
// list, pick list, guarded writes) that wraps words for multi-line columns, takes the
// column's read-only state, font and input method, drops its pick list as many rows as the
// column asks, and writes an accepted pick straight into the field.
//
// Call flow: UpdateContents (each cell): inherited (lookup list made active when wanted) ->
// the column's read-only state, font and input method | DropDown: the column's rows for the
// pick list -> inherited | CloseUp: inherited; a picked text -> AcceptPickedText -> the field

#include "TDBGridInplaceEdit.h"
#include "TickrowExport.h"

namespace zelDBGrid {

class TZelDBGrid;

class TICKROW_API TZelDBGridInplaceEdit : public TDBGridInplaceEdit {
public:
    using Inherited = TDBGridInplaceEdit;

    explicit TZelDBGridInplaceEdit(TComponent* Owner);
    ~TZelDBGridInplaceEdit() override;

    // The window wraps lines at its right edge. A change re-creates the window (when there is
    // one) so that its style applies; writing the current value does nothing.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // The pick list gets the column's rows; the rest as the data grid's editor does.
    void DropDown() override;
    // The grid's edit-button action (its OnEditButtonClick, else its pop-up editor).
    void DoEditButtonClick() override;

protected:
    // Without ES_AUTOHSCROLL when wrapping.
    void CreateParams(TCreateParams& Params) override;
    void UpdateContents() override;
    // Into the field at once, guarded: a refused text leaves the record as it was.
    void AcceptPickedText(const String& Value) override;

private:
    TZelDBGrid* ZelGrid() const;

    bool FWordWrap = false;
};

} // namespace zelDBGrid
