#pragma once
// TZelDBGridInplaceEdit: the extended grid's in-place editor. A list editor that wraps words
// for multi-line columns and drops down either the column's pick list or, for an editable
// lookup field, a list of the lookup data set; an accepted entry goes straight into the field
// (a lookup entry's key into the key field).
//
// Call flow: UpdateContents (each cell): inherited (the grid's GetEditStyle sets FUseDataList)
// -> lookup list made active when wanted -> the column's read-only state, font and input
// method | DropDown: fill the active list from the column -> inherited shows it |
// CloseUp: take the value -> inherited hides the list -> detach the lookup data set ->
// write when accepted

#include "TInplaceEditList.h"

class TDataSource;
class TDataSet;
class TDBLookupListBox;
class TPopupDataList;

namespace zelDBGrid {

class TZelDBGrid;

class TZelDBGridInplaceEdit : public TInplaceEditList {
public:
    using Inherited = TInplaceEditList;

    explicit TZelDBGridInplaceEdit(TComponent* Owner);
    ~TZelDBGridInplaceEdit() override;

    // The lookup list, created the first time a lookup field is edited; nullptr before.
    TDBLookupListBox* DataList() const;
    // The window wraps lines at its right edge. A change re-creates the window (when there is
    // one) so that its style applies; writing the current value does nothing.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // The pick list gets the column's items and rows; the lookup list the lookup data set,
    // with the current key chosen.
    void DropDown() override;
    // Accepted, the lookup list's key goes into the key field, the pick list's highlighted
    // text into the field. A write the data set refuses leaves the record as it was and lets
    // the data set's error through; the list is closed in any case.
    void CloseUp(bool Accept) override;
    // The grid's edit-button action (its OnEditButtonClick, else its pop-up editor).
    void DoEditButtonClick() override;

protected:
    // Without ES_AUTOHSCROLL when wrapping.
    void CreateParams(TCreateParams& Params) override;
    void UpdateContents() override;

private:
    // Only the grid's edit-style query says whether the lookup list is the editor's list.
    friend class TZelDBGrid;

    TZelDBGrid* ZelGrid() const;
    // Runs Write inside the grid's edit of DataSet; when Write throws and the edit began here,
    // the edit is cancelled before the error goes on.
    template <typename F>
    void WriteGuarded(TDataSet* DataSet, F Write);

    TPopupDataList* FDataList = nullptr;
    bool FUseDataList = false;
    TDataSource* FLookupSource = nullptr;
    bool FWordWrap = false;
};

} // namespace zelDBGrid
