// The label as readers see it: static text by its caption. A label that announces stands a
// notification beside it, under the same parent, whose showing is raised on every new caption:
// readers speak a notification's name as it shows, where a label's new name goes unheard.

#include "TControlAccessible.h"
#include "TGalleryLabel.h"

namespace {

class TLabelNotice : public TAccessible {
public:
    explicit TLabelNotice(std::shared_ptr<const TControlAccessible> Label) : FLabel(std::move(Label)) {}

    TAccessibleId Id() const override { return {FLabel->Serial(), TAccessiblePart::Item, 0, 0}; }
    TAccessibleRole Role() const override { return TAccessibleRole::Notification; }
    String Name() const override { return FLabel->Name(); }
    TAccessibleStates States() const override
    {
        if (!FLabel->Control())
            return TAccessibleStates{TAccessibleState::Defunct};
        return TAccessibleStates{TAccessibleState::Enabled, TAccessibleState::Visible, TAccessibleState::Showing};
    }
    TAccessiblePtr Parent() const override { return FLabel->Parent(); }
    long long IndexInParent() const override { return -1; }
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }
    TRect ScreenBounds() const override { return FLabel->ScreenBounds(); }

private:
    std::shared_ptr<const TControlAccessible> FLabel;
};

class TLabelAccessible : public TControlAccessible {
public:
    explicit TLabelAccessible(TGalleryLabel* Label) : TControlAccessible(Label) {}

    TAccessibleRole Role() const override { return TAccessibleRole::Label; }
    TAccessiblePtr FindPart(const TAccessibleId& Id) const override
    {
        if (Id.Part == TAccessiblePart::Item && Id.Row == 0 && Announces())
            return std::make_shared<TLabelNotice>(std::static_pointer_cast<const TControlAccessible>(shared_from_this()));
        return TControlAccessible::FindPart(Id);
    }
    void CaptionChanged() override
    {
        TControlAccessible::CaptionChanged();
        if (Announces() && AccessibilityActive())
            RaiseAccessibleStateChanged({Serial(), TAccessiblePart::Item, 0, 0}, TAccessibleState::Showing, true);
    }

private:
    bool Announces() const
    {
        const auto* label = static_cast<const TGalleryLabel*>(Control());
        return label && label->Announces();
    }
};

} // namespace

std::shared_ptr<TControlAccessible> TGalleryLabel::CreateAccessible()
{
    return std::make_shared<TLabelAccessible>(this);
}
