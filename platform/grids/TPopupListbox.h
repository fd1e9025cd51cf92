#pragma once
// TPopupListbox: the list that a list editor drops under itself. It is a top-level pop-up
// window (no caption, a thin border, never activated) whose highlight follows the pointer, and
// it lets its owner decide when it closes (the owner's OnMouseUp handler).

#include "TCustomListBox.h"
#include "TickrowExport.h"

class TICKROW_API TPopupListbox : public TCustomListBox {
public:
    using Inherited = TCustomListBox;

    explicit TPopupListbox(TComponent* AOwner);

protected:
    // WS_POPUP | WS_BORDER, a tool window that stays on top and is never activated.
    void CreateParams(TCreateParams& Params) override;
    // Made a window of its own on the desktop, so that it can drop over whatever lies below.
    void CreateWnd() override;
    // The item under the pointer is highlighted while the pointer moves over the list.
    void MouseMove(TShiftState Shift, int X, int Y) override;
};
