/*
 * Passes a change on to OnChange, or does nothing while no handler is set.
 */
#include "TGraphicsObject.h"

void TGraphicsObject::Changed()
{
    if (OnChange)
        OnChange(this);
}
