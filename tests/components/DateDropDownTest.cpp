// TDateDropDownWindow and its calendar under an owner that logs what it is sent: loading the
// owner's date, handing a picked day back, and the capture rules that close it.

#include "DropDownFixture.h"

#include "DateUtils.h"

namespace {

using zelDateEdit::TDateDropDownWindow;

// Most tests here put a text into the owner, show the drop-down over it, act through the simulated
// desktop and then check the calendar's date, the owner's message log, the visibility or the
// capture. SetUp links the two both ways: the window gets its owner on construction, and the owner
// is told of the window. Today is fixed at 17 May 2030, so no result depends on the clock. The log
// has to be emptied between setting the owner's text and showing, because the tests compare it
// whole.
class DateDropDownTest : public TDropDownTest {
protected:
    void SetUp() override
    {
        Build();
        DropDown = new TDateDropDownWindow(Owner);
        Owner->DropDown = DropDown;
        DropDown->Calendar()->SetToday(Today);
    }

    // Opens the drop-down on the owner's text Text.
    void Open(const String& Text)
    {
        Owner->SetText(Text);
        // Drops whatever setting the text logged, so a WM_SETTEXT found later is the drop-down's
        // own clearing.
        TakeLog();
        DropDown->Show();
        Desktop.PumpUntilIdle();
    }

    TDateDropDownWindow* DropDown = nullptr;
    const TDateTime Today = EncodeDate(2030, 5, 17);
};

TEST_F(DateDropDownTest, TheOwnersEightDigitDateOpensTheCalendarAnythingElseIsClearedForToday)
{
    struct Case {
        const char* Name;
        const char16_t* Text;
        TDateTime Shown;   // 0: today
    };
    // Only two of the refused texts differ from eight characters in length. The others have to
    // fail on their content: 20260230 is all digits with a valid month, and 20230229 names a day
    // that only a leap year has.
    const Case cases[] = {
        {"a date", u"20261221", EncodeDate(2026, 12, 21)},
        {"a leap day", u"20240229", EncodeDate(2024, 2, 29)},
        {"seven characters", u"2026122", 0},
        {"letters", u"2026ab21", 0},
        {"month 13", u"20261301", 0},
        {"30 February", u"20260230", 0},
        {"29 February of a common year", u"20230229", 0},
        {"eight zeros, year 0", u"00000000", 0},
        {"-1 reads as no number", u"-0000001", 0},
        {"empty", u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Text);
        EXPECT_TRUE(DropDown->Visible());
        if (c.Shown != 0) {
            EXPECT_EQ(DropDown->Calendar()->Date(), c.Shown);
            EXPECT_EQ(Owner->Text(), c.Text);
            EXPECT_EQ(TakeLog(), TMessageLog{});
        } else {
            EXPECT_EQ(DropDown->Calendar()->Date(), Today);
            EXPECT_EQ(Owner->Text(), u"");
            // The clearing is sent even when the owner's text was empty already, as the last case
            // shows.
            EXPECT_EQ(TakeLog(), (TMessageLog{"WM_SETTEXT 0 0"}));
        }
        // The next case needs a fresh showing, since that is when the owner's text is loaded.
        DropDown->Hide();
    }
}

TEST_F(DateDropDownTest, OpensUnderTheOwnerAtTheCalendarsSizeAndHoldsTheCapture)
{
    Open(u"20261221");
    const auto* calendar = DropDown->Calendar();
    EXPECT_EQ(DropDown->Left(), 120);
    EXPECT_EQ(DropDown->Top(), 152);
    EXPECT_TRUE(calendar->AutoSize());
    EXPECT_EQ(calendar->BoundsRect().TopLeft(), (TPoint{0, 0}));
    EXPECT_EQ(DropDown->ClientWidth(), calendar->Width());
    EXPECT_EQ(DropDown->ClientHeight(), calendar->Height());
    EXPECT_EQ(GetCaptureControl(), calendar);
}

// The date travels as a plain number, year * 10000 + month * 100 + day, so 24 December 2026 is
// 20261224. The log is compared in order: the close comes before the value, and EM_SETSEL 0 -1
// then selects the whole text.
TEST_F(DateDropDownTest, PickingADayClosesThenHandsTheDateBackThenSelectsTheOwnersText)
{
    Open(u"20261221");
    const TDateTime day = EncodeDate(2026, 12, 24);
    Desktop.Click(*DropDown->Calendar(), DropDown->Calendar()->DayCenter(day));
    EXPECT_EQ(TakeLog(), (TMessageLog{"CB_SHOWDROPDOWN 0 0", "CB_SETCURSEL 20261224 0", "EM_SETSEL 0 -1"}));
    EXPECT_FALSE(DropDown->Visible());
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(DateDropDownTest, TurningTheMonthSendsNothingAndKeepsItOpen)
{
    Open(u"20261221");
    auto* calendar = DropDown->Calendar();
    const TRect next = calendar->NextButtonRect();
    Desktop.Click(*calendar, {(next.Left + next.Right) / 2, (next.Top + next.Bottom) / 2});
    // The day is kept while the month carries into the next year, 21 December 2026 to 21 January
    // 2027.
    EXPECT_EQ(calendar->Date(), EncodeDate(2027, 1, 21));   // MCN_SELCHANGE moved it
    EXPECT_EQ(TakeLog(), TMessageLog{});
    EXPECT_TRUE(DropDown->Visible());
}

TEST_F(DateDropDownTest, ACaptureReleasedInsideKeepsItOpenOutsideClosesIt)
{
    Open(u"20261221");
    auto* calendar = DropDown->Calendar();
    // A press and release on the title, inside: the capture goes, the drop-down stays.
    const TRect title = calendar->TitleRect();
    Desktop.Click(*calendar, {(title.Left + title.Right) / 2, title.Top + 2});
    EXPECT_TRUE(DropDown->Visible());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The pointer leaving it with nothing holding the capture: the calendar takes it back...
    Desktop.MoveTo(*Window, {300, 250});
    EXPECT_EQ(GetCaptureControl(), calendar);
    EXPECT_EQ(TakeLog(), TMessageLog{});
    // ...so that a click elsewhere reaches it, and closes the drop-down.
    Desktop.Click(*Window, {300, 250});
    // Only the close is sent: without CB_SETCURSEL the owner keeps its date.
    EXPECT_EQ(TakeLog(), (TMessageLog{"CB_SHOWDROPDOWN 0 0"}));
    EXPECT_FALSE(DropDown->Visible());
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(DateDropDownTest, LeavingWhileAnotherControlHoldsTheCaptureTakesNothing)
{
    Open(u"20261221");
    auto* calendar = DropDown->Calendar();
    Desktop.MoveTo(*calendar, {10, 10});
    SetCaptureControl(Owner);
    Desktop.MoveTo(*Window, {300, 250});
    // Sent by hand, so the leave handling runs with the capture at the owner whatever the move
    // above produced.
    calendar->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(GetCaptureControl(), Owner);
    SetCaptureControl(nullptr);
    EXPECT_TRUE(DropDown->Visible());
}

TEST_F(DateDropDownTest, TheCalendarsOwnSettings)
{
    zelDateEdit::TZelMonthCalendar calendar(nullptr);
    EXPECT_EQ(calendar.BoundsRect(), Bounds(0, 0, 129, 155));
    EXPECT_FALSE(calendar.TabStop());
    EXPECT_FALSE(calendar.ParentFont());
    EXPECT_FALSE(calendar.ParentColor());
    EXPECT_EQ(calendar.Color(), clWindow);
    EXPECT_TRUE(calendar.ControlStyle().Contains(csNoDesignVisible));
    EXPECT_TRUE(calendar.ControlStyle().Contains(csReplicatable));
    // Created without an owner (as the extended grid holds one), a date drop-down is a shell.
    TDateDropDownWindow orphan(nullptr);
    // The window is both owner and parent of its calendar, so it frees the calendar even when it
    // has no owner itself.
    EXPECT_TRUE(orphan.AutoSize());
    EXPECT_EQ(orphan.Calendar()->Owner(), &orphan);
    EXPECT_EQ(orphan.Calendar()->Parent(), &orphan);
}

} // namespace
