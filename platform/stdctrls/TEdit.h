#pragma once
// The edit control as forms place it: a TCustomEdit with nothing added.

#include "TCustomEdit.h"
#include "TickrowExport.h"

class TICKROW_API TEdit : public TCustomEdit {
public:
    using Inherited = TCustomEdit;
    explicit TEdit(TComponent* AOwner) : Inherited(AOwner) {}
};
