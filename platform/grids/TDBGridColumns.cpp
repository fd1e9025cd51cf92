/*
 * Keeps a grid's columns in one of two states, told apart by each column's Stored flag rather than
 * by a field of its own. RebuildColumns fills the collection from the visible fields with unstored
 * columns, and Add clears such a set before adding a declared column. Changes are bracketed by
 * BeginUpdate and EndUpdate, and Update passes them to the grid as a column change or a new
 * layout.
 */
#include "TDBGridColumns.h"

#include "ScopeGuard.h"
#include "TCustomDBGrid.h"
#include "TDataSet.h"
#include "TField.h"
#include "TGridDataLink.h"

TDBGridColumns::TDBGridColumns(TCustomDBGrid* AGrid, TItemFactory Factory)
    : TCollection(std::move(Factory)), FGrid(AGrid)
{
}

TPersistent* TDBGridColumns::GetOwner() const
{
    return FGrid;
}

TColumn* TDBGridColumns::Add()
{
    BeginUpdate();
    TScopeGuard done([this] { EndUpdate(); });
    if (State() == csDefault)
        Clear();
    return static_cast<TColumn*>(Inherited::Add());
}

TDBGridColumnsState TDBGridColumns::State() const
{
    // One stored column is enough for csCustomized; an empty collection counts as csDefault.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Stored())
            return csCustomized;
    return csDefault;
}

bool TDBGridColumns::MatchesFields(TDataSet* Set) const
{
    int column = 0;
    for (int i = 0; i < Set->FieldCount(); ++i) {
        TField* field = Set->Fields().Fields(i);
        if (!field->Visible())
            continue;
        // Hidden fields take no column: visible A, hidden B and visible C match the columns A, C.
        // A leftover column fails the count below.
        if (column >= Count() || Items(column)->FField != field || Items(column)->FFieldName != field->FieldName())
            return false;
        ++column;
    }
    return column == Count();
}

void TDBGridColumns::ForgetFields()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->FField = nullptr;
}

void TDBGridColumns::SetState(TDBGridColumnsState Value)
{
    if (Value == State())
        return;
    if (Value == csDefault) {
        Clear();
        return;   // the grid lays out again and builds its default columns
    }
    BeginUpdate();
    TScopeGuard done([this] { EndUpdate(); });
    // Storing the present columns keeps them when Add is next called. With no columns there is
    // nothing to mark, and State() stays csDefault.
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetStored(true);
}

void TDBGridColumns::RestoreDefaults()
{
    BeginUpdate();
    TScopeGuard done([this] { EndUpdate(); });
    for (int i = 0; i < Count(); ++i)
        Items(i)->RestoreDefaults();
}

void TDBGridColumns::RebuildColumns()
{
    TGridDataLink* link = FGrid ? FGrid->DataLink() : nullptr;
    BeginUpdate();
    TScopeGuard done([this] { EndUpdate(); });
    // Cleared before the link is tested, so an inactive link leaves the collection empty.
    Clear();
    if (!link || !link->Active())
        return;
    TDataSet* set = link->DataSet();
    for (int i = 0; i < set->FieldCount(); ++i) {
        TField* field = set->Fields().Fields(i);
        if (!field->Visible())
            continue;
        auto* column = static_cast<TColumn*>(Inherited::Add());
        column->SetStored(false);
        column->FFieldName = field->FieldName();
        column->FField = field;
    }
}

void TDBGridColumns::Update(TCollectionItem* Item)
{
    if (!FGrid || FGrid->ComponentState().Contains(csLoading))
        return;
    if (Item)
        FGrid->ColumnChanged(static_cast<TColumn*>(Item));
    else
        FGrid->LayoutChanged();
}
