// The running total over a grid's ticks: exact whatever the order of the ticks, nulls as 0,
// values it cannot add told apart, and right again after changes the list reports wholesale.

#include "DesktopFixture.h"
#include "TSelectionTotal.h"

#include "Db.h"
#include "Grids.h"
#include "TClientDataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class SelectionTotal : public TDesktopTest {
protected:
    // Appends seven records, so the record numbers run from 1 and match the Id values. The total
    // is created last because it needs a grid already bound to the data.
    SelectionTotal()
    {
        Data = std::make_unique<TClientDataSet>(nullptr);
        Data->FieldDefs().Add(u"Id", ftInteger);
        Data->FieldDefs().Add(u"Salary", ftFloat);
        Data->CreateDataSet();
        const double values[] = {0.1, 0.2, 0.3, 1e19, -2e19, 7};   // 4 and 5 are too large to add
        for (int i = 0; i < 6; ++i) {
            Data->Append();
            Data->FieldByName(u"Id")->SetAsInteger(i + 1);
            Data->FieldByName(u"Salary")->SetAsFloat(values[i]);
            Data->Post();
        }
        Data->Append();   // a null salary
        Data->FieldByName(u"Id")->SetAsInteger(7);
        Data->Post();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TTestWindow>();
        Grid = new TDBGrid(Host.get());
        Grid->SetParent(Host.get());
        Grid->SetOptions(Grid->Options() + TDBGridOptions{dgMultiSelect});
        Grid->SetDataSource(Source.get());
        Total = std::make_unique<TSelectionTotal>(*Grid, u"Salary");
        Total->OnChange = [this] { ++Changes; };
    }
    ~SelectionTotal() override
    {
        // The total was built on the grid, so it goes first, while the grid still exists. The
        // window follows, before the source and dataset that its grid reads.
        Total.reset();
        Host.reset();
    }

    // Moves the dataset to the record first, because the selection call acts on the current row.
    // The cursor stays there afterwards.
    void Tick(long long RecNo, bool Value = true)
    {
        Data->SetRecNo(RecNo);
        Grid->SelectedRows()->SetCurrentRowSelected(Value);
    }

    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    std::unique_ptr<TTestWindow> Host;
    TDBGrid* Grid = nullptr;
    std::unique_ptr<TSelectionTotal> Total;
    int Changes = 0;
};

TEST_F(SelectionTotal, IsExactInAnyOrderOfTicks)
{
    // Plain double addition depends on order: 0.1 + 0.2 + 0.3 gives 0.6000000000000001, but 0.3 +
    // 0.2 + 0.1 gives 0.6. Hence the exact comparison below, after rows are removed and added back
    // in another order.
    for (long long r : {3, 1, 2})
        Tick(r);
    const double sum = Total->Sum();
    Tick(1, false);
    Tick(3, false);
    Tick(3);
    Tick(1);
    EXPECT_EQ(Total->Sum(), sum);
    EXPECT_DOUBLE_EQ(sum, 0.6);
    for (long long r : {1, 2, 3})
        Tick(r, false);
    EXPECT_EQ(Total->Sum(), 0.0);   // nothing left over from rounding
    // Three ticks, four toggles and three unticks announce one change each: 3 + 4 + 3 = 10.
    EXPECT_EQ(Changes, 10);
}

TEST_F(SelectionTotal, CountsNullsAsZeroAndTellsValuesItCannotAdd)
{
    Tick(7);
    Tick(6);
    EXPECT_EQ(Total->Count(), 2);
    EXPECT_EQ(Total->Sum(), 7.0);
    EXPECT_TRUE(Total->SumKnown());
    // One such value makes the sum unknown, and unticking it must bring back the earlier 7.0, not
    // leave the total spoiled.
    for (long long r : {4, 5}) {
        SCOPED_TRACE(r);
        Tick(r);
        EXPECT_FALSE(Total->SumKnown());
        Tick(r, false);
        EXPECT_TRUE(Total->SumKnown());
        EXPECT_EQ(Total->Sum(), 7.0);
    }
}

TEST_F(SelectionTotal, FollowsClearsDeletionsAndEdits)
{
    Tick(1);
    Tick(6);
    Data->SetRecNo(6);
    Data->Delete();   // the list prunes itself, and says so wholesale
    EXPECT_EQ(Total->Count(), 1);
    EXPECT_DOUBLE_EQ(Total->Sum(), 0.1);

    Data->SetRecNo(1);
    // The dataset itself is not edited here. The total is only told of the change, and swaps 0.1
    // for 2.5 because record 1 is still ticked.
    Total->ValueChanged(Data->GetBookmark(), 0.1, 2.5);
    EXPECT_EQ(Total->Sum(), 2.5);
    Data->SetRecNo(2);
    Total->ValueChanged(Data->GetBookmark(), 0.2, 100);   // not ticked: no change
    EXPECT_EQ(Total->Sum(), 2.5);

    Grid->SelectedRows()->Clear();
    EXPECT_EQ(Total->Count(), 0);
    EXPECT_EQ(Total->Sum(), 0.0);
}

// The sum holds stored values; a record's unposted edit moves it only through ValueChanged, once
// posted. Ticking or unticking the record under edit counts what it stored.
TEST_F(SelectionTotal, TheRecordUnderEditCountsWhatItStored)
{
    Tick(6);
    Data->Edit();
    Data->FieldByName(u"Salary")->SetAsFloat(1000);
    TBookmarkList& list = *Grid->SelectedRows();
    list.SetCurrentRowSelected(false);
    EXPECT_EQ(Total->Sum(), 0.0);
    list.SetCurrentRowSelected(true);
    EXPECT_EQ(Total->Sum(), 7.0);
    Data->Post();
    Total->ValueChanged(Data->GetBookmark(), 7, 1000);
    EXPECT_EQ(Total->Sum(), 1000.0);
}


// An exact decimal salary adds up digit for digit, where the doubles' sum of the same values
// would have lost the cents and the untick would have left rounding behind.
class SelectionTotalOfDecimals : public TDesktopTest {};

TEST_F(SelectionTotalOfDecimals, KeepsEveryDigitThroughTicksUnticksAndEdits)
{
    TClientDataSet data(nullptr);
    data.FieldDefs().Add(u"Id", ftInteger);
    data.FieldDefs().Add(u"Salary", ftFMTBcd, 2);
    data.CreateDataSet();
    const char16_t* salaries[] = {u"9999999999999.99", u"9999999999999.99", u"0.01", u"-0.1"};
    for (int i = 0; i < 4; ++i) {
        data.Append();
        data.FieldByName(u"Id")->SetAsInteger(i + 1);
        data.FieldByName(u"Salary")->SetAsString(salaries[i]);
        data.Post();
    }
    TDataSource source(nullptr);
    source.SetDataSet(&data);
    TTestWindow host;
    auto* grid = new TDBGrid(&host);
    grid->SetParent(&host);
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    grid->SetDataSource(&source);
    TSelectionTotal total(*grid, u"Salary");
    auto tick = [&](long long RecNo, bool Value) {
        data.SetRecNo(RecNo);
        grid->SelectedRows()->SetCurrentRowSelected(Value);
    };
    for (long long r : {1, 2, 3, 4})
        tick(r, true);
    EXPECT_EQ(total.SumText(TFormatSettings::Invariant()), u"19999999999999.89");
    tick(4, false);
    EXPECT_EQ(total.SumText(TFormatSettings::Invariant()), u"19999999999999.99");

    data.SetRecNo(3);
    const TVariant before = data.FieldByName(u"Salary")->AsVariant();
    data.Edit();
    data.FieldByName(u"Salary")->SetAsString(u"0.02");
    data.Post();
    total.ValueChanged(data.GetBookmark(), before, data.FieldByName(u"Salary")->AsVariant());
    EXPECT_EQ(total.SumText(TFormatSettings::Invariant()), u"20000000000000");
}

} // namespace
