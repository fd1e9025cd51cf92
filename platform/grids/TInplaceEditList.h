#pragma once
// TInplaceEditList: an in-place editor with a button at its right edge. For esPickList the
// button shows a drop arrow and drops the active list (the pick list unless a derived editor
// supplies another) under the editor; for esEllipsis it shows "..." and raises the edit-button
// action. The list opens by the button, Alt+Down or F4, closes accepting by Enter or a left
// release inside it, and without accepting by Escape or a click anywhere else.

#include "TInplaceEdit.h"
#include "TPopupListbox.h"
#include "TPressTracker.h"
#include "TStrings.h"
#include "TickrowExport.h"

#include <functional>

class TICKROW_API TInplaceEditList : public TInplaceEdit {
public:
    using Inherited = TInplaceEdit;

    explicit TInplaceEditList(TComponent* AOwner);
    ~TInplaceEditList() override;

    TEditStyle EditStyle() const { return FEditStyle; }
    // The list that drops down: the pick list, a derived editor's own list, or none.
    TWinControl* ActiveList() const { return FActiveList; }
    void SetActiveList(TWinControl* Value) { FActiveList = Value; }
    // The pick list, created on first use, owned by the editor.
    TPopupListbox* PickList();
    bool ListVisible() const { return FListVisible; }
    // Rows shown at most before the list scrolls; 7 by default.
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int Value);
    // Width of the button (the system's scroll-bar width).
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    // The button's rectangle in the editor's client coordinates; empty for esSimple.
    TRect ButtonRect() const;

    // Sizes, places and shows the active list under the editor.
    virtual void DropDown();
    // Hides the list; with Accept the highlighted item becomes the text and goes to the grid.
    virtual void CloseUp(bool Accept);
    // The edit-button action: fires OnEditButtonClick.
    virtual void DoEditButtonClick();
    // Fills the pick list for the cell before it drops down.
    virtual void DoGetPickListItems();

    TNotifyEvent OnEditButtonClick;
    TGetPickListItemsEvent OnGetPickListItems;

protected:
    // Also asks the grid for the cell's edit style and makes the pick list active for
    // esPickList.
    void UpdateContents() override;
    // A left release closes the list, accepting when it lies inside the list: the handler of
    // the list's OnMouseUp, also for a derived editor's own list.
    void ListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void PaintWindow(HDC DC) override;
    void BoundsChanged(bool Moved, bool Sized) override;
    void CreateWnd() override;
    // The pick list's highlighted text, accepted: becomes the editor's text and goes to the
    // grid when the grid lets the cell change (asked here, so an override asks in its turn).
    virtual void AcceptPickedText(const String& Value);
    // The button's look: drop arrow or ellipsis, pressed while held.
    virtual void PaintButton(HDC DC);

    void StopTracking();

private:
    // Keeps the text clear of the button.
    void UpdateTextRect();

    TEditStyle FEditStyle = esSimple;
    TWinControl* FActiveList = nullptr;
    TPopupListbox* FPickList = nullptr;
    bool FListVisible = false;
    int FDropDownRows = 7;
    int FButtonWidth = 0;
    TPressTracker FPress;   // the press on the button
};
