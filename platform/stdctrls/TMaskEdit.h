#pragma once
// The masked edit as forms place it: a TCustomMaskEdit with nothing added.

#include "TCustomMaskEdit.h"
#include "TickrowExport.h"

class TICKROW_API TMaskEdit : public TCustomMaskEdit {
public:
    using Inherited = TCustomMaskEdit;
    explicit TMaskEdit(TComponent* AOwner) : Inherited(AOwner) {}
};
