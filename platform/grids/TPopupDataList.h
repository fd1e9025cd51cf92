#pragma once
// TPopupDataList: the lookup list that an in-place editor drops under itself: a top-level
// pop-up window (thin border, never activated) as wide as the editor, whose choice follows the
// pointer while a button is held. The editor decides when it closes (its OnMouseUp handler).

#include "TDBLookupListBox.h"
#include "TickrowExport.h"

class TICKROW_API TPopupDataList : public TDBLookupListBox {
public:
    using Inherited = TDBLookupListBox;
    explicit TPopupDataList(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void UpdateSize() override;
    bool FocusOnPress() const override { return false; }
};
