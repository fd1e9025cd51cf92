#include "TDateDropDownWindow.h"

#include "DateUtils.h"
#include "Exceptions.h"
#include "SysUtils.h"
#include "WinApi.h"

namespace zelDateEdit {

TDateDropDownWindow::TDateDropDownWindow(TComponent* AOwner) : Inherited(AOwner)
{
    if (!ComponentState().Contains(csDesigning))
        SetAutoSize(true);
    FCalendar = new TZelMonthCalendar(this);
    FCalendar->SetParent(this);
    FCalendar->OnDateSelect = Bind(this, &TDateDropDownWindow::CalendarDateSelect);
    FInnerControl = FCalendar;
    SetWidth(162);
    SetHeight(153);
}

int TDateDropDownWindow::GetDropDownWidth() { return 129; }

int TDateDropDownWindow::GetDropDownHeight() { return 155; }

void TDateDropDownWindow::Show()
{
    // NOTE: the calendar fits its content before the window is placed as well, or the first
    // opening above the owner would be placed for the size before the fit and overlap it.
    FCalendar->SetAutoSize(true);
    Inherited::Show();
    FCalendar->SetAutoSize(true);
}

void TDateDropDownWindow::PrepareContents()
{
    const String text = FOwnerControl->Text();
    if (StrToIntDef(text, -1) != -1 && text.size() == 8) {
        try {
            const int day = StrToInt(text.substr(6, 2));
            const int month = StrToInt(text.substr(4, 2));
            const int year = StrToInt(text.substr(0, 4));
            FCalendar->SetDate(EncodeDate(year, month, day));
            return;
        } catch (const Exception&) {
            // Not a day of the calendar (month 13, 30 February, year 0): as any other text.
        }
    }
    SendMessage(FOwnerControl->Handle(), WM_SETTEXT, 0, 0);
    FCalendar->SetDate(FCalendar->Today());
}

void TDateDropDownWindow::CalendarDateSelect(TObject*)
{
    if (!FOwnerControl || !FOwnerControl->HandleAllocated())
        return;
    const HWND owner = FOwnerControl->Handle();
    SendMessage(owner, CB_SHOWDROPDOWN, 0, 0);
    SendMessage(owner, CB_SETCURSEL, static_cast<WPARAM>(StrToInt(FormatDateTime(u"yyyymmdd", FCalendar->Date()))), 0);
}

} // namespace zelDateEdit
