#pragma once
// The data grid's in-place editor, for every grid over TCustomDBGrid: a list editor whose Enter
// posts the record and whose Escape cancels it (through the grid), and whose list for an
// editable lookup field is a lookup list of the lookup data set; accepting an entry writes its
// key into the key field. A write the data set refuses leaves the record as it was.
//
// Call flow: UpdateContents (each cell): inherited (the grid's GetEditStyle decides
// LookupListWanted) -> lookup list made active when wanted | DropDown: the lookup list gets
// the lookup data set and the current key -> inherited shows the active list | CloseUp:
// take the key -> inherited hides the list -> detach the lookup data set -> guarded write
// when accepted; the pick list's accepted text goes to AcceptPickedText.

#include "TInplaceEditList.h"
#include "TickrowExport.h"

class TColumn;
class TCustomDBGrid;
class TDataSet;
class TDataSource;
class TField;
class TPopupDataList;

class TICKROW_API TDBGridInplaceEdit : public TInplaceEditList {
public:
    using Inherited = TInplaceEditList;
    explicit TDBGridInplaceEdit(TComponent* AOwner);
    ~TDBGridInplaceEdit() override;

    // The lookup list, created the first time a lookup field is edited; nullptr before.
    TPopupDataList* DataList() const { return FDataList; }

    void DropDown() override;
    // Accepted, the lookup list's key goes into the key field; a refused write cancels an edit
    // begun for it and lets the data set's error through. The list is closed in any case.
    void CloseUp(bool Accept) override;

protected:
    void UpdateContents() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

    TCustomDBGrid* DBGrid() const;
    // The grid's current column; nullptr when there is none.
    TColumn* SelectedColumn() const;
    // Writes Text into the current column's field when the grid lets it change, in the grid's
    // edit of the record; refused, an edit begun for it is cancelled before the error goes on.
    void WriteFieldText(const String& Text);

private:
    // Runs Write; when it throws and the record was browsed before, the edit is cancelled.
    template <typename F>
    static void WriteGuarded(TDataSet* DataSet, F Write);

    TPopupDataList* FDataList = nullptr;
    TDataSource* FLookupSource = nullptr;
};
