// The frame as readers see it: the control it frames, named, checked or pressed as that one
// is and with its actions, focusable and focused as the frame is, so that the object a reader
// hears of on a Tab is the one the user sees the focus around.

#include "TControlAccessible.h"
#include "TGalleryKeyFrame.h"

namespace {

class TKeyFrameAccessible : public TControlAccessible {
public:
    explicit TKeyFrameAccessible(TGalleryKeyFrame* Frame) : TControlAccessible(Frame) {}

    TAccessibleRole Role() const override { return Framed() ? Framed()->Role() : TControlAccessible::Role(); }
    String Name() const override { return Framed() ? Framed()->Name() : TControlAccessible::Name(); }
    TAccessibleStates States() const override
    {
        TAccessibleStates states = TControlAccessible::States();
        if (const auto framed = Framed())
            for (TAccessibleState s : {TAccessibleState::Checkable, TAccessibleState::Checked, TAccessibleState::Indeterminate,
                                       TAccessibleState::Pressed})
                if (framed->States().Contains(s))
                    states << s;
        return states;
    }
    // The framed control is this object to a reader, not a part of it.
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }
    int ActionCount() const override { return Framed() ? Framed()->ActionCount() : 0; }
    String ActionName(int Index) const override { return Framed() ? Framed()->ActionName(Index) : String{}; }
    bool DoAction(int Index) override { return Framed() && Framed()->DoAction(Index); }

private:
    std::shared_ptr<TControlAccessible> Framed() const
    {
        auto* frame = static_cast<TGalleryKeyFrame*>(Control());
        TControl* framed = frame ? frame->Framed() : nullptr;
        return framed ? framed->Accessible() : nullptr;
    }
};

} // namespace

std::shared_ptr<TControlAccessible> TGalleryKeyFrame::CreateAccessible()
{
    return std::make_shared<TKeyFrameAccessible>(this);
}
