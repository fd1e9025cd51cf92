/*
 * Checks what the grid's columns hold after construction, what they store on each write and which
 * columns a write repaints. RepaintedAfter runs a write and yields the set of column indexes drawn
 * because of it, which is compared with the expected set. The last test uses a column collection
 * that belongs to no grid.
 */
#include "ZelDBGridFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zelDBGrid;

using ZelColumnOnDesktop = ZelDBGridOnDesktop;

TEST_F(ZelColumnOnDesktop, DefaultColumnsAreZelColumnsWithTheConstructionValues)
{
    ASSERT_EQ(Grid->Columns()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* column = dynamic_cast<TZelColumn*>(Grid->Columns()->Items(i));
        ASSERT_NE(column, nullptr);
        EXPECT_FALSE(column->MultiLine());
        EXPECT_FALSE(column->ViewMemo());
        EXPECT_EQ(column->DisplayMask(), u"");
        EXPECT_TRUE(column->Editable());
        EXPECT_EQ(column->ControlStyle(), csNone);
        EXPECT_EQ(column->ValueChecked(), u"1");
        EXPECT_EQ(column->ValueUnchecked(), u"0");
        EXPECT_EQ(column->ValueCheckedDefault(), cbGrayed);
    }
    // Columns added later must come from the same factory as the default ones, or they would lack
    // the extra properties.
    EXPECT_NE(dynamic_cast<TZelColumn*>(Grid->Columns()->Add()), nullptr);
}

// The cells a write repaints, seen on column 1 of three: its own column after a change of
// look, every column for the check values (also when unchanged), none for what only stores.
TEST_F(ZelColumnOnDesktop, WritesRepaintWhatTheyChange)
{
    const std::set<int> none, own{1}, all{0, 1, 2};
    struct Case {
        const char* Name;
        std::function<void(TZelColumn&)> Write;
        std::set<int> Repainted;
    };
    // The cases run in order on the same column and build on each other: "same text" repeats the
    // mask set just before it, and "other case" differs from that mask only in its last letter,
    // which shows that masks are compared case-sensitively. The "unchanged" cases write the
    // construction values.
    const Case cases[] = {
        {"MultiLine unchanged", [](TZelColumn& c) { c.SetMultiLine(false); }, none},
        {"MultiLine changed", [](TZelColumn& c) { c.SetMultiLine(true); }, own},
        {"ViewMemo unchanged", [](TZelColumn& c) { c.SetViewMemo(false); }, none},
        {"ViewMemo changed", [](TZelColumn& c) { c.SetViewMemo(true); }, own},
        {"DisplayMask set", [](TZelColumn& c) { c.SetDisplayMask(u"##a"); }, own},
        {"DisplayMask same text", [](TZelColumn& c) { c.SetDisplayMask(u"##a"); }, none},
        {"DisplayMask other case", [](TZelColumn& c) { c.SetDisplayMask(u"##A"); }, own},
        {"Editable", [](TZelColumn& c) { c.SetEditable(false); }, none},
        {"ControlStyle", [](TZelColumn& c) { c.SetControlStyle(csCheckBox); }, none},
        {"ValueChecked unchanged", [](TZelColumn& c) { c.SetValueChecked(u"1"); }, all},
        {"ValueUnchecked unchanged", [](TZelColumn& c) { c.SetValueUnchecked(u"0"); }, all},
        {"ValueCheckedDefault unchanged", [](TZelColumn& c) { c.SetValueCheckedDefault(cbGrayed); }, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RepaintedAfter([&] { c.Write(*Column(1)); }), c.Repainted);
    }
    // An empty repaint set does not prove that a value was stored, so the results of the writes
    // are read back here.
    EXPECT_TRUE(Column(1)->MultiLine());
    EXPECT_EQ(Column(1)->DisplayMask(), u"##A");
    EXPECT_FALSE(Column(1)->Editable());
    EXPECT_EQ(Column(1)->ControlStyle(), csCheckBox);
}

TEST_F(ZelColumnOnDesktop, LookWrittenWhileLoadingIsStoredAndRepaintsNothing)
{
    const std::set<int> repainted = RepaintedAfter([&] {
        // Loading starts inside the measured call, so the three writes, which would each repaint
        // column 0 otherwise, fall entirely within it.
        Grid->BeginLoading();
        Column(0)->SetMultiLine(true);
        Column(0)->SetViewMemo(true);
        Column(0)->SetDisplayMask(u"#");
    });
    EXPECT_TRUE(repainted.empty());
    EXPECT_TRUE(Column(0)->MultiLine());
    EXPECT_TRUE(Column(0)->ViewMemo());
    EXPECT_EQ(Column(0)->DisplayMask(), u"#");
    // Ends the loading state begun above, so that the grid is not torn down in the middle of
    // loading.
    Grid->EndReading();
    CallLoaded(*Grid);
}

// Writing a check value repaints every column of a grid, so these setters must also cope with a
// collection that has none. The factory passed in makes each added item a TZelColumn, which the
// static_cast relies on.
TEST(ZelColumn, ColumnOfNoGridStoresItsCheckValues)
{
    TDBGridColumns columns(nullptr, [](TCollection* C) -> TCollectionItem* { return new TZelColumn(C); });
    auto* column = static_cast<TZelColumn*>(columns.Add());
    column->SetValueChecked(u"Y");
    column->SetValueCheckedDefault(cbUnchecked);
    EXPECT_EQ(column->ValueChecked(), u"Y");
    EXPECT_EQ(column->ValueCheckedDefault(), cbUnchecked);
}

} // namespace
