/*
 * Changes the pen's properties and calls Changed after a setter stores a new value; setting the
 * value it already has stays silent.
 */
#include "TPen.h"

#include "Exceptions.h"

void TPen::Assign(const TPersistent& Source)
{
    auto* p = dynamic_cast<const TPen*>(&Source);
    if (!p) {
        Inherited::Assign(Source);
        return;
    }
    if (p == this)
        return;
    // Written straight to the fields, not through the setters, so that four copied properties are
    // announced once.
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
}

void TPen::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value)
{
    // Checked before anything is stored, so a throw leaves the old width.
    if (Value < 1)
        throw EConvertError(u"TPen.Width: " + IntToStr(Value) + u" is less than 1");
    if (Value == FWidth)
        return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value)
{
    if (Value == FMode)
        return;
    FMode = Value;
    Changed();
}
