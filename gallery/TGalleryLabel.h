#pragma once
// A line of text on its parent's surface: the gallery's captions and its status line. The
// platform has no label of its own; this one paints its caption, left-aligned and centred in
// its height, in its font on its colour, and repaints when either changes. Readers meet it as a
// label; one that Announces (the status line) has each new caption told as a notification.

#include "TGraphicControl.h"

class TGalleryLabel : public TGraphicControl {
public:
    using Inherited = TGraphicControl;

    explicit TGalleryLabel(TComponent* AOwner);

    bool Announces() const { return FAnnounces; }
    void SetAnnounces(bool Value) { FAnnounces = Value; }

protected:
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;

private:
    bool FAnnounces = false;
};
