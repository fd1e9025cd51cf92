#pragma once
// A month calendar: a title with the month and year between buttons to the previous and next
// month, a row of weekday names starting on the week's first day (the locale's unless set),
// 6 x 7 days, and a line naming today, which is also marked in the grid.
//
// It reports to itself, as a window reports to its parent, through CN_NOTIFY with an
// NMSELCHANGE whose code is:
//   MCN_SELCHANGE       the selection moved: a press or drag over a day, another month shown
//                       (the selection keeps its day of the month), the keys;
//   NM_RELEASEDCAPTURE  the mouse capture it took for a press is released (on the button's
//                       release, wherever that is), sent before the release picks a day;
//   MCN_SELECT          a day was picked: the release of a press on a day over a day, the
//                       today line, or Enter / Space.
// The inherited handling stores the date of MCN_SELCHANGE and MCN_SELECT in Date; setting
// Date from the program sends nothing. AutoSize fits the control to its content.

#include "TControlCanvas.h"
#include "TMonthCalendarModel.h"
#include "TWinControl.h"
#include "TickrowExport.h"

#include <memory>

// A date (and time) in parts, as the month calendar's notifications carry it.
struct TICKROW_API SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;   // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// The record of MCN_SELCHANGE and MCN_SELECT (and, for NM_RELEASEDCAPTURE, its NMHDR part).
struct TICKROW_API NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};

TICKROW_API SYSTEMTIME DateTimeToSystemTime(TDateTime Value);
TICKROW_API TDateTime SystemTimeToDateTime(const SYSTEMTIME& Value);

class TICKROW_API TMonthCalendar : public TWinControl {
public:
    using Inherited = TWinControl;

    explicit TMonthCalendar(TComponent* AOwner);
    ~TMonthCalendar() override;

    // The selected date (whole days). Setting it shows its month; EInvalidOperation when it
    // lies outside MinDate .. MaxDate.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime Value);
    // 0 for no bound.
    TDateTime MinDate() const { return FModel.MinDate(); }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return FModel.MaxDate(); }
    void SetMaxDate(TDateTime Value);
    TCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TCalDayOfWeek Value);
    // The day marked as today: the machine's date unless set (0 goes back to that).
    TDateTime Today() const;
    void SetToday(TDateTime Value);
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool Value);

    // The month on show and the (display) selection, which Date follows through CN_NOTIFY.
    const TMonthCalendarModel& Model() const { return FModel; }

    // ---- geometry (client coordinates), for painting and for aiming at parts
    TSize ContentSize() const;
    TRect TitleRect() const;
    TRect PrevButtonRect() const;
    TRect NextButtonRect() const;
    TRect DayRect(int Cell) const;
    // The cell centre of Date when it is shown; EInvalidOperation otherwise.
    TPoint DayCenter(TDateTime Value) const;
    TRect TodayRect() const;
    // The cell under a client point, or -1.
    int CellAtPos(TPoint P) const;

    TNotifyEvent OnChange;

protected:
    // Readers see a calendar named by the selected date, whose children are the 42 days on
    // show (the selected one selected; picking one does what a click on it does) and whose
    // actions turn to the previous and the next month.
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;

    // The reflected notifications; the default stores the date of MCN_SELCHANGE and
    // MCN_SELECT in Date and fires OnChange and OnClick.
    virtual void CNNotify(TWMNotify& Message);
    // Sends a notification with the display selection to CN_NOTIFY.
    void Notify(int Code);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    // The capture went elsewhere (a message box opened mid-click): the press ends there, so
    // that a later release, or a capture handed back, does not finish it.
    virtual void WMCaptureChanged(TMessage& Message);
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void CMFontChanged(TMessage& Message) override;
    // Holding an arrow button turns the months on by itself.
    virtual void WMTimer(TWMTimer& Message);

    TCanvas* Canvas() const { return FCanvas.get(); }

private:
    class TAccessibleCalendar;

    struct TMetrics {
        int Line = 0;
        int CellWidth = 0;
        int CellHeight = 0;
        int Title = 0;
        int Header = 0;
        int TodayLine = 0;
        int Margin = 4;
    };
    TMetrics Metrics() const;
    int ContentLeft() const;
    // Moves the display selection as the user did, notifying MCN_SELCHANGE on a change.
    void UserSelect(TDateTime Value);
    void UserMoveMonth(int Delta);
    // Tells readers that the selection (and with a new month, the days on show) changed.
    void SelectionMoved(bool MonthChanged);
    // The month on show, counted with its year (the same month a year on is another one).
    int ShownMonth() const;
    void RefreshToday() const;

    mutable TMonthCalendarModel FModel;
    std::unique_ptr<TControlCanvas> FCanvas;
    TDateTime FDate = 0;
    TDateTime FTodaySet = 0;
    TCalDayOfWeek FFirstDayOfWeek = dowLocaleDefault;
    bool FShowToday = true;

    enum class TPress { None, Day, Today, Prev, Next, Other };
    TPress FPress = TPress::None;
};
