#pragma once
// The count and the sum of one numeric field over a grid's selected records, kept up to date
// from the selected-record list's change notice: a tick or an untick reads that one record
// (without moving the current record), so its cost does not grow with the number of ticked
// records. A change of many at once (select all adds record by record; a clear, a deletion
// or a prune resets) costs what the change itself costs. The sum is exact and independent of
// the order of the ticks: each value is added as its whole part and its fraction (to 2^-100)
// in integers, or as its decimal digits for an exact decimal field, so ticking and unticking a
// record leaves no rounding behind.

#include "FMTBcd.h"
#include "Grids.h"
#include "SysUtils.h"
#include "TVariant.h"

#include <functional>

class TSelectionTotal {
public:
    // Follows Grid's selected-record list until destroyed, or until the grid goes.
    TSelectionTotal(TCustomDBGrid& Grid, const String& FieldName);
    ~TSelectionTotal();
    TSelectionTotal(const TSelectionTotal&) = delete;
    TSelectionTotal& operator=(const TSelectionTotal&) = delete;

    int Count() const { return FCount; }
    // The sum of the field over the selected records; a null value counts as 0.
    double Sum() const;
    // The sum as text: every digit of an exact decimal field's sum (without the zeros that end
    // its fraction), else the double's in Settings' general number format.
    String SumText(const TFormatSettings& Settings) const;
    // False when the data set has no such field, or a value was not a finite number below
    // 2^63 in size: Sum is then no total of the selection.
    bool SumKnown() const;

    // Reads the whole selection again: for a change the list does not report, such as another
    // data set behind the grid.
    void Recount();
    // A selected record's value went from Old to New (an edit the list does not report); a null
    // value is 0. Nothing for a record that is not selected.
    void ValueChanged(const TBookmark& Item, double Old, double New);
    // The same with the field's values as variants (Old from OldValue, New from AsVariant):
    // exact for a decimal field.
    void ValueChanged(const TBookmark& Item, const TVariant& Old, const TVariant& New);

    // After every change of Count or Sum.
    std::function<void()> OnChange;

private:
    // A value or a sum: whole units, and a fraction in units of 2^-100 that a sum keeps in
    // 0 .. 2^100 - 1 by carrying into the whole units.
    struct TFixed {
        __int128 Whole = 0;
        __int128 Fraction = 0;
    };

    // One value to add: a double as the fixed-point number, or a decimal's digits.
    struct TAmount {
        TFixed Fixed;
        TBcd Decimal;
    };

    void ListChanged(TBookmarkListChange Change, const TBookmark& Item);
    // The field's value in Item's record; false when unsummable.
    bool ValueOf(const TBookmark& Item, TAmount& Value) const;
    // A value of the field as read; false when unsummable.
    bool AmountOf(const TVariant& Value, bool Decimal, TAmount& Amount) const;
    bool DecimalField() const;
    void Change(const TAmount* Old, const TAmount* New);
    // Value as the fixed-point number; false when it is no finite number below 2^63 in size.
    static bool ToFixed(double Value, TFixed& Fixed);
    void Accumulate(const TAmount& Value, int Sign);
    void Add(const TBookmark& Item, int Sign);

    TCustomDBGrid& FGrid;
    String FFieldName;
    TBookmarkList::TChangeNotice::TSubscription FListening;
    int FCount = 0;
    TFixed FSum;
    TBcd FDecimalSum;
    int FUnsummable = 0;
};
