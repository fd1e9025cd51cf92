// A grid's ticks over a SQL table are key values: they outlast a Close and an Open of the same
// table, less the rows another user deleted meanwhile, and go when another table opens.

#include "SqlTableFixture.h"

#include "DesktopFixture.h"
#include "Grids.h"
#include "ModelReaders.h"
#include "TDataSource.h"

#include <gtest/gtest.h>

namespace {

using namespace SqlTests;

// Puts a multi-select grid in a window over the fixture's data set and records each change its
// tick list reports, so a test can check which ticks remain and also what listeners were told on
// the way.
template <typename Engine>
class SqlTicks : public SqlTable<Engine> {
protected:
    void SetUp() override
    {
        SqlTable<Engine>::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so without
        // this check the lines below would run on a fixture that is not ready.
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->Data->Open();
        Source.SetDataSet(this->Data);
        Grid = new TDBGrid(Window.get());
        Grid->SetParent(Window.get());
        Grid->SetAlign(alClient);
        Grid->SetOptions(Grid->Options() + dgMultiSelect);
        Grid->SetDataSource(&Source);
        Desktop.PumpUntilIdle();
        // Subscribed last, so changes made while the grid is set up are not recorded.
        Listening = Grid->SelectedRows()->Subscribe([this](TBookmarkListChange C, const TBookmark&) { Told.push_back(C); });
    }

    // Moves the data set to each row in turn, as a tick goes to the current row; the cursor stays
    // on the last one.
    void Tick(std::initializer_list<int> EmpNos)
    {
        for (int empNo : EmpNos) {
            ASSERT_TRUE(this->Data->Locate(u"EmpNo", empNo, {}));
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        }
    }
    std::vector<int> Ticked() { return ListedEmpNos(*Grid->SelectedRows(), *this->Data); }
    // Told since the last call.
    std::vector<TBookmarkListChange> TakeTold() { return std::exchange(Told, {}); }

    TTestDesktop Desktop;
    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(40, 30, 620, 440));
    TDataSource Source{nullptr};
    TDBGrid* Grid = nullptr;
    std::vector<TBookmarkListChange> Told;
    // Declared after Told and so destroyed before it: the callback writes to Told.
    TBookmarkList::TChangeNotice::TSubscription Listening;
};

TYPED_TEST_SUITE(SqlTicks, Engines, EngineNames);

TYPED_TEST(SqlTicks, OutlastCloseAndOpenOfTheSameTableLessTheRowsGoneMeanwhile)
{
    this->Tick({2, 6, 10});
    this->TakeTold();

    this->Data->Close();
    this->Data->Open();
    EXPECT_EQ(this->Ticked(), (std::vector{2, 6, 10}));
    EXPECT_TRUE(this->TakeTold().empty());

    this->Data->Close();
    this->Db->Run("DELETE FROM employee WHERE EmpNo = 6");
    this->Data->Open();
    EXPECT_EQ(this->Ticked(), (std::vector{2, 10}));
    // Losing row 6 is told as exactly one Reset.
    EXPECT_EQ(this->TakeTold(), std::vector{TBookmarkListChange::Reset});
    this->Grid->SelectedRows()->CheckInvariants();
}

TYPED_TEST(SqlTicks, GoWhenAnotherTableWithTheSameKeysOpens)
{
    // Keys 2 and 6 exist here too, so matching by key value alone would wrongly keep both ticks.
    this->Db->Run("CREATE TABLE staff (EmpNo INTEGER PRIMARY KEY, LastName VARCHAR(20))");
    this->Db->Run("INSERT INTO staff VALUES (2, 'Kim'), (6, 'Lee')");
    this->Tick({2, 6});
    this->TakeTold();

    this->Data->Close();
    this->Data->SetTableName(u"staff");
    this->Data->Open();
    EXPECT_EQ(this->Grid->SelectedRows()->Count(), 0);
    EXPECT_EQ(this->TakeTold(), std::vector{TBookmarkListChange::Reset});
}

} // namespace
