// The month calendar's state, geometry and notifications. Painting is in
// TMonthCalendarPaint.cpp.
//
// Input: a left press takes the capture and acts on what it hits (a day selects it, an arrow
// shows the next or previous month, the today line selects today); a drag over the month's
// days moves the selection; the release gives the capture back (NM_RELEASEDCAPTURE), then
// picks the selected day when it lands on it (MCN_SELECT). Every move of the selection by the
// user sends MCN_SELCHANGE.

#include "TMonthCalendar.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "WinApi.h"

#include <algorithm>

namespace {
// Shared by SetTimer, KillTimer and the test in WMTimer, so a tick of another timer on this window
// is not taken for a repeat.
constexpr std::uintptr_t RepeatTimerID = 1;
// Held arrow: the first repeat after this delay, then one month each interval.
constexpr UINT RepeatDelayMs = 500;
constexpr UINT RepeatIntervalMs = 150;
} // namespace

// DayOfWeek counts from 1 for Sunday while wDayOfWeek counts from 0, hence the - 1: a Saturday is
// 7 there and 6 in the record.
SYSTEMTIME DateTimeToSystemTime(TDateTime Value)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDateTime(Value, y, m, d, h, n, s, ms);
    SYSTEMTIME t;
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    t.wDayOfWeek = static_cast<WORD>(DayOfWeek(Value) - 1);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(n);
    t.wSecond = static_cast<WORD>(s);
    t.wMilliseconds = static_cast<WORD>(ms);
    return t;
}

// wDayOfWeek is not read; the date comes from year, month and day alone.
TDateTime SystemTimeToDateTime(const SYSTEMTIME& Value)
{
    return EncodeDateTime(Value.wYear, Value.wMonth, Value.wDay, Value.wHour, Value.wMinute, Value.wSecond, Value.wMilliseconds);
}

// FCanvas has to exist before the body runs, because ContentSize measures text with it. The first
// selection goes straight to the model and is copied to FDate, so no notification is sent.
TMonthCalendar::TMonthCalendar(TComponent* AOwner) : Inherited(AOwner), FCanvas(std::make_unique<TControlCanvas>(this))
{
    FControlStyle = TControlStyle{csOpaque, csDoubleClicks};
    RefreshToday();
    FModel.Select(Today());
    FDate = FModel.Selected();
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
    const TSize size = ContentSize();
    SetBounds(0, 0, size.cx, size.cy);
}

TMonthCalendar::~TMonthCalendar() = default;

// ---- properties ------------------------------------------------------------------------------

void TMonthCalendar::SetDate(TDateTime Value)
{
    // The time of day is dropped first, so the range test and the stored date both work on whole
    // days.
    const TDateTime day = DateOf(Value);
    // The check comes before any change: when it raises, FDate, the selection and the month on
    // show are as they were.
    if (!FModel.InRange(day))
        throw EInvalidOperation(u"Date " + DateToStr(day) + u" is outside the range of " + (Name().empty() ? ClassName() : Name()) +
                                u" (" + (MinDate() != 0 ? DateToStr(MinDate()) : String(u"any")) + u" to " +
                                (MaxDate() != 0 ? DateToStr(MaxDate()) : String(u"any")) + u")");
    FDate = day;
    // Taken before Select, which may turn to another month; comparing afterwards tells readers
    // whether the days on show changed too.
    const int shown = ShownMonth();
    if (FModel.Select(day))
        SelectionMoved(ShownMonth() != shown);
    Invalidate();
}

void TMonthCalendar::SetMinDate(TDateTime Value)
{
    if (Value == FModel.MinDate())
        return;
    // The new range must be in the model before Clamp, which measures FDate against it. OnChange
    // does not fire for a date clamped this way.
    FModel.SetRange(Value, FModel.MaxDate());
    FDate = FModel.Clamp(FDate);
    Invalidate();
}

void TMonthCalendar::SetMaxDate(TDateTime Value)
{
    if (Value == FModel.MaxDate())
        return;
    FModel.SetRange(FModel.MinDate(), Value);
    FDate = FModel.Clamp(FDate);
    Invalidate();
}

void TMonthCalendar::SetFirstDayOfWeek(TCalDayOfWeek Value)
{
    if (Value == FFirstDayOfWeek)
        return;
    FFirstDayOfWeek = Value;
    FModel.SetFirstDayOfWeek(Value);
    Invalidate();
}

TDateTime TMonthCalendar::Today() const
{
    // With no day set, the machine's date is read on each call, so the result changes at midnight.
    // The :: is needed because the member Date() hides the global function.
    return FTodaySet != 0 ? FTodaySet : DateOf(::Date());
}

void TMonthCalendar::SetToday(TDateTime Value)
{
    FTodaySet = Value == 0 ? 0 : DateOf(Value);
    RefreshToday();
    Invalidate();
}

// Copies Today() into the model, which holds its own copy and would otherwise keep yesterday's
// after midnight. FModel is mutable so that const code can do this.
void TMonthCalendar::RefreshToday() const
{
    FModel.SetToday(Today());
}

void TMonthCalendar::SetShowToday(bool Value)
{
    if (FShowToday == Value)
        return;
    FShowToday = Value;
    // The today line is part of the content height, so the fit has to follow the change of
    // FShowToday.
    if (AutoSize())
        AdjustSize();
    Invalidate();
}

// ---- geometry --------------------------------------------------------------------------------

TMonthCalendar::TMetrics TMonthCalendar::Metrics() const
{
    // Callers depend on this side effect: the canvas keeps the control's font afterwards, and
    // ContentSize measures the month names with it.
    FCanvas->SetFont(Font());
    TMetrics m;
    // At least 1, so that CellHeight is at least 4 and CellAtPos cannot divide by zero. All
    // heights derive from this: a line of 13 gives cells of 16, a title of 23, a header of 18 and
    // a today line of 19.
    m.Line = std::max(1, FCanvas->TextHeight(u"Wg"));
    int widest = FCanvas->TextWidth(u"00");
    for (const String& name : FormatSettings.ShortDayNames)
        widest = std::max(widest, FCanvas->TextWidth(name));
    m.CellWidth = widest + 6;
    m.CellHeight = m.Line + 3;
    m.Title = m.Line + 10;
    m.Header = m.Line + 5;
    m.TodayLine = FShowToday ? m.Line + 6 : 0;
    return m;
}

TSize TMonthCalendar::ContentSize() const
{
    // Must come before the TextWidth calls below, as it selects the font they measure with. For a
    // line of 13 the height is 23 + 18 + 6 * 16 + 19 + 4 = 160, or 141 without the today line.
    const TMetrics m = Metrics();
    int width = 7 * m.CellWidth + 2 * m.Margin;
    // Room for the longest title between the two arrow buttons.
    int title = 0;
    for (const String& month : FormatSettings.LongMonthNames)
        title = std::max(title, FCanvas->TextWidth(month + u" 0000"));
    // Each side reserves Title + Margin: with a title of 23 that is 27, made of the margin of 4, a
    // button of 17 and 6 to spare.
    width = std::max(width, title + 2 * (m.Title + m.Margin));
    return {width, m.Title + m.Header + 6 * m.CellHeight + m.TodayLine + m.Margin};
}

int TMonthCalendar::ContentLeft() const
{
    // Centres the content in a wider control: 180 in a client width of 200 starts at 10. In a
    // narrower one it starts at 0 and is cut off on the right.
    return std::max(0, (ClientWidth() - ContentSize().cx) / 2);
}

TRect TMonthCalendar::TitleRect() const
{
    return {0, 0, ClientWidth(), Metrics().Title};
}

TRect TMonthCalendar::PrevButtonRect() const
{
    const TMetrics m = Metrics();
    const int left = ContentLeft() + m.Margin;
    // A square of Title - 6 a side, 3 pixels clear of the title's top and bottom.
    return {left, 3, left + m.Title - 6, m.Title - 3};
}

TRect TMonthCalendar::NextButtonRect() const
{
    const TMetrics m = Metrics();
    const int right = ContentLeft() + ContentSize().cx - m.Margin;
    return {right - (m.Title - 6), 3, right, m.Title - 3};
}

TRect TMonthCalendar::DayRect(int Cell) const
{
    // Cells run row by row from 0 to 41; cell 9 is in column 2 of row 1.
    CheckListIndex(Cell, TMonthCalendarModel::Cells);
    const TMetrics m = Metrics();
    const int left = ContentLeft() + m.Margin + (Cell % 7) * m.CellWidth;
    const int top = m.Title + m.Header + (Cell / 7) * m.CellHeight;
    return {left, top, left + m.CellWidth, top + m.CellHeight};
}

TPoint TMonthCalendar::DayCenter(TDateTime Value) const
{
    const int cell = FModel.CellOf(Value);
    if (cell < 0)
        throw EInvalidOperation(u"Date " + DateToStr(Value) + u" is not shown by the calendar");
    const TRect r = DayRect(cell);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TRect TMonthCalendar::TodayRect() const
{
    const TMetrics m = Metrics();
    if (!FShowToday)
        return {};
    const int left = ContentLeft() + m.Margin;
    const int top = m.Title + m.Header + 6 * m.CellHeight + 2;
    // Starting 2 below the grid and Line + 4 high, it ends exactly where the Line + 6 reserved as
    // TodayLine ends.
    return {left, top, ContentLeft() + ContentSize().cx - m.Margin, top + m.Line + 4};
}

int TMonthCalendar::CellAtPos(TPoint P) const
{
    const TMetrics m = Metrics();
    const int x = P.X - (ContentLeft() + m.Margin);
    const int y = P.Y - (m.Title + m.Header);
    // Negative offsets must be refused before the division, which rounds toward zero: 3 pixels
    // left of the grid would otherwise count as column 0.
    if (x < 0 || y < 0 || x >= 7 * m.CellWidth || y >= 6 * m.CellHeight)
        return -1;
    return (y / m.CellHeight) * 7 + x / m.CellWidth;
}

bool TMonthCalendar::CanAutoSize(int& NewWidth, int& NewHeight)
{
    const TSize content = ContentSize();
    // The content is measured in client pixels, so whatever the frame takes is added to get the
    // outer size.
    NewWidth = content.cx + (Width() - ClientWidth());
    NewHeight = content.cy + (Height() - ClientHeight());
    return true;
}

void TMonthCalendar::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    if (AutoSize())
        AdjustSize();
    Invalidate();
}

// ---- notifications ---------------------------------------------------------------------------

void TMonthCalendar::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    // Without this class style Windows sends the second press of a double click as an ordinary
    // press.
    Params.WindowClassStyle |= CS_DBLCLKS;
}

void TMonthCalendar::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CN_NOTIFY: CNNotify(reinterpret_cast<TWMNotify&>(Message)); return;
    case WM_TIMER: WMTimer(reinterpret_cast<TWMTimer&>(Message)); return;
    case WM_CAPTURECHANGED: WMCaptureChanged(Message); return;
    }
    Inherited::WndProc(Message);
}

// Reports the model's selection, so the model must be moved before the call. The record lives on
// the stack: a handler may use the pointer only until it returns. Without a window the sender is
// null, and no handle is created for it.
void TMonthCalendar::Notify(int Code)
{
    NMSELCHANGE record;
    record.nmhdr.hwndFrom = HandleAllocated() ? Handle() : nullptr;
    record.nmhdr.idFrom = 0;
    record.nmhdr.code = Code;
    record.stSelStart = record.stSelEnd = DateTimeToSystemTime(FModel.Selected());
    Perform(CN_NOTIFY, record.nmhdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void TMonthCalendar::CNNotify(TWMNotify& Message)
{
    const NMHDR* header = Message.NMHdr();
    if (!header)
        return;
    if (header->code == MCN_SELCHANGE || header->code == MCN_SELECT) {
        const auto* change = reinterpret_cast<const NMSELCHANGE*>(header);
        // Stored before the event fires, so an OnChange or OnClick handler already reads the new
        // Date. NM_RELEASEDCAPTURE gets past the test above and changes nothing.
        FDate = DateOf(SystemTimeToDateTime(change->stSelStart));
        if (header->code == MCN_SELCHANGE) {
            if (OnChange)
                OnChange(this);
        } else {
            Click();
        }
    }
}

// ---- input -----------------------------------------------------------------------------------

void TMonthCalendar::UserSelect(TDateTime Value)
{
    // A day out of range is ignored without an error, unlike in SetDate; arrow keys simply stop at
    // the bounds.
    if (!FModel.InRange(Value))
        return;
    const int shown = ShownMonth();
    const bool moved = FModel.Select(Value);
    Invalidate();
    // Selecting the day already selected sends nothing. Readers are told before the notification,
    // whose handler may run program code.
    if (moved) {
        SelectionMoved(ShownMonth() != shown);
        Notify(MCN_SELCHANGE);
    }
}

int TMonthCalendar::ShownMonth() const
{
    // December 2023 gives 24288 and January 2024 gives 24289, so two months compare equal only if
    // the year matches too.
    return FModel.Year() * 12 + FModel.Month();
}

void TMonthCalendar::UserMoveMonth(int Delta)
{
    const bool moved = FModel.MoveMonth(Delta);
    Invalidate();
    SelectionMoved(true);
    // The month can turn without the selection moving; then readers hear of it but no
    // MCN_SELCHANGE is sent.
    if (moved)
        Notify(MCN_SELCHANGE);
}

void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    if (TabStop() && CanFocus() && !Focused())
        SetFocus();
    // The capture brings the release here even when the button goes up outside the control.
    SetMouseCapture(true);
    RefreshToday();
    const TPoint p{X, Y};
    const int cell = CellAtPos(p);
    if (PrevButtonRect().Contains(p) || NextButtonRect().Contains(p)) {
        // FPress and the timer are set before UserMoveMonth, whose notification may run a handler
        // that opens a message box. Losing the capture then clears both; set afterwards, they
        // would outlive the press.
        FPress = PrevButtonRect().Contains(p) ? TPress::Prev : TPress::Next;
        if (HandleAllocated())
            SetTimer(Handle(), RepeatTimerID, RepeatDelayMs);
        UserMoveMonth(FPress == TPress::Prev ? -1 : 1);
    } else if (cell >= 0) {
        FPress = TPress::Day;
        UserSelect(FModel.CellDate(cell));
    } else if (TodayRect().Contains(p)) {
        FPress = TPress::Today;
        UserSelect(Today());
    } else {
        FPress = TPress::Other;
    }
}

void TMonthCalendar::MouseMove(TShiftState Shift, int X, int Y)
{
    Inherited::MouseMove(Shift, X, Y);
    if (FPress != TPress::Day)
        return;
    const int cell = CellAtPos({X, Y});
    if (cell < 0)
        return;
    // Dragging stays within the month on show; the grid does not turn under the pointer.
    const TDateTime date = FModel.CellDate(cell);
    // Moves within the selected day are dropped here, as UserSelect would repaint for each of
    // them.
    if (FModel.InShownMonth(date) && date != FModel.Selected())
        UserSelect(date);
}

void TMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || FPress == TPress::None)
        return;
    // Kept in a local because FPress is cleared before the capture is given up, which can itself
    // bring WM_CAPTURECHANGED.
    const TPress press = FPress;
    FPress = TPress::None;
    if (HandleAllocated())
        KillTimer(Handle(), RepeatTimerID);
    SetMouseCapture(false);
    Notify(NM_RELEASEDCAPTURE);
    const TPoint p{X, Y};
    const int cell = CellAtPos(p);
    // Dragging from the 10th to the 12th moves the selection along, so a release on the 12th picks
    // it. A release off the grid, or over a date that is not selected, picks nothing.
    if (press == TPress::Day && cell >= 0 && FModel.CellDate(cell) == FModel.Selected())
        Notify(MCN_SELECT);
    else if (press == TPress::Today && TodayRect().Contains(p))
        Notify(MCN_SELECT);
}

void TMonthCalendar::KeyDown(WORD& Key, TShiftState Shift)
{
    // Runs first and may change Key, which is passed by reference; a Key set to 0 there ends in
    // the default branch.
    Inherited::KeyDown(Key, Shift);
    const TDateTime selected = FModel.Selected();
    int y = 0, m = 0, d = 0;
    DecodeDate(selected, y, m, d);
    switch (Key) {
    case VK_LEFT: UserSelect(selected - 1); break;
    case VK_RIGHT: UserSelect(selected + 1); break;
    // One row of the grid is one week, so the weekday stays the same.
    case VK_UP: UserSelect(selected - 7); break;
    case VK_DOWN: UserSelect(selected + 7); break;
    case VK_PRIOR: UserMoveMonth(-1); break;
    case VK_NEXT: UserMoveMonth(1); break;
    case VK_HOME: UserSelect(EncodeDate(y, m, 1)); break;
    case VK_END: UserSelect(EncodeDate(y, m, DaysInAMonth(y, m))); break;
    case VK_RETURN:
    case VK_SPACE: Notify(MCN_SELECT); break;
    default: return;
    }
    // Marks the key as used, even when the range kept the selection in place. Other keys return
    // above with Key untouched.
    Key = 0;
}

void TMonthCalendar::WMGetDlgCode(TMessage& Message)
{
    // In a dialog the arrow keys would otherwise move the focus between controls instead of
    // reaching KeyDown.
    Message.Result = DLGC_WANTARROWS;
}

void TMonthCalendar::WMTimer(TWMTimer& Message)
{
    if (Message.TimerID() != RepeatTimerID)
        return;
    // A tick may still arrive after the press has ended; it stops the timer and turns no month.
    if (FPress != TPress::Prev && FPress != TPress::Next) {
        KillTimer(Handle(), RepeatTimerID);
        return;
    }
    // Setting the same ID again replaces the first delay: a held arrow turns the month at about 0,
    // 500, 650 and 800 ms. The timer keeps running while the pointer is off the button, so
    // repeating resumes when it comes back.
    SetTimer(Handle(), RepeatTimerID, RepeatIntervalMs);
    // Only while the pointer stays on the held button, as a scroll arrow repeats.
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint p = ScreenToClient(cursor);
    const TRect button = FPress == TPress::Prev ? PrevButtonRect() : NextButtonRect();
    if (button.Contains(p))
        UserMoveMonth(FPress == TPress::Prev ? -1 : 1);
}

void TMonthCalendar::WMCancelMode(TMessage& Message)
{
    if (HandleAllocated())
        KillTimer(Handle(), RepeatTimerID);
    FPress = TPress::None;
    Inherited::WMCancelMode(Message);
}

void TMonthCalendar::WMCaptureChanged(TMessage& Message)
{
    if (HandleAllocated())
        KillTimer(Handle(), RepeatTimerID);
    FPress = TPress::None;
    // Passed to the inherited WndProc directly, since this class's own WndProc would route the
    // message back here.
    Inherited::WndProc(Message);
}

void TMonthCalendar::WMSetFocus(TWMSetFocus& Message)
{
    Inherited::WMSetFocus(Message);
    Invalidate();
}

void TMonthCalendar::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    Invalidate();
}
