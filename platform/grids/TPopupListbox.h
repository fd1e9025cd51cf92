#pragma once
// TPopupListbox: the list that a list editor drops under itself. It is a top-level pop-up
// window (no caption, a thin border, never activated) that follows the pointer while a button
// is held, and lets its owner decide when it closes (the owner's OnMouseUp handler).

#include "TCustomListBox.h"

class TPopupListbox : public TCustomListBox {
public:
    using Inherited = TCustomListBox;

    explicit TPopupListbox(TComponent* AOwner);

protected:
    // WS_POPUP | WS_BORDER, a tool window that stays on top.
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    // The item under the pointer is highlighted while the pointer moves over the list.
    void MouseMove(TShiftState Shift, int X, int Y) override;
    // Typing jumps to the first item that starts with the typed text.
    void KeyPress(char16_t& Key) override;

private:
    String FSearchText;
    unsigned long long FSearchTickCount = 0;
};
