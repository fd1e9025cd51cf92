// The month calendar as a screen reader sees it: named by the selected date, the days on show
// as its children, a selection that moves as the keys move it, a pick action on each day that
// notifies as a click does, actions to the neighbouring months, and a notice for each move.

#include "StdCtrlsFixture.h"

#include "DateUtils.h"
#include "FormatSettingsGuard.h"
#include "SysUtils.h"
#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Records the notification codes that reach the calendar, in order, so a test can tell what a
// program's event handlers would be told.
class TNotingCalendar : public TMonthCalendar {
public:
    using Inherited = TMonthCalendar;
    using Inherited::Inherited;
    std::vector<int> Codes;

protected:
    // The inherited handling runs first and the code is noted after it, so recording does not
    // replace the normal response.
    void CNNotify(TWMNotify& Message) override
    {
        Inherited::CNNotify(Message);
        Codes.push_back(Message.NMHdr()->code);
    }
};

class MonthCalendarAccessible : public TStdCtrlsTest {
protected:
    void SetUp() override
    {
        // The global settings are replaced here, after the RestoreSettings member has been
        // constructed with the fixture.
        FormatSettings = TFormatSettings::Invariant(); // English month names whatever the machine's locale
        Calendar = Add<TNotingCalendar>(10, 10, 10, 10);
        Calendar->SetFirstDayOfWeek(dowMonday);
        // Today is fixed, so nothing depends on the day the test runs.
        Calendar->SetToday(EncodeDate(2024, 3, 20));
        Calendar->SetDate(EncodeDate(2024, 3, 14));
        Calendar->SetAutoSize(true);
        ShowForm();
        Object = AccessibleOf(Calendar);
        // Cleared last, so notices from building and showing the form are not taken for those of a
        // test.
        Recorder.Clear();
    }
    // Builds the expected name with the same global format settings that SetUp installed.
    static String Long(int Year, int Month, int Day)
    {
        return FormatDateTime(FormatSettings.LongDateFormat, EncodeDate(Year, Month, Day));
    }
    // Finds the child by the date's cell in the month now on show. The same cell stands for
    // another date once the month changes, so the child is looked up again on each call.
    TAccessiblePtr Day(int Year, int Month, int DayOfMonth) const
    {
        return Object->ChildAt(Calendar->Model().CellOf(EncodeDate(Year, Month, DayOfMonth)));
    }

    TFormatSettingsGuard RestoreSettings;
    TNotingCalendar* Calendar = nullptr;
    TAccessiblePtr Object;
    TAccessibleRecorder Recorder;
};

TEST_F(MonthCalendarAccessible, NamedByTheSelectedDateWithTheDaysOnShowAsChildren)
{
    EXPECT_EQ(Object->Role(), TAccessibleRole::Calendar);
    EXPECT_EQ(Object->Name(), Long(2024, 3, 14));
    EXPECT_EQ(Object->Description(), u"March 2024");
    // Six weeks of seven days, whatever the length of the month.
    ASSERT_EQ(Object->ChildCount(), 42);
    // 1 March 2024 is a Friday, so its week starts on Monday 26 February. That puts the 1st in
    // cell 4 and the 14th in cell 17.
    EXPECT_EQ(Object->ChildAt(0)->Name(), Long(2024, 2, 26)); // the week of the 1st, from Monday

    TAccessiblePtr day = Day(2024, 3, 14);
    EXPECT_EQ(day->Role(), TAccessibleRole::ListItem);
    EXPECT_TRUE(day->States().Contains(TAccessibleState::Selected));
    EXPECT_TRUE(day->States().Contains(TAccessibleState::Showing));
    EXPECT_EQ(day->Parent()->Id(), Object->Id());
    // Looking the day up by its id must lead back to the same day.
    EXPECT_EQ(FindAccessible(day->Id())->Name(), day->Name());
    // DayRect is in client coordinates and ScreenBounds in screen coordinates, so the rectangle is
    // shifted by the client origin before comparing.
    TRect r = Calendar->DayRect(static_cast<int>(day->IndexInParent()));
    const TPoint origin = Calendar->ClientToScreen(TPoint{0, 0});
    OffsetRect(r, origin.X, origin.Y);
    EXPECT_EQ(day->ScreenBounds(), r);
    EXPECT_EQ(Object->Selection()->SelectedCount(), 1);
    EXPECT_EQ(Object->Selection()->SelectedChild(0)->Id(), day->Id());
    EXPECT_FALSE(Day(2024, 3, 15)->States().Contains(TAccessibleState::Selected));
}

TEST_F(MonthCalendarAccessible, MovesAndPicksNotifyAsTheUsersDo)
{
    // Computed while March is on show, and used only by the first two cases, before any case
    // changes the month.
    const int day18 = Calendar->Model().CellOf(EncodeDate(2024, 3, 18));
    // The cases run in order, each from the date the one before left. Picking sends MCN_SELECT
    // after MCN_SELCHANGE, and a date set by the program sends neither, though it still raises
    // notices. The model-changed notice comes when another month is shown, which includes the same
    // month of another year. On the calendar, action 0 goes back a month and action 1 forward.
    const struct Case {
        const char* Name;
        std::function<bool()> Act;
        TDateTime Date;
        std::vector<int> Codes;
        Lines Notices;
    } cases[] = {
        {"selecting a day", [&] { return Object->Selection()->SelectChild(day18, true); }, EncodeDate(2024, 3, 18),
         {MCN_SELCHANGE}, {"control name-changed", "control selection-changed"}},
        {"selecting it again", [&] { return Object->Selection()->SelectChild(day18, true); }, EncodeDate(2024, 3, 18), {}, {}},
        {"picking a day", [&] { return Day(2024, 3, 21)->DoAction(0); }, EncodeDate(2024, 3, 21), {MCN_SELCHANGE, MCN_SELECT},
         {"control name-changed", "control selection-changed"}},
        {"next month", [&] { return Object->DoAction(1); }, EncodeDate(2024, 4, 21), {MCN_SELCHANGE},
         {"control model-changed", "control name-changed", "control selection-changed"}},
        {"previous month", [&] { return Object->DoAction(0); }, EncodeDate(2024, 3, 21), {MCN_SELCHANGE},
         {"control model-changed", "control name-changed", "control selection-changed"}},
        {"the date from the program", [&] { Calendar->SetDate(EncodeDate(2024, 3, 1)); return true; }, EncodeDate(2024, 3, 1),
         {}, {"control name-changed", "control selection-changed"}},
        {"the same month a year on", [&] { Calendar->SetDate(EncodeDate(2025, 3, 1)); return true; }, EncodeDate(2025, 3, 1),
         {}, {"control model-changed", "control name-changed", "control selection-changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both logs are emptied, so each case sees only its own effects.
        Calendar->Codes.clear();
        Recorder.Clear();
        // Selecting the day that is already selected also succeeds, but sends no code and no
        // notice.
        EXPECT_TRUE(c.Act());
        EXPECT_EQ(Calendar->Date(), c.Date);
        EXPECT_EQ(Calendar->Codes, c.Codes);
        EXPECT_EQ(Recorder.Lines(), c.Notices);
    }
}

TEST_F(MonthCalendarAccessible, DaysOutsideTheRangeAndADisabledCalendarRefuse)
{
    Calendar->SetMinDate(EncodeDate(2024, 3, 10));
    // The 5th is still on show as a child, but lies before the minimum date of the 10th.
    TAccessiblePtr early = Day(2024, 3, 5);
    EXPECT_FALSE(early->States().Contains(TAccessibleState::Sensitive));
    EXPECT_FALSE(early->DoAction(0));
    EXPECT_FALSE(Object->Selection()->SelectChild(early->IndexInParent(), true));
    EXPECT_FALSE(Object->Selection()->SelectChild(Day(2024, 3, 12)->IndexInParent(), false)); // a day stays selected
    Calendar->SetEnabled(false);
    // The 12th is within the range, so here the refusal comes from the disabled calendar alone.
    EXPECT_FALSE(Day(2024, 3, 12)->DoAction(0));
    EXPECT_FALSE(Object->DoAction(1));
    // A refused action must leave no trace: no notification was sent, and the date is still the
    // 14th.
    EXPECT_TRUE(Calendar->Codes.empty());
    EXPECT_EQ(Calendar->Date(), EncodeDate(2024, 3, 14));
}

} // namespace
