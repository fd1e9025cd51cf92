// "Get Salary Sum" as a user meets it: tick records, press the button, read the message box.

#include "DemoFixture.h"

#include "FormatSettingsGuard.h"

using SalarySum = DemoOnDesktop;

TEST_F(SalarySum, WithNothingTickedShowsNothingAndKeepsTheCurrentRecord)
{
    // The form opens on EmpNo 2, so two steps down pass 4 and stop on 5.
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_DOWN);
    PressGetSalarySum();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(CurrentEmpNo(), 5);
}

TEST_F(SalarySum, TotalsTheTickedRecords)
{
    struct Case {
        const char* Name;
        std::vector<int> EmpNos;
        const char16_t* Message;
    };
    const Case cases[] = {
        {"the smallest salary, a whole number", {52}, u"Salary = 4500"},
        {"two whole salaries", {2, 4}, u"Salary = 95500"},
        {"two fractional salaries", {11, 45}, u"Salary = 66585.8775"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one form. Without this the tick on 52 would stay for the second case and
        // turn its 95500 into 100000.
        Grid->SelectedRows()->Clear();
        Messages.clear();
        for (int empNo : c.EmpNos)
            CtrlClickEmpNo(empNo);
        ASSERT_EQ(TickedEmpNos(), c.EmpNos);
        PressGetSalarySum();
        EXPECT_EQ(Messages, (std::vector<String>{c.Message}));
    }
}

TEST_F(SalarySum, AllRecordsTotalInEmpNoOrderAndEndOnTheLast)
{
    // Cell (0, 0) holds the header box; one click on it ticks all 42 records.
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    ASSERT_EQ(Grid->SelectedRows()->Count(), 42);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 1386202.2925"}));
    EXPECT_EQ(CurrentEmpNo(), 145);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 42);
}

TEST_F(SalarySum, UsesTheDecimalSeparatorOfTheLocale)
{
    // FormatSettings is global, so the guard restores it for the tests that follow. The thousand
    // separator is set too, to show that the sum is written without grouping: 1386202,2925 and not
    // 1.386.202,2925.
    TFormatSettingsGuard restore;
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 1386202,2925"}));
}

// The last click is on 45, yet the sum ends on 145: the walk follows the sorted list of ticks, not
// the order of the clicks.
TEST_F(SalarySum, RecordsTickedOutOfOrderAreSummedInEmpNoOrder)
{
    CtrlClickEmpNo(145);
    CtrlClickEmpNo(2);
    CtrlClickEmpNo(45);
    EXPECT_EQ(TickedEmpNos(), (std::vector{2, 45, 145}));
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 105292.94"}));
    EXPECT_EQ(CurrentEmpNo(), 145);
}

// The second click leaves EmpNo 4 current, so Delete takes that record and its tick goes with it.
// Only the 4500 of EmpNo 52 is left to add.
TEST_F(SalarySum, ARecordDeletedElsewhereLeavesTheSum)
{
    CtrlClickEmpNo(52);
    CtrlClickEmpNo(4);
    // Deleted behind the grid's back, from code.
    Form->ClientDataSet1->Delete();
    EXPECT_EQ(TickedEmpNos(), (std::vector{52}));
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 4500"}));
}

TEST_F(SalarySum, ABookmarkThatLeadsNowhereIsReportedAndChangesNothing)
{
    CtrlClickEmpNo(4);
    CtrlClickEmpNo(52);
    // A handler deletes the second ticked record while the sum walks the list.
    TDataSet* data = Form->ClientDataSet1;
    // Set before Locate, which scrolls and so can call the handler again; with the flag up, that
    // call returns at once. The handler acts when the walk reaches 4, so 52 is gone before its
    // turn comes.
    bool deleting = false;
    data->AfterScroll = [&](TDataSet*) {
        if (deleting || data->FieldByName(u"EmpNo")->AsInteger() != 4)
            return;
        deleting = true;
        data->Locate(u"EmpNo", TVariant(52LL));
        data->Delete();
    };
    PressGetSalarySum();
    // The handler refers to locals of this test, so it is taken off before they go.
    data->AfterScroll = nullptr;
    ASSERT_TRUE(deleting);
    ASSERT_EQ(Messages.size(), 1u);
    // rfind from position 0 can match only at the start, so this says that the message is not a
    // sum.
    EXPECT_EQ(Messages[0].rfind(u"Salary", 0), String::npos) << StringToUTF8(Messages[0]);
    // The failed walk must still switch the controls back on, or the grid would stop following the
    // data.
    EXPECT_FALSE(data->ControlsDisabled());
    EXPECT_EQ(TickedEmpNos(), (std::vector{4}));
}

TEST_F(SalarySum, ADataSetWithoutSalaryIsReported)
{
    // The data set is closed while its contents are replaced and opened again afterwards. The new
    // table has two records and EmpNo as its only field.
    Form->ClientDataSet1->SetActive(false);
    Form->ClientDataSet1->SetData(
        "TICKROW-DATA 1\nFIELD\tEmpNo\tInteger\nPROPERTY\tDEFAULT_ORDER\tEmpNo\nPROPERTY\tPRIMARY_KEY\tEmpNo\n"
        "PROPERTY\tLCID\t1033\nRECORDS\t2\nR\t1\nR\t2\nEND\n");
    Form->ClientDataSet1->SetActive(true);
    Desktop.PumpUntilIdle();
    // Row 0 is the header, so this ticks the first record; without a tick the button would show no
    // box at all.
    Desktop.Click(*Grid, Grid->CellCenter(0, 1));
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"The table 'ClientDataSet1' has no Salary column to add up"}));
    EXPECT_FALSE(Form->ClientDataSet1->ControlsDisabled());
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
}

TEST_F(SalarySum, TheFormIsBuiltAsItsDescriptionSays)
{
    std::vector<String> names;
    for (int i = 0; i < Form->ComponentCount(); ++i)
        names.push_back(Form->Components(i)->Name());
    // The order counts as well as the names, since the two lists are compared element by element.
    EXPECT_EQ(names, (std::vector<String>{u"ZelDBGrid1", u"DBGrid1", u"Button1", u"DataSource1", u"ClientDataSet1"}));
    EXPECT_EQ(Grid->QualifiedClassName(), u"Tickrow::TDBGrid");
    EXPECT_TRUE(Grid->MultiSelectCheckbox());
    EXPECT_EQ(Grid->TabOrder(), 0);
    EXPECT_LT(Grid->TabOrder(), Form->Button1->TabOrder());
    EXPECT_EQ(Form->Caption(), u"Tickrow Demo");
    EXPECT_EQ(Form->Button1->Caption(), u"Get Salary Sum");
    EXPECT_EQ(Form->Button1->Height(), 25);
    EXPECT_EQ(Grid->Height() + 25, Form->ClientHeight());
    EXPECT_EQ(Form->ClientDataSet1->RecordCount(), 42);
    EXPECT_EQ(CurrentEmpNo(), 2);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
}

TEST_F(SalarySum, TheStoredSettingsAreThoseOfTheDescription)
{
    EXPECT_EQ(Form->Color(), clBtnFace);
    EXPECT_EQ(Form->Position(), poDefaultPosOnly);
    EXPECT_EQ(Form->BorderStyle(), bsSizeable);
    EXPECT_TRUE(Form->Scaled());
    // The form's font and the grid's title font must agree in every setting. A negative Height
    // gives the character height without the internal leading, here 11 pixels.
    for (const TFont* font : {Form->Font(), Grid->TitleFont()}) {
        EXPECT_EQ(font->Name(), u"Tahoma");
        EXPECT_EQ(font->Height(), -11);
        EXPECT_EQ(font->Color(), clWindowText);
        EXPECT_EQ(font->Charset(), DEFAULT_CHARSET);
        EXPECT_TRUE(font->Style().Empty());
    }
    // The whole set is compared, so an extra option fails too. dgEditing is not in it: the grid
    // starts out read-only to the user.
    EXPECT_EQ(Grid->Options(), (TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                                               dgConfirmDelete, dgCancelOnExit, dgMultiSelect, dgTitleHotTrack}));
    EXPECT_EQ(Grid->DrawingStyle(), gdsThemed);
    EXPECT_EQ(Grid->DataSource(), Form->DataSource1);
    EXPECT_EQ(Form->DataSource1->DataSet(), Form->ClientDataSet1);
    EXPECT_EQ(Grid->Columns()->Count(), 6);
    EXPECT_EQ(Grid->Align(), alClient);
    EXPECT_EQ(Form->Button1->Align(), alBottom);
}

TEST_F(SalarySum, TheGridFollowsTheWindowAndTheButtonKeepsToTheBottom)
{
    // The button keeps its 25 pixels at the bottom and the grid takes the rest: 427 - 25 = 402
    // here, and 500 - 25 = 475 after the resize.
    EXPECT_EQ(Grid->BoundsRect(), Rect(0, 0, 594, 402));
    EXPECT_EQ(Form->Button1->BoundsRect(), Rect(0, 402, 594, 427));
    Form->SetClientWidth(700);
    Form->SetClientHeight(500);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Grid->BoundsRect(), Rect(0, 0, 700, 475));
    EXPECT_EQ(Form->Button1->BoundsRect(), Rect(0, 475, 700, 500));
}
