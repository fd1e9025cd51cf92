#pragma once

#include "TObject.h"
#include "TickrowExport.h"

// An object whose published state can be copied from another of a fitting class (Assign).
class TICKROW_API TPersistent : public TObject {
public:
    // Copies the published state of Source; raises EConvertError when the classes do not fit.
    virtual void Assign(const TPersistent& Source);

protected:
    // Asked by Assign when Source does not know this class: the reverse direction.
    virtual void AssignTo(TPersistent& Dest) const;
};
