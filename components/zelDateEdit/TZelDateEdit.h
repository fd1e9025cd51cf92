#pragma once
// TZelDateEdit: a masked edit for a date written as eight digits, year, month and day
// (shown as yyyy-mm-dd, Text is yyyymmdd), with an in-place combo button at its right end that
// opens a month calendar under it (above it near the bottom of the screen).
//
//   open:  the button, Alt+Down or F4       close: the button again, Alt+Up/Alt+Down, F4,
//          Escape (the text stays as it was), a click elsewhere, leaving the edit
//   while open the arrows, Page Up/Down, Home and End move the calendar's day; Enter picks it
//   a pick: CB_SHOWDROPDOWN 0 closes, CB_SETCURSEL yyyymmdd sets the text (OnChange),
//          EM_SETSEL (0, -1) selects it
//
// An empty text is no date. A text that names no day (month 13, 30 February, a digit
// missing) is refused when the user leaves the edit: the edit keeps the focus and the text,
// and EDBEditError says what is wrong.

#include "TCustomMaskEdit.h"
#include "TDateDropDownWindow.h"
#include "TZelInplaceButton.h"
#include "TickrowExport.h"

namespace zelDateEdit {

class TICKROW_API TZelDateEdit : public TCustomMaskEdit {
public:
    using Inherited = TCustomMaskEdit;

    explicit TZelDateEdit(TComponent* AOwner);
    ~TZelDateEdit() override;

    // The date of the text; 0 when the text is empty. EConvertError for a text naming no day.
    TDateTime Date() const;
    // 0 empties the text.
    void SetDate(TDateTime Value);

    bool DroppedDown() const { return FDropDown->Visible(); }
    void DropDown();
    void CloseUp();
    TDateDropDownWindow* DropDownWindow() const { return FDropDown; }

    // The drop button and its place in client coordinates; it looks pressed while open.
    zelInplaceButton::TZelInplaceButton* DropButton() const { return FButton; }
    TRect ButtonRect() const { return FButton->BoundsRect(); }

    // EDBEditError when the changed text names no day; the text stays.
    void ValidateEdit() override;

protected:
    // Readers see a date editor: the edit's text, expandable, expanded while the calendar is
    // open, with the actions open and close (the drop button is a part of it, not a child).
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void WndProc(TMessage& Message) override;
    // CB_SHOWDROPDOWN: WParam 0 closes the drop-down, anything else opens it.
    virtual void CBShowDropDown(TMessage& Message);
    // CB_SETCURSEL: WParam is the new date as yyyymmdd.
    virtual void CBSetCurSel(TMessage& Message);

    void CreateWnd() override;
    void BoundsChanged(bool Moved, bool Sized) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void CMExit(TMessage& Message) override;

private:
    // The button at the right end of the client area, the text left of it.
    void PlaceButton();
    void ButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    zelInplaceButton::TZelInplaceButton* FButton;
    TDateDropDownWindow* FDropDown;
    // Expires with the edit: a deferred validation finds out whether it still exists.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace zelDateEdit
