// Ctrl+Del, the wheel and the scroll bar of the extended grid, over the 42 employees with ten
// visible rows, driven by real keys, wheel turns and scroll messages.

#include "DesktopFixture.h"

#include "Db.h"
#include "Exceptions.h"
#include "SampleEmployees.h"
#include "ScopeGuard.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "zelDBGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A table whose record numbers mean nothing, as a data set over a server's cursor answers.
class TUnsequencedDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;
    // The grid asks this to choose its scroll bar: with false it gives up record numbers for the
    // five positions, 0 to 4, that the last test reads.
    bool IsSequenced() const override { return false; }
};

class ZelGridNavigation : public TDesktopTest {
protected:
    // Form owns the data set, the source and the grid, so the destructor deletes Form alone. The
    // data is opened before the grid is connected, and the last pump settles the layout, so a test
    // can read Bar() at once.
    explicit ZelGridNavigation(bool Sequenced = true)
    {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 600, 300);
        Data = Sequenced ? new TClientDataSet(Form) : new TUnsequencedDataSet(Form);
        Data->SetData(SampleEmployeeData());
        Data->Open();
        Source = new TDataSource(Form);
        Source->SetDataSet(Data);
        Grid = new zelDBGrid::TZelDBGrid(Form);
        Grid->SetParent(Form);
        // Tick and the list behind Ctrl+Del need dgMultiSelect; one test takes it away again to
        // see the wheel without a list.
        Grid->SetOptions(Grid->Options() + dgMultiSelect);
        Grid->SetDataSource(Source);
        // The modifier keys' own presses are left out: the keys they modify are what counts.
        Grid->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
            if (Key != VK_CONTROL && Key != VK_SHIFT)
                KeysSeen.push_back(Key);
        };
        // The handler leaves its bool& argument untouched and only counts, so a count above zero
        // means that the grid let the turn go on.
        Grid->OnMouseWheel = [this](TObject*, TShiftState, int, TPoint, bool&) { ++WheelsPassedOn; };
        Form->Show();
        // Ten whole data rows below the title row.
        Grid->SetBounds(0, 0, 560, Grid->RowHeights(0) + 10 * Grid->DefaultRowHeight() + 10 + 4);
        // PressKey names no control, so the grid must hold the focus for the keys to reach it.
        Grid->SetFocus();
        Desktop.PumpUntilIdle();
        // Stands in for the confirmation dialog. Answer is read when a question comes, not here,
        // so a test may change it at any time before the key press.
        Desktop.Host().OnConfirm = [this](const String& Question) {
            Questions.push_back(Question);
            return Answer;
        };
    }
    ~ZelGridNavigation() override
    {
        delete Form;
    }

    int EmpNo() const { return Data->FieldByName(u"EmpNo")->AsInteger(); }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, which then runs
    // on from whatever record is current.
    void GoTo(int EmpNo)
    {
        ASSERT_TRUE(Data->Locate(u"EmpNo", TVariant(EmpNo)));
        Desktop.PumpUntilIdle();
    }
    // Adds to the rows already ticked and leaves the last one ticked as the current record. A test
    // that needs another current record must call GoTo afterwards.
    void Tick(std::initializer_list<int> EmpNos)
    {
        for (int e : EmpNos) {
            GoTo(e);
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        }
    }
    // Lookup reads the answer without moving the current record, unlike Locate, so checking for a
    // record does not disturb what is checked next. It gives Null where no record matches.
    bool Exists(int EmpNo) const
    {
        TVariant found = Data->Lookup(u"EmpNo", {TVariant(EmpNo)}, u"EmpNo");
        return !found.IsNull();
    }
    SCROLLINFO Bar() const
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Grid->Handle(), SB_VERT, &info);
        return info;
    }

    TForm* Form = nullptr;
    TClientDataSet* Data = nullptr;
    TDataSource* Source = nullptr;
    zelDBGrid::TZelDBGrid* Grid = nullptr;
    std::vector<String> Questions;
    bool Answer = true;
    // Filled from OnKeyDown, so it stays empty when the grid uses up a key before raising the
    // event.
    std::vector<WORD> KeysSeen;
    int WheelsPassedOn = 0;
};

// The grid's own texts, compared letter for letter: One asks whether to delete, for a single
// record, and All whether to delete every selected record, for two or more.
const String One = u"삭제하시겠습니까?";
const String All = u"선택된 모든 레코드를 삭제하시겠습니까?";

TEST_F(ZelGridNavigation, CtrlDelAsksTheGridsOwnQuestionAndDeletesTheSelectedOrTheCurrentRecord)
{
    // Ticked, Gone and the 5 used below are employee numbers, not record numbers. With 11 ticked
    // and 5 current, only 11 goes and 41 records remain; with nothing ticked, 5 itself goes.
    struct Case {
        const char* Name;
        std::vector<int> Ticked;
        TShiftState Shift;
        String Question;
        std::vector<int> Gone;
    } cases[] = {
        {"nothing ticked: the current record", {}, {ssCtrl}, One, {5}},
        {"one ticked, not the current one: the ticked one", {11}, {ssCtrl}, One, {11}},
        {"three ticked: all of them", {2, 11, 52}, {ssCtrl}, All, {2, 11, 52}},
        {"Shift held as well", {4, 8}, {ssCtrl, ssShift}, All, {4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before has deleted records, so each case loads all 42 again and starts with an
        // empty list of ticks.
        Data->SetData(SampleEmployeeData());
        Data->Open();
        Grid->SelectedRows()->Clear();
        // Tick takes an initializer list, which a vector cannot become, so the numbers go in one
        // at a time.
        for (int e : c.Ticked)
            Tick({e});
        // Must follow the ticking, which moves the current record. No case ticks 5, so the current
        // record is never one of the ticked ones.
        GoTo(5);
        Questions.clear();
        KeysSeen.clear();

        Desktop.PressKey(VK_DELETE, c.Shift);

        EXPECT_EQ(Questions, (std::vector<String>{c.Question}));
        EXPECT_EQ(Data->RecordCount(), 42 - static_cast<long long>(c.Gone.size()));
        for (int e : c.Gone)
            EXPECT_FALSE(Exists(e)) << e;
        EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
        EXPECT_TRUE(KeysSeen.empty()) << "a deleting Ctrl+Del raises no OnKeyDown";
        // The bar has to follow the deletion: after the case with three ticked, nMax is 39.
        EXPECT_EQ(Bar().nMax, Data->RecordCount());
    }
}

TEST_F(ZelGridNavigation, ACancelledQuestionIsAskedOnceAndTheKeyGoesOnAsAnyOther)
{
    Tick({2, 11});
    Answer = false;
    Desktop.PressKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(Questions, (std::vector<String>{All})) << "the platform grid asks no second question";
    EXPECT_EQ(Data->RecordCount(), 42);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 2);
    EXPECT_EQ(KeysSeen, (std::vector<WORD>{VK_DELETE}));
}

TEST_F(ZelGridNavigation, WithoutConfirmDeleteCtrlDelDeletesAtOnce)
{
    Grid->SetOptions(Grid->Options() - dgConfirmDelete);
    GoTo(9);
    Desktop.PressKey(VK_DELETE, {ssCtrl});
    EXPECT_TRUE(Questions.empty());
    EXPECT_FALSE(Exists(9));
}

TEST_F(ZelGridNavigation, WhereNothingMayBeDeletedCtrlDelAsksNothingAndGoesToTheKeyHandling)
{
    struct Case {
        const char* Name;
        std::function<void()> Prevent;
    } cases[] = {
        {"read-only grid", [this] { Grid->SetReadOnly(true); }},
        {"read-only data set", [this] { Data->SetReadOnly(true); }},
        {"empty data set", [this] { Data->EmptyDataSet(); }},
    };
    // The restrictions of the case before are lifted before the next one is set, so each case is
    // tried alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Data->SetData(SampleEmployeeData());
        Data->SetReadOnly(false);
        Data->Open();
        Grid->SetReadOnly(false);
        c.Prevent();
        Desktop.PumpUntilIdle();
        Questions.clear();
        KeysSeen.clear();
        // Counted after Prevent, because the empty data set starts from 0 records and not from 42.
        const long long before = Data->RecordCount();
        Desktop.PressKey(VK_DELETE, {ssCtrl});
        EXPECT_TRUE(Questions.empty());
        EXPECT_EQ(Data->RecordCount(), before);
        EXPECT_EQ(KeysSeen, (std::vector<WORD>{VK_DELETE}));
    }
}

// A closed data set differs from an empty one: in the test above, Delete on an empty data set
// still reaches OnKeyDown.
TEST_F(ZelGridNavigation, WithoutActiveDataNoKeyReachesTheKeyEvent)
{
    Data->Close();
    Desktop.PumpUntilIdle();
    for (WORD key : {WORD(VK_DOWN), WORD(VK_DELETE), WORD('A')})
        Desktop.PressKey(key, {ssCtrl});
    EXPECT_TRUE(KeysSeen.empty());
}

TEST_F(ZelGridNavigation, ARecordThatCannotBeDeletedStopsThePassAndKeepsTheRestTicked)
{
    // EmpNo() reads the current record, so this refuses 11 only because the pass makes each record
    // current before deleting it.
    Data->BeforeDelete = [this](TDataSet*) {
        if (EmpNo() == 11)
            throw EDatabaseError(u"EmpNo 11 is referenced by a project");
    };
    // The pass runs 52, 11, 2. 52 goes, 11 throws and 2 is not tried, which leaves two ticks and
    // 42 - 1 = 41 records.
    Tick({2, 11, 52});
    EXPECT_THROW(Desktop.PressKey(VK_DELETE, {ssCtrl}), EDatabaseError);
    EXPECT_FALSE(Exists(52)) << "deleted from the last listed record back";
    EXPECT_TRUE(Exists(11));
    EXPECT_TRUE(Exists(2));
    EXPECT_EQ(Grid->SelectedRows()->Count(), 2);
    // The exception leaves through the key press, and the controls must not stay disabled behind
    // it, or the grid would no longer follow its data.
    EXPECT_FALSE(Data->ControlsDisabled());
    EXPECT_EQ(Bar().nMax, 41);
}

TEST_F(ZelGridNavigation, TheWheelMovesOneRecordAndSelectsItAlone)
{
    struct Case {
        const char* Name;
        // From and To are employee numbers, which have gaps: 8 is the record right after 5. A
        // delta of -600 is five notches of 120 and still moves one record, and 0 counts as a turn
        // towards the user.
        int From, Delta, To;
        bool PassedOn;
    } cases[] = {
        {"towards the user: the next record", 5, -120, 8, false},
        {"however far: still one record", 5, -600, 8, false},
        {"no turn at all: the next record", 5, 0, 8, false},
        {"away from the user: the previous record", 8, 120, 5, false},
        {"towards the user on the last record: it stays, the turn goes on", 145, -120, 145, true},
        {"away from the user on the first record: it stays, the turn goes on", 2, 120, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two other records are ticked first, so a count of 1 afterwards shows that the wheel
        // dropped them, even at the first or last record, where it cannot move.
        Tick({11, 52});
        GoTo(c.From);
        WheelsPassedOn = 0;
        Desktop.Wheel(*Grid, {100, 100}, c.Delta);
        EXPECT_EQ(EmpNo(), c.To);
        EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
        EXPECT_TRUE(Grid->SelectedRows()->CurrentRowSelected());
        EXPECT_EQ(WheelsPassedOn > 0, c.PassedOn);
    }
}

// One record at a time: the wheel moves the current record and lists none.
TEST_F(ZelGridNavigation, TheWheelSelectsNoRecordWithoutMultiSelect)
{
    Grid->SetOptions(Grid->Options() - TDBGridOptions{dgMultiSelect});
    GoTo(5);
    Desktop.Wheel(*Grid, {100, 100}, -120);
    EXPECT_EQ(EmpNo(), 8);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
}

TEST_F(ZelGridNavigation, TheScrollBarCountsRecordsAndItsThumbIsOnePageAtTheTopRow)
{
    SCROLLINFO bar = Bar();
    EXPECT_EQ(bar.nMin, 1);
    EXPECT_EQ(bar.nMax, 42);
    EXPECT_EQ(bar.nPage, 10u);
    EXPECT_EQ(bar.nPos, 1);

    // Fourteen steps from record 1 reach record 15, which is then in the last of the ten rows.
    // ActiveRecord counts rows from 0, so the top row holds 15 - 9 = 6.
    for (int i = 0; i < 14; ++i)
        Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(Data->RecNo(), 15);
    EXPECT_EQ(Bar().nPos, 15 - Grid->DataLink()->ActiveRecord()) << "the top row's record number";
    EXPECT_EQ(Bar().nPage, 10u);

    Data->Insert();
    Desktop.PumpUntilIdle();
    const SCROLLINFO inserting = Bar();
    EXPECT_EQ(inserting.nMax, 42) << "an inserted record counts once it is posted";
    EXPECT_EQ(inserting.nPage, 10u);
    EXPECT_EQ(inserting.nPos, 15 - 9) << "the thumb stays where it was";
    Data->Cancel();
}

TEST_F(ZelGridNavigation, ADroppedThumbMakesTheRecordInTheMiddleOfThatPageCurrent)
{
    // Within the range the current record becomes the drop plus half a page of ten: 20 gives 25
    // and 32 gives 37. A drop at 1 or below gives the first record. From 33 on, where the last
    // page of ten begins (42 - 10 + 1), it is the last record, 42.
    struct Case {
        int Drop;
        long long RecNo;
    } cases[] = {{1, 1}, {0, 1}, {20, 25}, {32, 37}, {33, 42}, {40, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Drop);
        // Record 10 is no case's expected result, so a drop that moved nothing would fail.
        Data->SetRecNo(10);
        Desktop.PumpUntilIdle();
        // Where the thumb was dropped is what the bar answers while no drag is under way.
        SCROLLINFO at;
        at.fMask = SIF_POS;
        at.nPos = c.Drop;
        SetScrollInfo(Grid->Handle(), SB_VERT, &at, false);
        // The low word carries the scroll code and the high word the position.
        SendMessage(Grid->Handle(), WM_VSCROLL, SB_THUMBPOSITION | (static_cast<WPARAM>(c.Drop) << 16), 0);
        EXPECT_EQ(Data->RecNo(), c.RecNo);
    }
}

// TEST_F constructs its fixture without arguments, so the choice of the unsequenced table needs a
// class of its own.
class UnsequencedZelGridNavigation : public ZelGridNavigation {
protected:
    UnsequencedZelGridNavigation() : ZelGridNavigation(false) {}
};

TEST_F(UnsequencedZelGridNavigation, TheThumbStandsAtTheTopTheMiddleOrTheBottomOfFive)
{
    SCROLLINFO bar = Bar();
    EXPECT_EQ(bar.nMin, 0);
    EXPECT_EQ(bar.nMax, 4);
    EXPECT_EQ(bar.nPage, 0u);
    EXPECT_EQ(bar.nPos, 0);
    // The second of 42 records already puts the thumb in the middle: the position tells only
    // first, last or in between, not how far down the record is.
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(Bar().nPos, 2);
    Desktop.PressKey(VK_END, {ssCtrl});
    EXPECT_EQ(Bar().nPos, 4);
    Desktop.PressKey(VK_HOME, {ssCtrl});
    EXPECT_EQ(Bar().nPos, 0);
}

} // namespace
