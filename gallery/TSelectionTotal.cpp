/*
 * Keeps a running count and sum by adding or taking away one record at a time. Notices from the
 * list enter at ListChanged and pass through Add, ValueOf and Accumulate, or through Recount on a
 * reset; edits enter at ValueChanged and pass through Change. Doubles gather in FSum and decimals
 * in FDecimalSum, and Sum adds the two. Values that can't be summed are only counted in
 * FUnsummable, so the sum is known again once the last of them leaves.
 */
#include "TSelectionTotal.h"

#include "Db.h"
#include "TGridDataLink.h"

#include <cmath>

namespace {

// A double of at least 2^-48 has no bits below 2^-100, so its fraction is exact at this scale.
constexpr int FractionBits = 100;
constexpr double Largest = 9223372036854775808.0;   // 2^63: the whole part fits a long long

TDataSet* LinkedDataSet(const TCustomDBGrid& Grid)
{
    TDataSource* source = Grid.DataSource();
    TDataSet* set = source ? source->DataSet() : nullptr;
    return set && set->Active() ? set : nullptr;
}

} // namespace

TSelectionTotal::TSelectionTotal(TCustomDBGrid& Grid, const String& FieldName)
    : FGrid(Grid),
      FFieldName(FieldName),
      FListening(Grid.SelectedRows()->Subscribe([this](TBookmarkListChange Change, const TBookmark& Item) { ListChanged(Change, Item); }))
{
    // Picks up records selected before the subscription. OnChange is still empty here, so nobody
    // is told.
    Recount();
}

TSelectionTotal::~TSelectionTotal() = default;

double TSelectionTotal::Sum() const
{
    return static_cast<double>(FSum.Whole) + std::ldexp(static_cast<double>(FSum.Fraction), -FractionBits) + BcdToDouble(FDecimalSum);
}

String TSelectionTotal::SumText(const TFormatSettings& Settings) const
{
    return DecimalField() ? BcdToStr(FDecimalSum.Trimmed(), Settings.DecimalSeparator) : FloatToStr(Sum(), Settings);
}

bool TSelectionTotal::SumKnown() const
{
    TDataSet* set = LinkedDataSet(FGrid);
    return set && set->FindField(FFieldName) && FUnsummable == 0;
}

bool TSelectionTotal::DecimalField() const
{
    TDataSet* set = LinkedDataSet(FGrid);
    return set && dynamic_cast<TFMTBCDField*>(set->FindField(FFieldName));
}

bool TSelectionTotal::AmountOf(const TVariant& Value, bool Decimal, TAmount& Amount) const
{
    Amount = {};
    if (Value.IsNull())
        return true;
    // A decimal field's variant is its digits with a full stop, as stored.
    if (Decimal)
        return TryStrToBcd(Value.AsString(), Amount.Decimal);
    return ToFixed(Value.AsFloat(), Amount.Fixed);
}

// A missing field gives zero and true, not an unsummable value, because SumKnown tests for the
// field itself.
bool TSelectionTotal::ValueOf(const TBookmark& Item, TAmount& Value) const
{
    Value = {};
    TDataSet* set = LinkedDataSet(FGrid);
    TField* field = set ? set->FindField(FFieldName) : nullptr;
    if (!field)
        return true;
    const long long recNo = set->RecNoOf(Item);
    if (recNo == 0)
        return true;   // a record already gone; a prune resets the figures after it
    // The sum holds stored values: the record under edit counts with what it stored, and its
    // post moves the sum (ValueChanged).
    const bool decimal = dynamic_cast<TFMTBCDField*>(field) != nullptr;
    if (set->State() == dsEdit && recNo == set->RecNo())
        return AmountOf(field->OldValue(), decimal, Value);
    if (decimal) {
        bool known = true;
        set->ReadRecordAt(recNo, [&] { known = AmountOf(field->AsVariant(), true, Value); });
        return known;
    }
    double value = 0;
    set->ReadRecordAt(recNo, [&] { value = field->IsNull() ? 0.0 : field->AsFloat(); });
    return ToFixed(value, Value.Fixed);
}

bool TSelectionTotal::ToFixed(double Value, TFixed& Fixed)
{
    if (!std::isfinite(Value) || std::fabs(Value) >= Largest)
        return false;
    // Both parts are exact in a double; the fraction scaled up stays below 2^100.
    const double whole = std::trunc(Value);
    // Truncation goes toward zero, so both parts carry the sign: -2.75 gives Whole -2 and a
    // Fraction of -0.75 * 2^100.
    Fixed.Whole = static_cast<long long>(whole);
    Fixed.Fraction = static_cast<__int128>(std::ldexp(Value - whole, FractionBits));
    return true;
}

void TSelectionTotal::Accumulate(const TAmount& Value, int Sign)
{
    FSum.Whole += Sign * Value.Fixed.Whole;
    FSum.Fraction += Sign * Value.Fixed.Fraction;
    // Whole units out of the fraction, so that it can never overflow: floor division by 2^100.
    const __int128 carry = FSum.Fraction >> FractionBits;
    // Multiplied, not shifted, because a left shift of a negative carry is undefined before C++20.
    FSum.Fraction -= carry * (static_cast<__int128>(1) << FractionBits);
    FSum.Whole += carry;
    if (Sign > 0)
        FDecimalSum += Value.Decimal;
    else
        FDecimalSum -= Value.Decimal;
}

// A null pointer stands for an unsummable value. Going from infinity to 5 lowers FUnsummable by
// one and adds 5; FCount stays, as the record is still selected.
void TSelectionTotal::Change(const TAmount* Old, const TAmount* New)
{
    if (Old)
        Accumulate(*Old, -1);
    else
        --FUnsummable;
    if (New)
        Accumulate(*New, 1);
    else
        ++FUnsummable;
    if (OnChange)
        OnChange();
}

void TSelectionTotal::ValueChanged(const TBookmark& Item, double Old, double New)
{
    if (FGrid.SelectedRows()->IndexOf(Item) < 0)
        return;
    TAmount old, now;
    Change(ToFixed(Old, old.Fixed) ? &old : nullptr, ToFixed(New, now.Fixed) ? &now : nullptr);
}

void TSelectionTotal::ValueChanged(const TBookmark& Item, const TVariant& Old, const TVariant& New)
{
    if (FGrid.SelectedRows()->IndexOf(Item) < 0)
        return;
    const bool decimal = DecimalField();
    TAmount old, now;
    const bool oldKnown = AmountOf(Old, decimal, old), newKnown = AmountOf(New, decimal, now);
    Change(oldKnown ? &old : nullptr, newKnown ? &now : nullptr);
}

// A removal reads the value again, so it must equal what was added; ValueChanged keeps that true
// across edits. FCount moves for unsummable values too.
void TSelectionTotal::Add(const TBookmark& Item, int Sign)
{
    TAmount value;
    if (ValueOf(Item, value))
        Accumulate(value, Sign);
    else
        FUnsummable += Sign;
    FCount += Sign;
}

void TSelectionTotal::ListChanged(TBookmarkListChange Change, const TBookmark& Item)
{
    switch (Change) {
    case TBookmarkListChange::Added:
        Add(Item, 1);
        break;
    case TBookmarkListChange::Removed:
        Add(Item, -1);
        break;
    case TBookmarkListChange::Reset:
        Recount();
        // Recount has already raised OnChange; going on would raise it twice.
        return;
    }
    if (OnChange)
        OnChange();
}

void TSelectionTotal::Recount()
{
    FCount = 0;
    FSum = {};
    FDecimalSum = {};
    FUnsummable = 0;
    TBookmarkList& list = *FGrid.SelectedRows();
    const int count = list.Count();
    // Add raises no OnChange, so listeners hear once, after the last record, and never see a
    // half-built sum.
    for (int i = 0; i < count; ++i)
        Add(list.Items(i), 1);
    if (OnChange)
        OnChange();
}
