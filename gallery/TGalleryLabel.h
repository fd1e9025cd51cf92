#pragma once
// A line of text on its parent's surface: the gallery's captions and its status line. The
// platform has no label of its own; this one paints its caption, left-aligned and centred in
// its height, in its font on its colour, and repaints when either changes.

#include "TGraphicControl.h"

class TGalleryLabel : public TGraphicControl {
public:
    using Inherited = TGraphicControl;

    explicit TGalleryLabel(TComponent* AOwner);

protected:
    void Paint() override;
    void CMTextChanged(TMessage& Message) override;
};
