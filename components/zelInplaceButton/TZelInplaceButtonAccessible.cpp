// The in-place button as readers see it: a push button named by its caption, or by what its
// picture means when it has none, pressed while Down, whose one action clicks it.

#include "TControlAccessible.h"
#include "TZelInplaceButton.h"

namespace zelInplaceButton {

namespace {

class TInplaceButtonAccessible : public TControlAccessible {
public:
    explicit TInplaceButtonAccessible(TZelInplaceButton* Button) : TControlAccessible(Button) {}
    TZelInplaceButton* Button() const { return static_cast<TZelInplaceButton*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::PushButton; }
    String Name() const override
    {
        if (!Button())
            return {};
        if (!Button()->Caption().empty())
            return Button()->Caption();
        switch (Button()->ButtonType()) {
        case btCombo: return u"Open";
        case btPopup: return u"Restore";
        case btNone: break;
        }
        return {};
    }
    TAccessibleStates States() const override
    {
        TAccessibleStates states = TControlAccessible::States();
        if (Button() && Button()->Down())
            states << TAccessibleState::Pressed;
        return states;
    }
    int ActionCount() const override { return 1; }
    String ActionName(int Index) const override { return Index == 0 ? u"click" : String{}; }
    bool DoAction(int Index) override
    {
        if (Index != 0 || !Button() || !Button()->Enabled())
            return false;
        Button()->Click();
        return true;
    }
};

} // namespace

std::shared_ptr<TControlAccessible> TZelInplaceButton::CreateAccessible()
{
    return std::make_shared<TInplaceButtonAccessible>(this);
}

} // namespace zelInplaceButton
