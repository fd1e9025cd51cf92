// The owner-drawn box as readers see it: a check box named by its caption, checked or
// half-ticked, whose one action clicks it as the mouse would.

#include "TControlAccessible.h"
#include "TZelCustomCheckBox.h"

namespace zelCheckRadio {

class TZelCustomCheckBox::TAccessibleBox : public TControlAccessible {
public:
    explicit TAccessibleBox(TZelCustomCheckBox* Box) : TControlAccessible(Box) {}

    TZelCustomCheckBox* Box() const { return static_cast<TZelCustomCheckBox*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::CheckBox; }

    TAccessibleStates States() const override
    {
        TAccessibleStates states = TControlAccessible::States();
        if (!Box())
            return states;
        states << TAccessibleState::Checkable;
        if (Box()->Checked())
            states << TAccessibleState::Checked;
        if (Box()->Indeterminate())
            states << TAccessibleState::Indeterminate;
        return states;
    }

    int ActionCount() const override { return 1; }
    String ActionName(int Index) const override { return Index == 0 ? u"click" : String{}; }
    bool DoAction(int Index) override
    {
        if (Index != 0 || !Box() || !Box()->Enabled())
            return false;
        Box()->Click();
        return true;
    }
};

std::shared_ptr<TControlAccessible> TZelCustomCheckBox::CreateAccessible()
{
    return std::make_shared<TAccessibleBox>(this);
}

} // namespace zelCheckRadio
