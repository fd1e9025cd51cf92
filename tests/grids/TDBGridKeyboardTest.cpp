// Keys on the data grid: moving the current record and column, the selection keys of the
// multi-select grid, deleting with Ctrl+Del.

#include "DBGridTestFixture.h"

namespace {

// One key press with the modifiers held during it.
struct TKey {
    WORD Key;
    TShiftState Shift;
};

// A key sequence, played from record 1 and column 1, with the record number and column expected at
// the end.
struct TMoveCase {
    const char* Name;
    std::vector<TKey> Keys;
    long long RecNo;
    int Col;   // grid column; data columns start at 1
};

} // namespace

TEST_F(DBGridTest, KeysMoveTheCurrentRecordAndColumn)
{
    // The grid has six data columns, so End gives column 6. Tab from there wraps to column 1 of
    // record 2, and Shift+Tab from column 1 of record 2 wraps back to column 6 of record 1.
    const TMoveCase cases[] = {
        {"Down twice", {{VK_DOWN, {}}, {VK_DOWN, {}}}, 3, 1},
        {"Up on the first record stays", {{VK_UP, {}}}, 1, 1},
        {"Ctrl+End goes to the last record", {{VK_END, {ssCtrl}}}, 42, 1},
        {"Ctrl+Home comes back", {{VK_END, {ssCtrl}}, {VK_HOME, {ssCtrl}}}, 1, 1},
        {"Right twice", {{VK_RIGHT, {}}, {VK_RIGHT, {}}}, 1, 3},
        {"Left stops at the first data column", {{VK_LEFT, {}}}, 1, 1},
        {"End and Home move across the columns", {{VK_END, {}}}, 1, 6},
        {"Tab at the last column goes on to the next record", {{VK_END, {}}, {VK_TAB, {}}}, 2, 1},
        {"Shift+Tab at the first column goes back a record", {{VK_DOWN, {}}, {VK_TAB, {ssShift}}}, 1, 6},
    };
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the same place, so the cases do not depend on their order.
        Data->First();
        Grid->SetCol(1);
        Desktop.PumpUntilIdle();
        for (const TKey& k : c.Keys)
            Desktop.PressKey(k.Key, k.Shift);
        EXPECT_EQ(Data->RecNo(), c.RecNo);
        EXPECT_EQ(Grid->Col(), c.Col);
        // Row 0 holds the titles and ActiveRecord counts from 0 within the visible buffer, so the
        // first buffered record sits in row 1. This must also hold after the grid has scrolled, as
        // in the Ctrl+End case.
        EXPECT_EQ(Grid->Row(), 1 + Grid->DataLink()->ActiveRecord());
    }
}

TEST_F(DBGridTest, PageKeysMoveByTheVisibleRows)
{
    // The number of records the grid buffers is the step of the page keys.
    const int page = Grid->DataLink()->BufferCount();
    ASSERT_GT(page, 5);
    Desktop.PressKey(VK_NEXT);
    EXPECT_EQ(Data->RecNo(), 1 + page);
    Desktop.PressKey(VK_NEXT);   // stops at the last record
    Desktop.PressKey(VK_PRIOR);
    // Counts back from 42, so it relies on the second Page Down being cut short at the last
    // record. That needs 1 + 2 * page to be at least 42, so a page of 21 rows or more; at 20 the
    // second press would stop at 41.
    EXPECT_EQ(Data->RecNo(), 42 - page);
}

TEST_F(DBGridTest, SelectionKeysOfTheMultiSelectGrid)
{
    // Editing is switched off so that no key pressed here can open the in-place editor.
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect - dgEditing);
    // The first Shift+Down selects the starting record as well as the one it moves to, so two
    // presses give three records.
    Desktop.PressKey(VK_DOWN, {ssShift});
    Desktop.PressKey(VK_DOWN, {ssShift});
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(1), EmpNoAt(2), EmpNoAt(3)}));
    // Moving back toward the start of the range drops the record just left, here record 3.
    Desktop.PressKey(VK_UP, {ssShift});
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(1), EmpNoAt(2)}));

    // A plain move keeps the ticks; Ctrl+Space and Space toggle the current record.
    Desktop.PressKey(VK_DOWN);
    // Shift+Up left record 2 current, so two plain moves end on record 4.
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(Data->RecNo(), 4);
    Desktop.PressKey(VK_SPACE, {ssCtrl});
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(1), EmpNoAt(2), EmpNoAt(4)}));
    Desktop.PressKey(VK_SPACE);
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(1), EmpNoAt(2)}));

    Desktop.PressKey('A', {ssCtrl});
    EXPECT_EQ(Grid->SelectedRows()->Count(), 42);
    // Selecting everything must not move the current record.
    EXPECT_EQ(Data->RecNo(), 4);

    // Shift with Ctrl+Home extends from a new start at the current record.
    Grid->SelectedRows()->Clear();
    Desktop.PressKey(VK_HOME, {ssCtrl, ssShift});
    // The range was extended upwards from 4 to 1, yet the list comes back in record order.
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(1), EmpNoAt(2), EmpNoAt(3), EmpNoAt(4)}));
    EXPECT_EQ(Data->RecNo(), 1);
}

namespace {

// One Ctrl+Del press. An empty Selected means that the current record, the first, is the one to
// delete; RecordsAfter is counted from 42, and Answer matters only when SomeoneAnswers is set.
struct TDeleteCase {
    const char* Name;
    std::vector<int> Selected;
    bool Confirm;       // dgConfirmDelete
    bool Answer;
    bool SomeoneAnswers;  // else the host declines without asking anyone
    bool ReadOnly;
    long long RecordsAfter;
    const char16_t* Question;   // nullptr: none asked
};

} // namespace

TEST_F(DBGridTest, CtrlDelDeletesTheCurrentOrTheSelectedRecords)
{
    // The question's wording depends on how many records are selected: one gets the singular text,
    // several get the plural one. Three selected records leave 42 - 3 = 39, two leave 40.
    const TDeleteCase cases[] = {
        {"current record after the question", {}, true, true, true, false, 41, u"Delete record?"},
        {"selected records after the question", {2, 5, 9}, true, true, true, false, 39, u"Delete all selected records?"},
        {"one selected record, not the current one", {7}, true, true, true, false, 41, u"Delete record?"},
        {"answered no", {2, 5}, true, false, true, false, 42, u"Delete all selected records?"},
        {"nobody to ask: nothing deleted", {2}, true, true, false, false, 42, nullptr},
        {"without the option no question", {2, 5}, false, false, false, false, 40, nullptr},
        {"read-only grid", {2}, true, true, true, true, 42, nullptr},
    };
    for (const TDeleteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Loads all 42 records again, since earlier cases delete some.
        Data->SetData(SampleEmployeeData());
        Grid->SetReadOnly(c.ReadOnly);
        Grid->SetOptions(c.Confirm ? DefaultDBGridOptions + dgMultiSelect : DefaultDBGridOptions + dgMultiSelect - dgConfirmDelete);
        std::vector<String> asked;
        // Drops the handler of the case before, which captured that pass's local variables by
        // reference and must not outlive them.
        Desktop.Host().OnConfirm = nullptr;
        if (c.SomeoneAnswers)
            Desktop.Host().OnConfirm = [&](const String& Q) {
                asked.push_back(Q);
                return c.Answer;
            };
        for (int n : c.Selected) {
            Data->SetRecNo(n);
            // Selection works on the current record, so the test has to move to each one first.
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        }
        // Back to record 1, which no case selects, so that deleting the current record and
        // deleting the selected ones give different results.
        Data->First();
        const long long firstEmpNo = EmpNo();
        // Noted before the key press, because record numbers shift once a record is gone while
        // employee numbers stay.
        const long long seventh = EmpNoAt(7);
        Desktop.PumpUntilIdle();
        Desktop.PressKey(VK_DELETE, {ssCtrl});
        EXPECT_EQ(Data->RecordCount(), c.RecordsAfter);
        if (c.Question) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0], c.Question);
        } else {
            EXPECT_TRUE(asked.empty());
        }
        // True just for the case that selects record 7: the first record must still be found and
        // the seventh must be gone, so the selection won over the current record.
        if (c.Selected == std::vector<int>{7} && c.RecordsAfter == 41) {
            EXPECT_TRUE(Data->Locate(u"EmpNo", TVariant(firstEmpNo)));
            EXPECT_FALSE(Data->Locate(u"EmpNo", TVariant(seventh)));
        }
        // After a deletion no ticks may remain for records that no longer exist.
        if (c.RecordsAfter < 42 && !c.Selected.empty()) {
            EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
        }
        // Cases that delete nothing can leave their ticks in place; clear them before the next
        // one.
        Grid->SelectedRows()->Clear();
    }
}

TEST_F(DBGridTest, CtrlAWithARecordThatCannotBePostedLeavesTheGridRepainting)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    Data->SetRecNo(5);
    Data->Edit();
    // Leaves a changed record pending, so Ctrl+A cannot move through the data set without posting
    // it first.
    Data->FieldByName(u"LastName")->SetAsString(u"Zed");
    Data->BeforePost = [](TDataSet*) { throw EDatabaseError(u"Salary review pending"); };
    Desktop.PressKey('A', {ssCtrl});
    EXPECT_EQ(Errors, std::vector<String>{u"Salary review pending"});
    // A failure halfway must still switch the controls back on. Were they left disabled, the grid
    // would stop following the data set.
    EXPECT_FALSE(Data->ControlsDisabled());
    // The refused record stays current and in edit, with nothing lost.
    EXPECT_EQ(Data->State(), dsEdit);
    EXPECT_EQ(Data->RecNo(), 5);
    Data->BeforePost = nullptr;
    Data->Cancel();
}
