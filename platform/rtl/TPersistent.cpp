/*
 * Assign hands the copy to the source's AssignTo, which here refuses with EConvertError.
 */
#include "TPersistent.h"

#include "Exceptions.h"

void TPersistent::Assign(const TPersistent& Source)
{
    Source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const
{
    throw EConvertError(u"Cannot assign a " + ClassName() + u" to a " + Dest.ClassName());
}
