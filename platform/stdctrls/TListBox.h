#pragma once
// The list box as forms place it: a TCustomListBox with nothing added.

#include "TCustomListBox.h"
#include "TickrowExport.h"

class TICKROW_API TListBox : public TCustomListBox {
public:
    using Inherited = TCustomListBox;
    explicit TListBox(TComponent* AOwner) : Inherited(AOwner) {}
};
