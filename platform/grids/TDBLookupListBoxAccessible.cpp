// The lookup list as readers see it: a list of the list data set's records, each item named by
// its ListField text, the chosen record's item selected, the items on show showing with their
// place on the screen. Selecting an item chooses its record as the arrow keys would.

#include "TDBLookupListBox.h"

#include "Db.h"
#include "ScopeGuard.h"
#include "TControlAccessible.h"

// Items are positions in the data set, counted from 0 and built on demand by ChildAt. No record
// data is kept here: each question goes back to the control and its link, so answers follow the
// data as it changes.
class TDBLookupListBox::TAccessibleList : public TControlAccessible, public TAccessibleSelection {
public:
    explicit TAccessibleList(TDBLookupListBox* List) : TControlAccessible(List) {}
    TDBLookupListBox* List() const { return static_cast<TDBLookupListBox*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::List; }
    long long ChildCount() const override { return DataSet() ? DataSet()->RecordCount() : 0; }
    TAccessiblePtr ChildAt(long long Index) const override;
    TAccessiblePtr FindPart(const TAccessibleId& Id) const override
    {
        return Id.Part == TAccessiblePart::Item ? ChildAt(Id.Row) : nullptr;
    }
    TAccessibleSelection* Selection() override { return this; }

    long long SelectedCount() const override { return ChosenIndex() >= 0 ? 1 : 0; }
    TAccessiblePtr SelectedChild(long long Index) const override { return Index == 0 ? ChildAt(ChosenIndex()) : nullptr; }
    bool IsChildSelected(long long Index) const override { return Index >= 0 && Index == ChosenIndex(); }
    // Only choosing is possible: a request to deselect is refused, as is any request while the
    // list is disabled, has no key field, or Index lies outside the records.
    bool SelectChild(long long Index, bool Value) override
    {
        if (!Value || !List() || !List()->Enabled() || Index < 0 || Index >= ChildCount() || !List()->KeyFieldObject())
            return false;
        TVariant key;
        // ReadRecordAt counts records from 1, so item 0 is record 1. The key is copied out inside
        // the callback, while the field still reads that record, and applied only afterwards.
        DataSet()->ReadRecordAt(Index + 1, [&] { key = List()->KeyFieldObject()->AsVariant(); });
        List()->SetKeyValue(key);
        Notify(TAccessibleEventKind::SelectionChanged);
        return true;
    }
    bool SelectAll() override { return false; }
    bool ClearSelection() override { return false; }

    // ---- for the items
    class TItem;
    // Null when the control is gone or the link is inactive. ChildCount is then 0, which lets the
    // range checks turn down every index before the data set is used.
    TDataSet* DataSet() const
    {
        return List() && List()->FListLink->Active() ? List()->FListLink->DataSet() : nullptr;
    }
    String ItemText(long long Index) const
    {
        TField* shown = List() ? List()->ListFieldObject() : nullptr;
        String text;
        if (shown && DataSet() && Index >= 0 && Index < DataSet()->RecordCount())
            DataSet()->ReadRecordAt(Index + 1, [&] { text = shown->DisplayText(); });
        return text;
    }
    // Finds the chosen item by comparing the key field of each record in the link's window with
    // KeyValue. A match on record 7 gives index 6; -1 stands for no item.
    long long ChosenIndex() const
    {
        TField* key = List() ? List()->KeyFieldObject() : nullptr;
        if (!key || !DataSet() || List()->KeyValue().IsNull())
            return -1;
        // The chosen record is on show (choosing moves the list to it): look there first.
        TLookupListLink& link = *List()->FListLink;
        const int previous = link.ActiveRecord();
        // Puts the link back on its former record on every way out, the return inside the loop
        // included. Without it, merely asking about the selection would leave the link on another
        // row.
        TScopeGuard restore([&link, previous] { link.SetActiveRecord(previous); });
        for (int row = 0; row < link.RecordCount(); ++row) {
            link.SetActiveRecord(row);
            if (key->AsVariant() == List()->KeyValue())
                return DataSet()->RecNo() - 1;
        }
        return -1;
    }
    // The item's screen rectangle, worked out from the row its record takes in the link's window.
    // With items 16 pixels high, row 2 runs from 33 to 49 pixels below the client origin. An item
    // outside the window gets an empty rectangle, which States reads as not showing.
    TRect ItemBounds(long long Index) const
    {
        if (!DataSet() || !List()->IsShowing())
            return {};
        TLookupListLink& link = *List()->FListLink;
        const int previous = link.ActiveRecord();
        TScopeGuard restore([&link, previous] { link.SetActiveRecord(previous); });
        for (int row = 0; row < link.RecordCount(); ++row) {
            link.SetActiveRecord(row);
            if (DataSet()->RecNo() == Index + 1) {
                const int height = List()->ItemHeight();
                const TPoint origin = List()->ClientToScreen(TPoint{0, 0});
                return {origin.X + 1, origin.Y + 1 + row * height, origin.X + List()->ClientWidth() - 1,
                        origin.Y + 1 + (row + 1) * height};
            }
        }
        return {};
    }
};

// One item, holding just its index and a shared pointer that keeps the accessible list alive as
// long as the item is. It stands for a position, not a record: if records are inserted before it,
// the same item names another record.
class TDBLookupListBox::TAccessibleList::TItem : public TAccessible {
public:
    TItem(std::shared_ptr<const TAccessibleList> List, long long Index) : FList(std::move(List)), FIndex(Index) {}

    TAccessibleId Id() const override { return {FList->Serial(), TAccessiblePart::Item, static_cast<int>(FIndex), 0}; }
    TAccessibleRole Role() const override { return TAccessibleRole::ListItem; }
    String Name() const override { return FList->ItemText(FIndex); }
    TAccessibleStates States() const override
    {
        // An item can outlive its record or the control. Once the count has shrunk to FIndex or
        // below, Defunct is reported alone. With 5 records, index 5 is already past the end.
        if (!FList->List() || FIndex >= FList->ChildCount())
            return TAccessibleStates{TAccessibleState::Defunct};
        TAccessibleStates states{TAccessibleState::Enabled, TAccessibleState::Sensitive, TAccessibleState::Visible,
                                 TAccessibleState::Selectable};
        if (FList->IsChildSelected(FIndex))
            states << TAccessibleState::Selected;
        if (!ScreenBounds().IsEmpty())
            states << TAccessibleState::Showing;
        return states;
    }
    TAccessiblePtr Parent() const override { return std::const_pointer_cast<TAccessibleList>(FList); }
    long long IndexInParent() const override { return FIndex; }
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }
    TRect ScreenBounds() const override { return FList->ItemBounds(FIndex); }

private:
    std::shared_ptr<const TAccessibleList> FList;
    long long FIndex;
};

TAccessiblePtr TDBLookupListBox::TAccessibleList::ChildAt(long long Index) const
{
    // Also catches the -1 of ChosenIndex, so SelectedChild(0) gives null when nothing is chosen.
    if (Index < 0 || Index >= ChildCount())
        return nullptr;
    // shared_from_this needs an object already owned by a shared_ptr, so the list must be made the
    // way CreateAccessible makes it.
    return std::make_shared<TItem>(std::static_pointer_cast<const TAccessibleList>(shared_from_this()), Index);
}

std::shared_ptr<TControlAccessible> TDBLookupListBox::CreateAccessible()
{
    return std::make_shared<TAccessibleList>(this);
}
