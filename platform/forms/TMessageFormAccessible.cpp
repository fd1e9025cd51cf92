// A message box as readers see it: an alert for a warning or an error, otherwise a dialog,
// whose text facet reads the message.

#include "TControlAccessible.h"
#include "TMessageForm.h"

namespace {

class TMessageFormAccessible : public TControlAccessible {
public:
    explicit TMessageFormAccessible(TMessageForm* Form) : TControlAccessible(Form) {}
    TMessageForm* Form() const { return static_cast<TMessageForm*>(Control()); }

    TAccessibleRole Role() const override
    {
        const bool alert = Form() && (Form()->DlgType() == mtWarning || Form()->DlgType() == mtError);
        return alert ? TAccessibleRole::Alert : TAccessibleRole::Dialog;
    }
    String Description() const override { return Text(); }
    TAccessibleStates States() const override { return TControlAccessible::States() << TAccessibleState::Modal; }
    bool HasText() const override { return true; }
    String Text() const override { return Form() ? Form()->Message() : String{}; }
};

} // namespace

std::shared_ptr<TControlAccessible> TMessageForm::CreateAccessible()
{
    return std::make_shared<TMessageFormAccessible>(this);
}
