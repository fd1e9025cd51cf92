#include "TBrush.h"

void TBrush::Assign(const TPersistent& Source)
{
    auto* b = dynamic_cast<const TBrush*>(&Source);
    if (!b) {
        Inherited::Assign(Source);
        return;
    }
    if (b == this)
        return;
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
}

void TBrush::SetColor(TColor Value)
{
    // A colour means a fill: as on the platform, setting one turns a clear brush solid.
    if (Value == FColor && FStyle != bsClear)
        return;
    FColor = Value;
    if (FStyle == bsClear)
        FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Changed();
}
