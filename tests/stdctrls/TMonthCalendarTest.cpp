/*
 * Drives a month calendar on a form through the scripted desktop and checks which notifications it
 * sends, in what order and with which date. A press on a day selects it at once and takes the
 * capture; the release gives the capture up and, over a day, reports the pick. The spy subclass
 * logs what passes through its notification handler, and the fixture empties that log before a
 * test starts. Time comes from the desktop's virtual clock, so the repeat and double-click
 * intervals are exact.
 */
#include "StdCtrlsFixture.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "TDrawTrace.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Records the notifications the calendar sends itself, with Date as the inherited handling
// left it.
class TSpyCalendar : public TMonthCalendar {
public:
    using Inherited = TMonthCalendar;
    using Inherited::Inherited;

    struct TNote {
        int Code;
        TDateTime Date;
        // Lets whole logs be compared with EXPECT_EQ, so a wrong date fails a test as well as a
        // wrong code.
        friend bool operator==(const TNote&, const TNote&) = default;
    };
    std::vector<TNote> Notes;
    // For tests where the sequence matters and the date is checked separately.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const TNote& n : Notes)
            codes.push_back(n.Code);
        return codes;
    }

protected:
    void CNNotify(TWMNotify& Message) override
    {
        Inherited::CNNotify(Message);
        Notes.push_back({Message.NMHdr()->code, Date()});
    }
};

class MonthCalendarTest : public TStdCtrlsTest {
protected:
    // Every test starts on 14 March 2024, a Thursday, in a Monday-first grid with today on the
    // 20th. The expected dates and cells below are counted from these values.
    void SetUp() override
    {
        Calendar = Add<TSpyCalendar>(10, 10, 10, 10);
        Calendar->SetFirstDayOfWeek(dowMonday);
        Calendar->SetToday(EncodeDate(2024, 3, 20));
        Calendar->SetDate(EncodeDate(2024, 3, 14));
        Calendar->SetAutoSize(true);
        ShowForm();
        // Drops whatever was logged during set-up, so a test sees just the notifications it
        // causes.
        Calendar->Notes.clear();
    }

    TSpyCalendar* Calendar = nullptr;
};

TEST_F(MonthCalendarTest, AutoSizeFitsTheContentAndTheGridStartsOnTheWeeksFirstDay)
{
    const TSize content = Calendar->ContentSize();
    EXPECT_EQ(Calendar->ClientWidth(), content.cx);
    EXPECT_EQ(Calendar->ClientHeight(), content.cy);
    // March 2024 begins on a Friday: a Monday-first grid starts on 26 February.
    EXPECT_EQ(Calendar->Model().CellDate(0), EncodeDate(2024, 2, 26));
    // With Sunday first, five February days lead the month instead of four, so the grid starts one
    // day earlier.
    Calendar->SetFirstDayOfWeek(dowSunday);
    EXPECT_EQ(Calendar->Model().CellDate(0), EncodeDate(2024, 2, 25));
}

TEST_F(MonthCalendarTest, PickingADayNotifiesInOrder)
{
    const TDateTime day = EncodeDate(2024, 3, 22);
    Desktop.Click(*Calendar, Calendar->DayCenter(day));
    // The change belongs to the press; the other two come with the release, the capture's end
    // before the pick. All three already carry the new date.
    const std::vector<TSpyCalendar::TNote> expected{
        {MCN_SELCHANGE, day}, {NM_RELEASEDCAPTURE, day}, {MCN_SELECT, day}};
    EXPECT_EQ(Calendar->Notes, expected);
    EXPECT_EQ(Calendar->Date(), day);
    EXPECT_EQ(GetCaptureControl(), nullptr);

    // The selected day again: nothing moved, but it is a pick.
    Calendar->Notes.clear();
    // Longer than the 500 ms double-click time, so the second click at the same spot counts as a
    // single click.
    Desktop.AdvanceClock(1000);
    Desktop.Click(*Calendar, Calendar->DayCenter(day));
    EXPECT_EQ(Calendar->Codes(), (std::vector<int>{NM_RELEASEDCAPTURE, MCN_SELECT}));
}

// Runs each action from the same starting date and checks that MCN_SELECT is missing from the log.
// The selection may still move: a pick needs a press on a day and a release over one.
TEST_F(MonthCalendarTest, PressesThatPickNothing)
{
    struct Case {
        const char* Name;
        std::function<void()> Act;
        std::vector<int> Codes;
        TDateTime Date;
    };
    const TDateTime start = EncodeDate(2024, 3, 14);
    const Case cases[] = {
        {"next month moves the selection along",
         [this] {
             // The middle of the arrow is clicked, so the case does not depend on the button's
             // size or place.
             const TRect r = Calendar->NextButtonRect();
             Desktop.Click(*Calendar, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
         },
         {MCN_SELCHANGE, NM_RELEASEDCAPTURE}, EncodeDate(2024, 4, 14)},
        {"previous month",
         [this] {
             const TRect r = Calendar->PrevButtonRect();
             Desktop.Click(*Calendar, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
         },
         {MCN_SELCHANGE, NM_RELEASEDCAPTURE}, EncodeDate(2024, 2, 14)},
        {"released outside after pressing a day",
         [this] {
             // The press has already moved the selection to the 5th. Releasing outside only
             // withholds the pick; it does not bring back the 14th.
             Desktop.Press(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 5)));
             Desktop.MoveTo(*Calendar, {-40, -40});
             Desktop.Release(*Calendar, {-40, -40});
         },
         {MCN_SELCHANGE, NM_RELEASEDCAPTURE}, EncodeDate(2024, 3, 5)},
        {"a press on the title",
         [this] {
             // The title changes no date, yet the press takes the capture, so its end is still
             // reported.
             const TRect r = Calendar->TitleRect();
             Desktop.Click(*Calendar, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
         },
         {NM_RELEASEDCAPTURE}, EncodeDate(2024, 3, 14)},
        {"the keys move without picking",
         [this] {
             // Keys go to the focused window, so the focus is set first. Right gives 15 March and
             // Down adds a week, 22 March; no capture is involved, so only changes are logged.
             Calendar->SetFocus();
             Desktop.PressKey(VK_RIGHT);
             Desktop.PressKey(VK_DOWN);
         },
         {MCN_SELCHANGE, MCN_SELCHANGE}, EncodeDate(2024, 3, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The arrow cases leave the calendar in April and February; this brings March back, so
        // that the days the next case presses are on view.
        Calendar->SetDate(start);
        Calendar->Notes.clear();
        // Keeps the clicks of neighbouring cases from pairing into a double click.
        Desktop.AdvanceClock(1000);
        c.Act();
        Desktop.PumpUntilIdle();
        EXPECT_EQ(Calendar->Codes(), c.Codes);
        EXPECT_EQ(Calendar->Date(), c.Date);
    }
}

// The press itself turns one month, the first repeat comes after 500 ms and the next one 150 ms
// later. The clock is stepped to one millisecond before the first repeat and then onto it, which
// pins the delay exactly.
TEST_F(MonthCalendarTest, HoldingAnArrowTurnsTheMonthsOn)
{
    const TRect r = Calendar->NextButtonRect();
    const TPoint arrow{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Desktop.Press(*Calendar, arrow);
    EXPECT_EQ(Calendar->Model().Month(), 4);
    Desktop.AdvanceClock(499);
    EXPECT_EQ(Calendar->Model().Month(), 4);
    Desktop.AdvanceClock(1);
    EXPECT_EQ(Calendar->Model().Month(), 5);
    Desktop.AdvanceClock(150);
    EXPECT_EQ(Calendar->Model().Month(), 6);
    Desktop.MoveTo(*Calendar, Calendar->DayCenter(EncodeDate(2024, 6, 12)));   // off the arrow: it waits
    // Twice the 150 ms repeat interval, so a timer that still turned months off the arrow would
    // show here.
    Desktop.AdvanceClock(300);
    EXPECT_EQ(Calendar->Model().Month(), 6);
    Desktop.Release(*Calendar, Calendar->DayCenter(EncodeDate(2024, 6, 12)));
    Desktop.AdvanceClock(1000);
    EXPECT_EQ(Calendar->Model().Month(), 6);
    // The 14th is kept through April, May and June. The 12th under the cursor is neither selected
    // by the move nor picked by the release, because the press began on an arrow.
    EXPECT_EQ(Calendar->Date(), EncodeDate(2024, 6, 14));
    EXPECT_EQ(Calendar->Codes(), (std::vector<int>{MCN_SELCHANGE, MCN_SELCHANGE, MCN_SELCHANGE, NM_RELEASEDCAPTURE}));
}

TEST_F(MonthCalendarTest, DraggingMovesTheSelectionDayByDay)
{
    Desktop.Press(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 4)));
    Desktop.MoveTo(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 5)));
    Desktop.MoveTo(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 6)));
    Desktop.Release(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 6)));
    // One change for the pressed day and one for each day entered, but a single pick at the end,
    // with the last date. The release over the 6th adds no further change.
    const std::vector<TSpyCalendar::TNote> expected{
        {MCN_SELCHANGE, EncodeDate(2024, 3, 4)}, {MCN_SELCHANGE, EncodeDate(2024, 3, 5)}, {MCN_SELCHANGE, EncodeDate(2024, 3, 6)},
        {NM_RELEASEDCAPTURE, EncodeDate(2024, 3, 6)}, {MCN_SELECT, EncodeDate(2024, 3, 6)}};
    EXPECT_EQ(Calendar->Notes, expected);
}

TEST_F(MonthCalendarTest, ACaptureHandedToItEndsWithTheNextRelease)
{
    // As a drop-down does: the calendar holds the capture, the user clicks somewhere else.
    SetCaptureControl(Calendar);
    // Fifty pixels past the right edge: only the capture can bring this click to the calendar.
    const TPoint outside = Calendar->ClientToScreen({Calendar->Width() + 50, 10});
    Desktop.Click(outside);
    EXPECT_EQ(Calendar->Codes(), (std::vector<int>{NM_RELEASEDCAPTURE}));
    EXPECT_EQ(GetCaptureControl(), nullptr);
    TPoint cursor;
    GetCursorPos(&cursor);
    // Confirms that the click really fell outside, so the unchanged date below is not due to a
    // missed position.
    EXPECT_FALSE(Calendar->ClientRect().Contains(Calendar->ScreenToClient(cursor)));
    EXPECT_EQ(Calendar->Date(), EncodeDate(2024, 3, 14));
}

TEST_F(MonthCalendarTest, APressWhoseCaptureIsTakenAwayEndsThere)
{
    // A box that opens mid-click takes the capture; the release then reaches someone else.
    Desktop.Press(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 4)));
    // Without the capture the rest of the test would prove nothing, so it stops here.
    ASSERT_EQ(GetCaptureControl(), Calendar);
    ReleaseCapture();
    Desktop.Release(*Calendar, Calendar->DayCenter(EncodeDate(2024, 3, 4)));
    // Only the change made by the press remains: losing the capture ends the press, with neither a
    // capture notification nor a pick.
    EXPECT_EQ(Calendar->Codes(), (std::vector<int>{MCN_SELCHANGE}));
    // A capture handed back later (a drop-down opening again) is not ended by a release of a
    // press the calendar never saw.
    SetCaptureControl(Calendar);
    Desktop.Release(Calendar->ClientToScreen({Calendar->Width() + 50, 10}));
    EXPECT_EQ(GetCaptureControl(), Calendar);
    EXPECT_EQ(Calendar->Codes(), (std::vector<int>{MCN_SELCHANGE}));
    // The calendar still holds the capture at this point, so the test gives it back itself.
    SetCaptureControl(nullptr);
}

TEST_F(MonthCalendarTest, SettingTheDateFromTheProgramSendsNothing)
{
    Calendar->SetDate(EncodeDate(2025, 12, 24));
    EXPECT_TRUE(Calendar->Notes.empty());
    EXPECT_EQ(Calendar->Model().Month(), 12);
    Calendar->SetMinDate(EncodeDate(2025, 12, 1));
    // The control refuses a date below its minimum by throwing, whereas the model's Select pulls
    // such a date into the range. The earlier date stays.
    EXPECT_THROW(Calendar->SetDate(EncodeDate(2025, 11, 30)), EInvalidOperation);
    EXPECT_EQ(Calendar->Date(), EncodeDate(2025, 12, 24));
}

TEST_F(MonthCalendarTest, TodayIsMarkedAndTheHeaderNamesTheWeekdays)
{
    // The trace must exist before the repaint is forced, since it is searched for the calls made
    // while painting.
    TDrawTrace trace(static_cast<const TControl*>(Calendar));
    Calendar->Invalidate();
    Desktop.PumpUntilIdle();
    const TRect today = Calendar->DayRect(Calendar->Model().CellOf(EncodeDate(2024, 3, 20)));
    bool framed = false;
    // Other frames may be drawn too, so it is enough that one matches both today's cell and the
    // colour.
    for (const TDrawCall& call : trace.Named("FrameRect"))
        framed = framed || (call.Rect == today && ColorToRGB(call.Color) == ColorToRGB(clRed));
    EXPECT_TRUE(framed) << trace.Dump();
    const TRect firstColumn = Calendar->DayRect(0);
    // The header cell has no rectangle of its own here: it is the strip of the first column
    // between the title's bottom and the first row's top.
    const TRect header{firstColumn.Left, Calendar->TitleRect().Bottom, firstColumn.Right, firstColumn.Top};
    EXPECT_EQ(trace.LastText(header).Text, FormatSettings.ShortDayNames[1]);   // Monday
    const TRect selected = Calendar->DayRect(Calendar->Model().CellOf(EncodeDate(2024, 3, 14)));
    // Probes one pixel in from the corner, to read the cell's fill rather than the digits.
    // ColorToRGB turns a system colour such as clHighlight into the real colour before comparing.
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*Calendar, {selected.Left + 1, selected.Top + 1})), ColorToRGB(clHighlight));
}

} // namespace
