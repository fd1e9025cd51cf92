#pragma once
// The data grid's in-place editor: a list editor whose Enter posts the record and whose Escape
// cancels it (through the grid), and whose list for an editable lookup field is a lookup list
// of the lookup data set; accepting an entry writes its key into the key field.

#include "TInplaceEditList.h"

class TDataSource;
class TPopupDataList;

class TDBGridInplaceEdit : public TInplaceEditList {
public:
    using Inherited = TInplaceEditList;
    explicit TDBGridInplaceEdit(TComponent* AOwner);
    ~TDBGridInplaceEdit() override;

    // The lookup list, created the first time a lookup field is edited.
    TPopupDataList* DataList() const { return FDataList; }

    void DropDown() override;
    void CloseUp(bool Accept) override;

protected:
    void UpdateContents() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;

private:
    TPopupDataList* FDataList = nullptr;
    TDataSource* FLookupSource = nullptr;
};
