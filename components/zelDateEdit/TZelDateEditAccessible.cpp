// The date edit as readers see it: a date editor whose text is the date as shown, expandable
// and expanded while its calendar is open, whose actions open and close the calendar. The
// calendar's window is a window of the program's (its days readable and pickable there).

#include "TEditAccessible.h"
#include "TZelDateEdit.h"

namespace zelDateEdit {

namespace {

class TDateEditAccessible : public TEditAccessible {
public:
    explicit TDateEditAccessible(TZelDateEdit* Edit) : TEditAccessible(Edit) {}
    TZelDateEdit* DateEdit() const { return static_cast<TZelDateEdit*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::DateEditor; }
    TAccessibleStates States() const override
    {
        TAccessibleStates states = TEditAccessible::States();
        if (!DateEdit())
            return states;
        states << TAccessibleState::Expandable << TAccessibleState::HasPopup;
        if (DateEdit()->DroppedDown())
            states << TAccessibleState::Expanded;
        return states;
    }
    // The drop button is a part of the edit: its action is the edit's.
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }

    int ActionCount() const override { return 2; }
    String ActionName(int Index) const override
    {
        return Index == 0 ? String(u"open") : Index == 1 ? String(u"close") : String{};
    }
    bool DoAction(int Index) override
    {
        if (!DateEdit() || !DateEdit()->Enabled() || Index < 0 || Index > 1)
            return false;
        if (Index == 0)
            DateEdit()->DropDown();
        else
            DateEdit()->CloseUp();
        return true;
    }
};

} // namespace

std::shared_ptr<TControlAccessible> TZelDateEdit::CreateAccessible()
{
    return std::make_shared<TDateEditAccessible>(this);
}

} // namespace zelDateEdit
