#pragma once
// What a month calendar shows and where its selection is, without a window: the month on
// show, its 6 x 7 grid of days starting on the week's first day, the selected date, today,
// and the optional range the selection is held to.

#include "DateUtils.h"
#include "TickrowExport.h"

enum TCalDayOfWeek { dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday, dowLocaleDefault };

// The first day of the week that calendars show in a locale's LC_TIME conventions. Name
// nullptr or "" reads the environment; an unknown locale answers the C locale's Sunday.
TICKROW_API TCalDayOfWeek LocaleFirstDayOfWeek(const char* Name = nullptr);
// Monday-based weekday of a date: dowMonday ... dowSunday.
TICKROW_API TCalDayOfWeek CalDayOfWeek(TDateTime Date);

class TICKROW_API TMonthCalendarModel {
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;
    static constexpr int Cells = Columns * Rows;

    TMonthCalendarModel();

    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    // The whole date selected (no time part).
    TDateTime Selected() const { return FSelected; }
    TDateTime Today() const { return FToday; }
    void SetToday(TDateTime Value) { FToday = DateOf(Value); }

    // dowLocaleDefault is resolved here, once.
    TCalDayOfWeek FirstDayOfWeek() const { return FFirstDay; }
    void SetFirstDayOfWeek(TCalDayOfWeek Value);

    // 0 for no bound. A range where Min exceeds Max raises EInvalidOperation naming both.
    TDateTime MinDate() const { return FMinDate; }
    TDateTime MaxDate() const { return FMaxDate; }
    void SetRange(TDateTime AMinDate, TDateTime AMaxDate);
    TDateTime Clamp(TDateTime Date) const;
    bool InRange(TDateTime Date) const { return Clamp(DateOf(Date)) == DateOf(Date); }

    // Selects Date (held to the range) and shows its month. True when the selection moved.
    bool Select(TDateTime Date);
    // Shows the month Delta months away; the selection keeps its day of the month, cut to
    // the month's length and held to the range. True when the selection moved.
    bool MoveMonth(int Delta);
    // Shows Year/Month without moving the selection.
    void ShowMonth(int AYear, int AMonth);

    // The date in cell 0..41, row by row; the first row holds the 1st of the month.
    TDateTime CellDate(int Cell) const;
    // The cell that shows Date, or -1.
    int CellOf(TDateTime Date) const;
    bool InShownMonth(TDateTime Date) const;
    // The weekday shown in column 0..6.
    TCalDayOfWeek ColumnDay(int Column) const { return static_cast<TCalDayOfWeek>((FFirstDay + Column) % 7); }

private:
    TDateTime FirstCell() const;

    int FYear = 1;
    int FMonth = 1;
    TDateTime FSelected = 0;
    TDateTime FToday = 0;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    TCalDayOfWeek FFirstDay = dowSunday;
};
