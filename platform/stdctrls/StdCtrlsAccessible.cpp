// The standard controls as readers see them: a button is a push button whose action clicks
// it, an edit is text (what it shows readable, editable unless read-only, each change told),
// a list box is a list whose items are made on demand, with the selected item as its selection.

#include "TButton.h"
#include "TControlAccessible.h"
#include "TCustomEdit.h"
#include "TEditAccessible.h"
#include "TCustomListBox.h"
#include "TStrings.h"

#include <algorithm>

namespace {

class TButtonAccessible : public TControlAccessible {
public:
    explicit TButtonAccessible(TButton* Button) : TControlAccessible(Button) {}
    TButton* Button() const { return static_cast<TButton*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::PushButton; }
    int ActionCount() const override { return 1; }
    String ActionName(int Index) const override { return Index == 0 ? u"click" : String{}; }
    bool DoAction(int Index) override
    {
        // A missing control is tested before its enabled state; a disabled button refuses the
        // action and reports that it did nothing.
        if (Index != 0 || !Button() || !Button()->Enabled())
            return false;
        Button()->Click();
        return true;
    }
};

// Items hold their list and the list makes its items, so the item methods that call the list are
// defined after both classes.
class TListBoxAccessible;

// Stands for a place in the list, not for a particular text: after an insertion above it, the same
// object describes whatever item now has that index. Holding the list's accessible by shared
// pointer keeps it alive as long as an item is in use, so the methods need only ask whether the
// control is still there.
class TListItemAccessible : public TAccessible {
public:
    TListItemAccessible(std::shared_ptr<const TListBoxAccessible> List, int Index) : FList(std::move(List)), FIndex(Index) {}

    TAccessibleId Id() const override;
    TAccessibleRole Role() const override { return TAccessibleRole::ListItem; }
    String Name() const override;
    TAccessibleStates States() const override;
    TAccessiblePtr Parent() const override;
    long long IndexInParent() const override { return FIndex; }
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }
    TRect ScreenBounds() const override;

private:
    std::shared_ptr<const TListBoxAccessible> FList;
    int FIndex;
};

class TListBoxAccessible : public TControlAccessible, public TAccessibleSelection {
public:
    explicit TListBoxAccessible(TCustomListBox* List) : TControlAccessible(List) {}
    TCustomListBox* List() const { return static_cast<TCustomListBox*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::List; }
    long long ChildCount() const override { return List() ? List()->Count() : 0; }
    TAccessiblePtr ChildAt(long long Index) const override
    {
        if (Index < 0 || Index >= ChildCount())
            return nullptr;
        // Each call makes a new object, so two objects for the same item are matched by Id, not by
        // address. shared_from_this needs this object to be owned by a shared pointer, as
        // CreateAccessible arranges.
        return std::make_shared<TListItemAccessible>(
            std::static_pointer_cast<const TListBoxAccessible>(shared_from_this()), static_cast<int>(Index));
    }
    TAccessiblePtr FindPart(const TAccessibleId& Id) const override
    {
        // Reverses TListItemAccessible::Id, which stores the index as the row; an index no longer
        // in the list gives nothing.
        return Id.Part == TAccessiblePart::Item ? ChildAt(Id.Row) : nullptr;
    }
    TAccessibleSelection* Selection() override { return this; }

    // The selection is the list box's ItemIndex, so it holds one item at most, and SelectAll is
    // refused.
    long long SelectedCount() const override { return List() && List()->ItemIndex() >= 0 ? 1 : 0; }
    TAccessiblePtr SelectedChild(long long Index) const override
    {
        // SelectedCount must be tested first: a count of 1 means that List() is there to be
        // dereferenced.
        return Index == 0 && SelectedCount() == 1 ? ChildAt(List()->ItemIndex()) : nullptr;
    }
    bool IsChildSelected(long long Index) const override { return List() && List()->ItemIndex() == Index; }
    bool SelectChild(long long Index, bool Value) override
    {
        if (!List() || Index < 0 || Index >= ChildCount())
            return false;
        if (Value)
            List()->SetItemIndex(static_cast<int>(Index));
        else if (IsChildSelected(Index))
            List()->SetItemIndex(-1);
        Notify(TAccessibleEventKind::SelectionChanged);
        return true;
    }
    bool SelectAll() override { return false; }
    bool ClearSelection() override
    {
        if (!List())
            return false;
        List()->SetItemIndex(-1);
        Notify(TAccessibleEventKind::SelectionChanged);
        return true;
    }
};

TAccessibleId TListItemAccessible::Id() const
{
    return {FList->Serial(), TAccessiblePart::Item, FIndex, 0};
}

String TListItemAccessible::Name() const
{
    TCustomListBox* list = FList->List();
    // The index is checked on each call because the list may have shrunk since the item was made.
    return list && FIndex < list->Count() ? list->Items()->Strings(FIndex) : String{};
}

TAccessibleStates TListItemAccessible::States() const
{
    TAccessibleStates states{TAccessibleState::Enabled, TAccessibleState::Sensitive, TAccessibleState::Visible,
                             TAccessibleState::Selectable};
    TCustomListBox* list = FList->List();
    // An item whose list or index is gone reports Defunct alone, without the states set above.
    if (!list || FIndex >= list->Count())
        return TAccessibleStates{TAccessibleState::Defunct};
    if (list->ItemIndex() == FIndex)
        states << TAccessibleState::Selected;
    // An item scrolled out of view has empty bounds, so it stays Visible but is not Showing.
    if (list->IsShowing() && !ScreenBounds().IsEmpty())
        states << TAccessibleState::Showing;
    return states;
}

TAccessiblePtr TListItemAccessible::Parent() const
{
    // The list is held as const, while the interface hands out pointers that are not.
    return std::const_pointer_cast<TListBoxAccessible>(FList);
}

TRect TListItemAccessible::ScreenBounds() const
{
    TCustomListBox* list = FList->List();
    if (!list || !list->IsShowing())
        return {};
    // Both rectangles are in client coordinates, so clipping comes before the move to the screen.
    // An item from 90 to 110 in a client area 100 high is cut to 90 to 100; with the client origin
    // at 300 it reports 390 to 400.
    TRect r = IntersectRect(list->ItemRect(FIndex), list->ClientRect());
    if (r.IsEmpty())
        return {};
    const TPoint origin = list->ClientToScreen(TPoint{0, 0});
    OffsetRect(r, origin.X, origin.Y);
    return r;
}

} // namespace

// Starts from the text shown now, so the first change told is measured against it and the initial
// text is not announced as an insertion.
TEditAccessible::TEditAccessible(TCustomEdit* Edit) : TControlAccessible(Edit), FHeardText(Edit->ShownText()) {}

TCustomEdit* TEditAccessible::Edit() const
{
    return static_cast<TCustomEdit*>(Control());
}

String TEditAccessible::Name() const
{
    // The hint serves as the name, because the content is already given by Text.
    return Control() ? Control()->Hint() : String{};
}

TAccessibleStates TEditAccessible::States() const
{
    TAccessibleStates states = TControlAccessible::States();
    if (Edit())
        states << TAccessibleState::SingleLine;
    if (Edit() && !Edit()->ReadOnly())
        states << TAccessibleState::Editable;
    return states;
}

String TEditAccessible::Text() const
{
    // What the control shows is read here and in TextMayHaveChanged, so the offsets in events fit
    // the text a reader gets.
    return Edit() ? Edit()->ShownText() : String{};
}

// May be called when nothing changed: it compares the shown text with the text last heard and
// stays silent if they match. Otherwise one event describes the difference, counted in UTF-16
// units.
void TEditAccessible::TextMayHaveChanged()
{
    if (!Edit())
        return;
    String now = Edit()->ShownText();
    if (now == FHeardText)
        return;
    // One removal and one insertion cover the change: the common head and tail stay.
    const std::size_t shorter = std::min(now.size(), FHeardText.size());
    std::size_t head = 0;
    while (head < shorter && now[head] == FHeardText[head])
        ++head;
    std::size_t tail = 0;
    // The tail may not reach into the head, or repeated characters would count twice. From "aa" to
    // "aaa" the head is 2 and the tail must stay 0, giving offset 2, nothing removed, one
    // inserted; a tail of 2 would make the removed count negative.
    while (tail < shorter - head && now[now.size() - 1 - tail] == FHeardText[FHeardText.size() - 1 - tail])
        ++tail;
    TAccessibleEvent event{TAccessibleEventKind::TextChanged, Id()};
    event.Offset = static_cast<int>(head);
    event.Removed = static_cast<int>(FHeardText.size() - head - tail);
    event.Inserted = static_cast<int>(now.size() - head - tail);
    // Remembered even when no one listens, so the first event after accessibility turns on covers
    // only the latest change. The counts above must be taken before this move empties now.
    FHeardText = std::move(now);
    if (AccessibilityActive())
        RaiseAccessibleEvent(event);
}

// Defined here rather than with the button because TButtonAccessible is visible only in this
// source file.
std::shared_ptr<TControlAccessible> TButton::CreateAccessible()
{
    return std::make_shared<TButtonAccessible>(this);
}

std::shared_ptr<TControlAccessible> TCustomEdit::CreateAccessible()
{
    // The constructor reads ShownText at once, so the edit must be able to answer it by the time
    // this is called.
    return std::make_shared<TEditAccessible>(this);
}

std::shared_ptr<TControlAccessible> TCustomListBox::CreateAccessible()
{
    // Shared ownership is required here, since ChildAt hands this object on to the items it makes.
    return std::make_shared<TListBoxAccessible>(this);
}
