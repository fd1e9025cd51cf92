// Editing a lookup field in every data grid of the family: a key the data set refuses leaves
// the record as it was, so that no later move posts it.

#include "DesktopFixture.h"
#include "LookupTables.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TForm.h"
#include "Tickrow.h"
#include "zelDBGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the same key-driven edit of a lookup field against each grid type in DataGrids. The
// constructor fills a people table that looks up its departments, shows it in a TGrid and selects
// the lookup column, so the test starts ready to type. Keys then go through Desktop, and what the
// handlers throw is read back from Errors.
template <class TGrid>
class LookupEditOnDesktop : public TDesktopTest {
protected:
    LookupEditOnDesktop()
    {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 600, 300);
        Depts = NewDepartments(Form);
        People = new TClientDataSet(Form);
        const auto [name, dept, deptName] = AddPeopleFields(*People, *Depts, Form);
        Dept = dept;
        People->CreateDataSet();
        // The loop's dept is the number and hides the field of the same name bound above, so the
        // key is written through the member Dept.
        for (auto [who, dept] : {std::pair{u"Kim", 10}, std::pair{u"Lee", 30}}) {
            People->Append();
            name->SetAsString(who);
            Dept->SetAsInteger(dept);
            People->Post();
        }
        // Posting leaves Lee current; the test edits Kim, whose key is 10.
        People->First();

        Source = new TDataSource(Form);
        Source->SetDataSet(People);
        Grid = new TGrid(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetDataSource(Source);
        Form->Show();
        Grid->SetFocus();
        Grid->SetSelectedField(deptName);
        Desktop.Host().CollectErrors(Errors);
        Desktop.PumpUntilIdle();
    }
    // The form owns the data sets, the source and the grid, so they go with it.
    ~LookupEditOnDesktop() override { delete Form; }

    // Moves the cursor, so the caller loses its current record.
    int StoredDeptOf(const String& Who)
    {
        People->First();
        while (!People->EOF() && People->FieldByName(u"Name")->AsString() != Who)
            People->Next();
        return Dept->AsInteger();
    }

    TForm* Form = nullptr;
    TClientDataSet* Depts = nullptr;
    TClientDataSet* People = nullptr;
    TIntegerField* Dept = nullptr;
    TDataSource* Source = nullptr;
    TGrid* Grid = nullptr;
    std::vector<String> Errors;
};

using DataGrids = ::testing::Types<::TDBGrid, Tickrow::TDBGrid, zelDBGrid::TZelDBGrid>;
TYPED_TEST_SUITE(LookupEditOnDesktop, DataGrids);

TYPED_TEST(LookupEditOnDesktop, ARefusedKeyIsNeverPosted)
{
    // Set only now, since the constructor's own writes to Dept would be refused too.
    this->Dept->OnChange = [](TField*) { throw EDatabaseError(u"Dept is closed"); };
    // F2 opens the editor, Alt+Down drops the list, Down goes to another department and Return
    // accepts it, which writes Dept and runs the handler.
    this->Desktop.PressKey(VK_F2);
    this->Desktop.PressKey(VK_DOWN, {ssAlt});
    this->Desktop.PressKey(VK_DOWN);
    this->Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(this->Errors, std::vector<String>{u"Dept is closed"});
    EXPECT_EQ(this->People->State(), dsBrowse) << "no edit is left holding the refused key";
    EXPECT_EQ(this->Dept->AsInteger(), 10);
    // The next move finds nothing to post.
    this->Desktop.PressKey(VK_DOWN);
    this->Dept->OnChange = nullptr;
    // Still the one error from Return: the move added none.
    EXPECT_EQ(this->Errors.size(), 1u);
    EXPECT_EQ(this->StoredDeptOf(u"Kim"), 10);
}

} // namespace
