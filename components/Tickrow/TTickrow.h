#pragma once
// TTickrow: the platform data grid with check-box row selection switched on by default:
// a press in the indicator column toggles one record, a release on the header cell selects
// every record or only the current one, and the header box redraws after every press and key.

#include "TCheckBoxDBGrid.h"
#include "TickrowExport.h"

namespace Tickrow {

class TICKROW_API TTickrow : public TCheckBoxDBGrid {
public:
    using Inherited = TCheckBoxDBGrid;

    explicit TTickrow(TComponent* AOwner);

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
};

// Carries the platform grid's class name, so that a form unit that brings in Tickrow's
// TDBGrid gets the check-box grid for every TDBGrid it declares.
class TICKROW_API TDBGrid : public TTickrow {
public:
    using TTickrow::TTickrow;
};

} // namespace Tickrow
