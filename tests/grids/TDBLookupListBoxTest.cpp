// The lookup list on its own: it shows a lookup data set's records and stands for the key of
// the one chosen by mouse or keys.

#include "DesktopFixture.h"
#include "Grids.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <memory>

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
    ~DBLookupListBoxTest() override { Host.reset(); }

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
    List->SetKeyValue(TVariant(30));
    EXPECT_EQ(Depts->FieldByName(u"DeptNo")->AsInteger(), 30);
}
