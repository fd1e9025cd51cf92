#include "TSelectionTotal.h"

#include "Db.h"
#include "TGridDataLink.h"

#include <cmath>

namespace {

// 48 bits of fraction keep every cent and far below; values up to 2^50 leave room for 2^28
// of them in the 127 bits.
constexpr int FractionBits = 48;
constexpr double Largest = 1125899906842624.0;   // 2^50

TDataSet* LinkedDataSet(const TCustomDBGrid& Grid)
{
    TDataSource* source = Grid.DataSource();
    TDataSet* set = source ? source->DataSet() : nullptr;
    return set && set->Active() ? set : nullptr;
}

} // namespace

TSelectionTotal::TSelectionTotal(TCustomDBGrid& Grid, const String& FieldName) : FGrid(Grid), FFieldName(FieldName)
{
    FGrid.SelectedRows()->OnChange = [this](TBookmarkList&, TBookmarkListChange Change, const TBookmark& Item) {
        ListChanged(Change, Item);
    };
    Recount();
}

TSelectionTotal::~TSelectionTotal()
{
    FGrid.SelectedRows()->OnChange = nullptr;
}

double TSelectionTotal::Sum() const
{
    return std::ldexp(static_cast<double>(FSum), -FractionBits);
}

bool TSelectionTotal::SumKnown() const
{
    TDataSet* set = LinkedDataSet(FGrid);
    return set && set->FindField(FFieldName) && FUnsummable == 0;
}

bool TSelectionTotal::ValueOf(const TBookmark& Item, TFixed& Value) const
{
    Value = 0;
    TDataSet* set = LinkedDataSet(FGrid);
    TField* field = set ? set->FindField(FFieldName) : nullptr;
    if (!field)
        return true;
    const long long recNo = set->RecNoOf(Item);
    if (recNo == 0)
        return true;   // a record already gone; a prune resets the figures after it
    double value = 0;
    set->ReadRecordAt(recNo, [&] { value = field->IsNull() ? 0.0 : field->AsFloat(); });
    return ToFixed(value, Value);
}

bool TSelectionTotal::ToFixed(double Value, TFixed& Fixed)
{
    if (!std::isfinite(Value) || std::fabs(Value) >= Largest)
        return false;
    // The whole part shifted, the fraction rounded to the last of its 48 bits.
    const double whole = std::trunc(Value);
    Fixed = static_cast<TFixed>(std::llround(std::ldexp(Value - whole, FractionBits)))
            + static_cast<TFixed>(static_cast<long long>(whole)) * (static_cast<TFixed>(1) << FractionBits);
    return true;
}

void TSelectionTotal::ValueChanged(const TBookmark& Item, double Old, double New)
{
    if (FGrid.SelectedRows()->IndexOf(Item) < 0)
        return;
    TFixed old = 0, now = 0;
    const bool oldKnown = ToFixed(Old, old), newKnown = ToFixed(New, now);
    if (oldKnown)
        FSum -= old;
    else
        --FUnsummable;
    if (newKnown)
        FSum += now;
    else
        ++FUnsummable;
    if (OnChange)
        OnChange();
}

void TSelectionTotal::Add(const TBookmark& Item, int Sign)
{
    TFixed value = 0;
    if (ValueOf(Item, value))
        FSum += Sign * value;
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
        return;
    }
    if (OnChange)
        OnChange();
}

void TSelectionTotal::Recount()
{
    FCount = 0;
    FSum = 0;
    FUnsummable = 0;
    TBookmarkList& list = *FGrid.SelectedRows();
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        Add(list.Items(i), 1);
    if (OnChange)
        OnChange();
}
