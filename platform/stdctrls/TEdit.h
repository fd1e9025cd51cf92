#pragma once
// The edit control as forms place it: a TCustomEdit with nothing added.

#include "TCustomEdit.h"

class TEdit : public TCustomEdit {
public:
    using Inherited = TCustomEdit;
    explicit TEdit(TComponent* AOwner) : Inherited(AOwner) {}
};
