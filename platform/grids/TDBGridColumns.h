#pragma once
// The columns of a data grid. Without declared columns the grid fills the collection with one
// default column per field; declaring a column replaces those.

#include "TCollection.h"
#include "TColumn.h"
#include "TickrowExport.h"

class TCustomDBGrid;
class TDataSet;

enum TDBGridColumnsState { csDefault, csCustomized };

class TICKROW_API TDBGridColumns : public TCollection {
public:
    using Inherited = TCollection;
    // Factory makes the grid's column class (a derived grid chooses its own).
    TDBGridColumns(TCustomDBGrid* AGrid, TItemFactory Factory);

    TCustomDBGrid* Grid() const { return FGrid; }
    TColumn* Items(int Index) const { return ItemsAs<TColumn>(Index); }
    // A declared column: default columns built from the fields make way for it.
    TColumn* Add();

    // csDefault while the columns are the grid's own, built from the fields.
    TDBGridColumnsState State() const;
    void SetState(TDBGridColumnsState Value);
    void RestoreDefaults();
    // Replaces every column by one default column per field of the grid's data set.
    void RebuildColumns();
    // Whether the columns are one per visible field of Set, in field order.
    bool MatchesFields(TDataSet* Set) const;
    // The fields went away (the link closed): no column may keep pointing at one.
    void ForgetFields();

protected:
    void Update(TCollectionItem* Item) override;
    TPersistent* GetOwner() const override;

private:
    TCustomDBGrid* FGrid;
};
