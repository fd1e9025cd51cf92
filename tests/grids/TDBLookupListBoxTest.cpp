// The lookup list on its own: it shows a lookup data set's records and stands for the key of
// the one chosen by mouse or keys.

#include "DesktopFixture.h"
#include "Grids.h"
#include "TAccessibleRecorder.h"
#include "TClientDataSet.h"
#include "TControlAccessible.h"
#include "TDataSource.h"
#include "TField.h"

#include <memory>

// Checks that mouse presses, keys and accessibility calls all end in the same key value. The
// constructor fills a client data set with four records, numbered 10 to 40, links it through a
// data source to a list three rows high, and pumps messages so that the window is ready when a
// test starts. The list opens with a null key although the data set stands on its first record.
// With one record more than there are rows, the tests can also see the list scroll to its choice.
class DBLookupListBoxTest : public TDesktopTest {
protected:
    DBLookupListBoxTest()
    {
        Depts = new TClientDataSet(&Owner);
        Depts->FieldDefs().Add(u"DeptNo", ftInteger);
        Depts->FieldDefs().Add(u"DeptName", ftString, 20);
        Depts->CreateDataSet();
        for (int no : {10, 20, 30, 40}) {
            Depts->Append();
            Depts->FieldByName(u"DeptNo")->SetAsInteger(no);
            Depts->FieldByName(u"DeptName")->SetAsString(u"Dept " + IntToStr(no));
            Depts->Post();
        }
        Depts->First();
        Source = new TDataSource(&Owner);
        Source->SetDataSet(Depts);
        Host = std::make_unique<TTestWindow>(Bounds(40, 30, 300, 200));
        List = new TDBLookupListBox(Host.get());
        List->SetParent(Host.get());
        List->SetRowCount(3);
        List->SetListSource(Source);
        List->SetKeyField(u"DeptNo");
        List->SetListField(u"DeptName");
        Host->HandleNeeded();
        Desktop.PumpUntilIdle();
    }
    // Frees the window, and the list it owns, while Owner still holds the data source and data set
    // the list points at.
    ~DBLookupListBoxTest() override { Host.reset(); }

    // Skips the one pixel above the first row, then Row whole rows, then half a row. With an item
    // height of 16, row 1 is pressed at y = 1 + 16 + 8 = 25.
    TPoint RowCenter(int Row) const { return {List->Width() / 2, 1 + Row * List->ItemHeight() + List->ItemHeight() / 2}; }

    TComponent Owner{nullptr};
    TClientDataSet* Depts = nullptr;
    TDataSource* Source = nullptr;
    std::unique_ptr<TTestWindow> Host;
    TDBLookupListBox* List = nullptr;
};

TEST_F(DBLookupListBoxTest, APressAndTheKeysChooseARecord)
{
    EXPECT_EQ(List->Height(), 3 * List->ItemHeight() + 2);
    EXPECT_TRUE(List->KeyValue().IsNull());
    Desktop.Click(*List, RowCenter(1));
    EXPECT_EQ(List->KeyValue(), TVariant(20));
    EXPECT_TRUE(List->Focused());
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(List->KeyValue(), TVariant(30));
    Desktop.PressKey(VK_END);
    EXPECT_EQ(List->KeyValue(), TVariant(40));
    Desktop.PressKey(VK_HOME);
    EXPECT_EQ(List->KeyValue(), TVariant(10));
    // Setting the key in code has to move the data set's current record as well.
    List->SetKeyValue(TVariant(30));
    EXPECT_EQ(Depts->FieldByName(u"DeptNo")->AsInteger(), 30);
}

// As a screen reader sees it: a list of every record, named by ListField, the chosen one
// selected, those on show showing; selecting an item chooses its record.
TEST_F(DBLookupListBoxTest, ReadersSeeEveryRecordAsAnItemAndChooseBySelecting)
{
    TAccessiblePtr list = AccessibleOf(List);
    EXPECT_EQ(list->Role(), TAccessibleRole::List);
    ASSERT_EQ(list->ChildCount(), 4);
    EXPECT_EQ(list->ChildAt(3)->Name(), u"Dept 40");
    EXPECT_EQ(list->ChildAt(3)->Role(), TAccessibleRole::ListItem);
    EXPECT_EQ(list->Selection()->SelectedCount(), 0);
    const TPoint origin = List->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(list->ChildAt(1)->ScreenBounds().Top, origin.Y + 1 + List->ItemHeight());
    EXPECT_FALSE(list->ChildAt(3)->States().Contains(TAccessibleState::Showing)); // three rows show

    TAccessibleRecorder recorder;
    ASSERT_TRUE(list->Selection()->SelectChild(3, true));
    EXPECT_EQ(List->KeyValue(), TVariant(40));
    // The choice also scrolls the list, yet readers hear a single notice.
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"control selection-changed"}));
    EXPECT_TRUE(list->ChildAt(3)->States().Contains(TAccessibleState::Selected));
    EXPECT_TRUE(list->ChildAt(3)->States().Contains(TAccessibleState::Showing)); // the list moved to it
    EXPECT_EQ(list->Selection()->SelectedChild(0)->Name(), u"Dept 40");
    // Taking the selection off an item is refused, and so is index 4, one past the last of the
    // four items.
    EXPECT_FALSE(list->Selection()->SelectChild(3, false));
    EXPECT_FALSE(list->Selection()->SelectChild(4, true));
}
