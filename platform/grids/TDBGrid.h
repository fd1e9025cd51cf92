#pragma once
// TDBGrid: the data grid as forms use it, with the published properties of TCustomDBGrid.

#include "TCustomDBGrid.h"
#include "TickrowExport.h"

class TICKROW_API TDBGrid : public TCustomDBGrid {
public:
    using Inherited = TCustomDBGrid;
    explicit TDBGrid(TComponent* AOwner);
};
