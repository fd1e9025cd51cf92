// Editing a lookup field in the data grid: its editor drops down a list of the lookup data
// set, and accepting an entry writes that entry's key into the key field.

#include "DesktopFixture.h"
#include "Grids.h"
#include "LookupTables.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <functional>
#include <memory>

namespace {

// Makes EditorMode and InplaceEditor public, so that the tests can look at the editor from outside
// the grid.
class TLookupGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;
    using TCustomGrid::EditorMode;
    using TCustomGrid::InplaceEditor;
};

} // namespace

class DBGridLookupTest : public TDesktopTest {
protected:
    DBGridLookupTest()
    {
        // Order and key are both DeptNo, so the drop-down lists 10, 20, 30 and one Down from Ada's
        // 10 lands on 20.
        Depts = NewDepartments(&Owner, [](TClientDataSet& D) {
            D.SetDefaultOrder(u"DeptNo");
            D.SetPrimaryKey(u"DeptNo");
        });
        People = new TClientDataSet(&Owner);
        // The fields, the lookup among them, are attached before CreateDataSet, as AddPeopleFields
        // expects a table not yet created.
        const auto [name, dept, deptName] = AddPeopleFields(*People, *Depts, &Owner);
        Dept = dept;
        People->CreateDataSet();
        People->Append();
        name->SetAsString(u"Ada");
        Dept->SetAsInteger(10);
        People->Post();
        Source = new TDataSource(&Owner);
        Source->SetDataSet(People);

        Host = std::make_unique<TTestWindow>(Bounds(40, 30, 500, 300));
        Grid = new TLookupGrid(Host.get());
        Grid->SetParent(Host.get());
        Grid->SetBounds(0, 0, 480, 280);
        Grid->SetDataSource(Source);
        Host->HandleNeeded();
        Grid->SetFocus();
        Grid->SetCol(3);   // DeptName
        Desktop.PumpUntilIdle();
    }
    // The window and its grid go first, while Owner still holds the data source and data sets that
    // the grid is linked to.
    ~DBGridLookupTest() override { Host.reset(); }

    TComponent Owner{nullptr};
    TClientDataSet* Depts = nullptr;
    TClientDataSet* People = nullptr;
    TIntegerField* Dept = nullptr;
    TDataSource* Source = nullptr;
    std::unique_ptr<TTestWindow> Host;
    TLookupGrid* Grid = nullptr;
};

// Enter is pressed twice, with a different effect each time: the first closes the list and puts
// key 20 into Dept, the second posts the record and returns the data set to dsBrowse.
TEST_F(DBGridLookupTest, AcceptingAnEntryWritesItsKeyIntoTheKeyField)
{
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(Grid->EditorMode());
    auto* editor = dynamic_cast<TDBGridInplaceEdit*>(Grid->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Grid->LookupListWanted());
    EXPECT_EQ(editor->EditStyle(), esPickList);
    Desktop.PressKey(VK_DOWN, {ssAlt});
    ASSERT_TRUE(editor->ListVisible());
    ASSERT_NE(editor->DataList(), nullptr);
    EXPECT_EQ(editor->ActiveList(), editor->DataList());
    // The list opens on the key the record already has, not on its first entry as such.
    EXPECT_EQ(editor->DataList()->KeyValue(), TVariant(10));
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(editor->DataList()->KeyValue(), TVariant(20));
    Desktop.PressKey(VK_RETURN);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_EQ(Dept->AsInteger(), 20);
    // DeptName is never written here; it reads Research because its key field now holds 20.
    EXPECT_EQ(People->FieldByName(u"DeptName")->AsString(), u"Research");
    EXPECT_EQ(editor->Text(), u"Research") << "the editor follows the key it looks up by";
    // The lookup data set is let go when the list closes.
    EXPECT_EQ(editor->DataList()->ListSource(), nullptr);
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(People->State(), dsBrowse);
    EXPECT_EQ(Dept->AsInteger(), 20);
}

// Either setup must turn the pick list off while the editor itself still opens, as a plain
// esSimple one.
TEST_F(DBGridLookupTest, AKeyThatCannotChangeOffersNoList)
{
    auto* deptName = People->FieldByName(u"DeptName");
    struct Case {
        const char* Name;
        std::function<void()> Setup;
    };
    const Case cases[] = {
        {"a read-only key field", [&] { Dept->SetReadOnly(true); }},
        {"a key of several fields",
         [&] {
             // The names pair up by position, Name with DeptName and Dept with DeptNo, so one
             // entry would have to supply two values.
             deptName->SetKeyFields(u"Name;Dept");
             deptName->SetLookupKeyFields(u"DeptName;DeptNo");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        Desktop.PressKey(VK_F2);
        ASSERT_TRUE(Grid->EditorMode());
        EXPECT_FALSE(Grid->LookupListWanted());
        auto* editor = dynamic_cast<TInplaceEditList*>(Grid->InplaceEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->EditStyle(), esSimple);
        // Nor does typing change anything.
        Desktop.Type(u"x");
        // Still dsBrowse means that the typed character did not even start an edit of the record.
        EXPECT_EQ(People->State(), dsBrowse);
        Desktop.PressKey(VK_ESCAPE);
        // Both setups are undone whichever one ran, so that the next case starts from a single
        // writable key.
        Dept->SetReadOnly(false);
        deptName->SetKeyFields(u"Dept");
        deptName->SetLookupKeyFields(u"DeptNo");
    }
}
