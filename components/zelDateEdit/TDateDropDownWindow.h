#pragma once
// TDateDropDownWindow: a drop-down holding a month calendar, for an owner whose text is a date
// as eight digits, yyyymmdd. Each opening loads the owner's date into the calendar, or clears
// the owner's text (WM_SETTEXT with no text) and shows today when the text names no date.
// A picked day goes back to the owner as CB_SHOWDROPDOWN (0, 0), CB_SETCURSEL (yyyymmdd, 0)
// and EM_SETSEL (0, -1), in that order.

#include "TDropDownWindow.h"
#include "TZelMonthCalendar.h"
#include "TickrowExport.h"

namespace zelDateEdit {

class TICKROW_API TDateDropDownWindow : public zelDropDown::TDropDownWindow {
public:
    using Inherited = zelDropDown::TDropDownWindow;

    explicit TDateDropDownWindow(TComponent* AOwner);

    // The inherited opening, then the calendar fits its content.
    void Show() override;

    TZelMonthCalendar* Calendar() const { return FCalendar; }

protected:
    int GetDropDownWidth() override;
    int GetDropDownHeight() override;
    void PrepareContents() override;
    void CalendarDateSelect(TObject* Sender);

private:
    TZelMonthCalendar* FCalendar;
};

} // namespace zelDateEdit
