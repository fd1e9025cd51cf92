// The gallery driven as a user drives it: ticks, the header box, the keys, an edit, a picked
// date, the controls beside the grid and the look switch. The fixture checks the status line
// against the ticked records after every action.

#include "GalleryFixture.h"

#include "DateUtils.h"
#include "Gdi.h"
#include "SampleEmployees.h"
#include "Sql.h"
#include "TStyleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using zelCheckRadio::cbChecked;
using zelCheckRadio::cbGrayed;
using zelCheckRadio::cbUnchecked;

using Gallery_ = GalleryOnDesktop;

// Each way of changing the selection is followed by the exact text of the status line, so a stale
// count or sum shows at once. The steps build on one another: the ticks left by one are the
// starting point of the next.
TEST_F(Gallery_, TheStatusLineFollowsTicksTheHeaderBoxCtrlAAndCtrlDel)
{
    EXPECT_EQ(Form->StatusLine->Caption(), u"0 records ticked, salary sum 0");
    TickBox(4);
    TickBox(8);
    EXPECT_EQ(TickedEmpNos(), (std::vector{4, 8}));
    EXPECT_EQ(Form->StatusLine->Caption(), u"2 records ticked, salary sum 80550");
    TickBox(4);
    // Employee 4 earns 55500, so 80550 - 55500 leaves 25050; the wording turns singular for one
    // record.
    EXPECT_EQ(Form->StatusLine->Caption(), u"1 record ticked, salary sum 25050");

    // The header box: fewer than two ticked become all, then only the current one stays.
    Desktop.AdvanceClock(600);
    // Only employee 8 is ticked here, which is fewer than two, so the click ticks all 42.
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    EXPECT_EQ(Form->StatusLine->Caption(), u"42 records ticked, salary sum 1386202.2925");
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    // Now 42 are ticked, so the same click goes the other way and leaves the current record.
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);

    // Keys go to the control with the focus, so the grid must have it before Ctrl+A.
    Grid->SetFocus();
    Desktop.PressKey('A', {ssCtrl});
    EXPECT_EQ(Grid->SelectedRows()->Count(), 42);
    EXPECT_EQ(Form->StatusLine->Caption(), u"42 records ticked, salary sum 1386202.2925");

    // Ctrl+Del deletes the ticked records after the question, which Enter answers.
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Cell(LastName, 11));   // a plain click: that record alone
    TickBox(2);
    EXPECT_EQ(TickedEmpNos(), (std::vector{2, 11}));
    Desktop.PressKey(VK_DELETE, {ssCtrl});
    // One question covers both records; 42 less the 2 deleted makes 40.
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Form->Data()->RecordCount(), 40);
    EXPECT_EQ(Form->StatusLine->Caption(), u"0 records ticked, salary sum 0");
    TickBox(4);
    // Exactly the salary of employee 4, so nothing of the deleted records is left in the sum.
    EXPECT_EQ(Form->StatusLine->Caption(), u"1 record ticked, salary sum 55500");
}

TEST_F(Gallery_, EditingTheSalaryOfATickedRecordMovesTheSumAndTheRulesRefuseTheirColumns)
{
    TickBox(5);
    TickBox(9);
    ASSERT_EQ(TickedEmpNos(), (std::vector{5, 9}));
    // The guard ends the walk after 20 keys if the cursor never reaches the column; the assertion
    // below then reports it instead of the test hanging.
    for (int guard = 0; Grid->Col() != Salary && guard < 20; ++guard)
        Desktop.PressKey(VK_RIGHT);
    ASSERT_EQ(Grid->Col(), Salary);
    Desktop.Type(u"30000");   // typing replaces the cell's text
    ASSERT_TRUE(Grid->EditorMode());
    Desktop.PressKey(VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Form->Data()->FieldByName(u"Salary")->AsFloat(), 30000);
    // The typed 30000 and the other ticked record's 25000; the tick itself outlives the edit.
    EXPECT_EQ(Form->StatusLine->Caption(), u"2 records ticked, salary sum 55000");

    // The veto refuses LastName; HireDate is not editable; FirstName is.
    struct Case {
        const char* Name;
        TCol Col;
        bool Edits;
    } cases[] = {{"veto", LastName, false}, {"not editable", HireDate, false}, {"editable", FirstName, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set directly rather than by keys, so that each case depends only on the column's own
        // rule when F2 asks for the editor.
        Grid->SetCol(c.Col);
        Desktop.PressKey(VK_F2);
        EXPECT_EQ(Grid->EditorMode(), c.Edits);
        // Leaves the editor without storing anything, so the next case starts outside it.
        Desktop.PressKey(VK_ESCAPE);
    }
}

// The header box ticks all by a walk over the records: a salary typed into one record and not
// yet stored goes into that record first, and into no other.
TEST_F(Gallery_, ASalaryTypedBeforeTheHeaderBoxTicksAllLandsOnItsRecord)
{
    // Finds the salary by employee number through ReadRecordAt instead of moving the current
    // record. An employee who is not there gives 0, which none of the expected values equals.
    auto salaryOf = [&](int EmpNo) {
        TDataSet& data = *Form->Data();
        double salary = 0;
        for (long long r = 1; r <= data.RecordCount(); ++r)
            data.ReadRecordAt(r, [&] {
                if (data.FieldByName(u"EmpNo")->AsInteger() == EmpNo)
                    salary = data.FieldByName(u"Salary")->AsFloat();
            });
        return salary;
    };
    Desktop.Click(*Grid, Cell(Salary, 20));
    Desktop.Type(u"2026");
    // The editor must still be open at this point, or the salary would already be stored and the
    // header click would have nothing pending to deal with.
    ASSERT_TRUE(Grid->EditorMode());
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    EXPECT_EQ(Grid->SelectedRows()->Count(), 42);
    // The pending edit was posted on the way, not left open behind the ticks.
    EXPECT_EQ(Form->Data()->State(), dsBrowse);
    EXPECT_EQ(salaryOf(20), 2026);
    // Employee 2 serves as the witness: had the walk moved on with the edit still open, the typed
    // value could have ended up in another record.
    EXPECT_EQ(salaryOf(2), 40000);
}

TEST_F(Gallery_, APickedDateMarksThoseHiredBeforeIt)
{
    Form->HiredBefore->SetFocus();
    // The typed text stands for 16 January 1990, so the calendar opens on that month and the 9th
    // can be clicked without turning the page.
    Desktop.Type(u"19900116");
    ASSERT_EQ(Form->HiredBefore->Text(), u"19900116");
    Desktop.PressKey(VK_DOWN, TShiftState{ssAlt});
    // Asserted, since the next line reaches into the drop-down window.
    ASSERT_TRUE(Form->HiredBefore->DroppedDown());
    auto& calendar = *Form->HiredBefore->DropDownWindow()->Calendar();
    Desktop.Click(calendar, calendar.DayCenter(EncodeDate(1990, 1, 9)));
    EXPECT_FALSE(Form->HiredBefore->DroppedDown());
    // The picked day replaces the typed one.
    EXPECT_EQ(Form->HiredBeforeDate(), EncodeDate(1990, 1, 9));
    // 2, 4, 5, 8, 9 in 1988 and 1989, and 20 on 1990-01-01.
    EXPECT_EQ(Form->HiredLine->Caption(), u"6 hired before 1990-01-09");

    // Employee 20 was hired before the picked date and employee 11 was not, so one cell must have
    // the mark's colour and the other must not. The pixel lies 3 in from the bottom right corner,
    // on the background and clear of the text.
    const TRect marked = Grid->CellRect(HireDate, RowOf(20));
    const TRect unmarked = Grid->CellRect(HireDate, RowOf(11));
    EXPECT_EQ(Desktop.Pixel(*Grid, {marked.Right - 3, marked.Bottom - 3}), RGB(200, 240, 200));
    EXPECT_NE(Desktop.Pixel(*Grid, {unmarked.Right - 3, unmarked.Bottom - 3}), RGB(200, 240, 200));
}

// The strongest contrast between the background of a cell (its bottom right corner) and any
// pixel of its text.
double TextContrast(TTestDesktop& Desktop, const TControl& Grid, const TRect& Cell)
{
    // Relative luminance as WCAG defines it: each channel is turned from sRGB to linear light,
    // then weighted by how bright the eye finds it. Black gives 0 and white gives 1.
    auto luminance = [](TColor C) {
        auto ch = [](int V) {
            const double c = V / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(GetRValue(C)) + 0.7152 * ch(GetGValue(C)) + 0.0722 * ch(GetBValue(C));
    };
    const double back = luminance(Desktop.Pixel(Grid, {Cell.Right - 3, Cell.Bottom - 3}));
    // 1 is the ratio of a colour to itself, the lowest there is; a cell without visible text
    // returns it.
    double best = 1;
    // Starts 2 pixels inside the cell, so that its border is not taken for text, and covers 16
    // pixel rows.
    for (int y = Cell.Top + 2; y < Cell.Top + 18; ++y)
        for (int x = Cell.Left + 2; x < Cell.Right - 2; ++x) {
            const double l = luminance(Desktop.Pixel(Grid, {x, y}));
            // The lighter of the two goes on top, so light text on dark and dark text on light
            // measure alike. Black on white gives 1.05 / 0.05 = 21. The strongest pixel counts
            // because the smoothed edges of letters are paler than their strokes.
            best = std::max(best, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
        }
    return best;
}

TEST_F(Gallery_, TheLookSwitchesAndTickedTextStaysReadableInEach)
{
    // Employee 4 is ticked and 5 is not, so each look is measured on both kinds of row.
    TickBox(4);
    struct Case {
        const char* Name;
        TButton* Button;
        bool Styles;
        bool Dark;
    } cases[] = {{"dark", Form->DarkButton, true, true}, {"classic", Form->ClassicButton, false, false},
                 {"themed", Form->ThemedButton, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop.AdvanceClock(600);
        // The point is in the button's own coordinates, so half its width and height is its
        // middle.
        Desktop.Click(*c.Button, {c.Button->Width() / 2, c.Button->Height() / 2});
        EXPECT_EQ(TStyleManager::VisualStylesEnabled(), c.Styles);
        EXPECT_EQ(TStyleManager::IsCustomStyleActive(), c.Dark);
        // 7 to 1 is the WCAG AAA threshold for normal text. The rectangle is asked for again under
        // each look, as the layout may differ between them.
        EXPECT_GE(TextContrast(Desktop, *Grid, Grid->CellRect(LastName, RowOf(4))), 7.0);
        EXPECT_GE(TextContrast(Desktop, *Grid, Grid->CellRect(LastName, RowOf(5))), 7.0);
    }
}

TEST_F(Gallery_, TheButtonColumnSaysWhichRecordItWasPressedOn)
{
    // The press makes the cell current and lays the button over it, which takes the release.
    Desktop.Click(*Grid, Cell(EmpNo, 5));
    // The record number is the position in the data and EmpNo the key: employees 2, 4 and 5 come
    // first, so 5 is record 3. Comparing the whole list also proves that one press gives one
    // message.
    EXPECT_EQ(Messages, (std::vector<String>{u"Pressed on record 3, EmpNo 5: Peter Calloway"}));
}

TEST_F(Gallery_, TheThreeStateBoxSwitchesTheSelectionRules)
{
    // Unchecked allows a single record, grayed several but without boxes, checked several with
    // boxes.
    struct Case {
        zelCheckRadio::TZelCheckBoxState State;
        bool MultiSelect;
        bool CheckBoxes;
    } cycle[] = {{cbUnchecked, false, false}, {cbGrayed, true, false}, {cbChecked, true, true}};
    // The cycle below holds only from this state: the first click leads to unchecked, and the
    // third is back at checked.
    ASSERT_EQ(Form->SelectionBox->State(), cbChecked);
    // With a record ticked, the rules change over a selection that is not empty, and the fixture's
    // check after each action covers what becomes of it.
    TickBox(4);
    for (const Case& c : cycle) {
        SCOPED_TRACE(static_cast<int>(c.State));
        Desktop.AdvanceClock(600);
        Desktop.Click(*Form->SelectionBox, {6, 8});
        EXPECT_EQ(Form->SelectionBox->State(), c.State);
        EXPECT_EQ(Grid->Options().Contains(dgMultiSelect), c.MultiSelect);
        EXPECT_EQ(Grid->MultiSelectCheckbox(), c.CheckBoxes);
    }
}

TEST_F(Gallery_, EachInPlaceButtonSaysItWasPressed)
{
    struct Case {
        zelInplaceButton::TZelInplaceButton* Button;
        const char16_t* Line;
    } cases[] = {{Form->PushButton, u"Pressed the push button"},
                 {Form->ComboButton, u"Pressed the combo button"},
                 {Form->PopupButton, u"Pressed the pop-up button"}};
    for (const Case& c : cases) {
        Desktop.AdvanceClock(600);
        Desktop.Click(*c.Button, {c.Button->Width() / 2, c.Button->Height() / 2});
        // The three lines differ, so a caption left by the previous button cannot pass for this
        // one's.
        EXPECT_EQ(Form->ButtonsLine->Caption(), c.Line);
    }
}

TEST_F(Gallery_, TheColumnsCarryTheirSettings)
{
    // Column numbers count the tick boxes as 0 while Items starts at the first data column, hence
    // the 1 taken off. The cast is unchecked and relies on the grid creating its columns as
    // TZelColumn.
    auto column = [this](TCol Col) { return static_cast<zelDBGrid::TZelColumn*>(Grid->Columns()->Items(Col - 1)); };
    EXPECT_EQ(column(EmpNo)->ControlStyle(), zelDBGrid::csButton);
    EXPECT_EQ(column(FullTime)->ControlStyle(), zelDBGrid::csCheckBox);
    EXPECT_EQ(column(FullTime)->ValueChecked(), u"Y");
    EXPECT_EQ(column(Phone)->DisplayMask(), u"ext. *");
    EXPECT_TRUE(column(Notes)->MultiLine());
    EXPECT_EQ(column(Grade)->PickList()->Count(), 4);
    TField* department = column(Department)->Field();
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->FieldKind(), fkLookup);
    EXPECT_EQ(department->AsString(), u"Sales");   // EmpNo 2 is in department 100
    // The star in the mask gives way to the field's text, here 250 for the current record.
    EXPECT_EQ(Grid->CellText(column(Phone)), u"ext. 250");
}

// The gallery's table is the demonstration's with four fields more; the six shared ones agree.
TEST_F(Gallery_, ItsTableIsTheDemonstrationsWithFourFieldsMore)
{
    TClientDataSet demo(nullptr);
    demo.SetData(SampleEmployeeData());
    demo.Open();
    TDataSet& gallery = *Form->Data();
    // Asserted, because the loop reads both tables by the same record number; they must also be in
    // the same order.
    ASSERT_EQ(gallery.RecordCount(), demo.RecordCount());
    for (long long r = 1; r <= demo.RecordCount(); ++r)
        for (int f = 0; f < demo.FieldCount(); ++f) {
            String mine, theirs;
            demo.ReadRecordAt(r, [&] { theirs = demo.Fields()[f]->AsString(); });
            // Looked up by name rather than by index, so the gallery's extra fields may stand
            // anywhere among the shared ones. The text is copied out inside the callback, while
            // the fields show that record.
            gallery.ReadRecordAt(r, [&] { mine = gallery.FieldByName(demo.Fields()[f]->FieldName())->AsString(); });
            EXPECT_EQ(mine, theirs) << "record " << r << ", field " << f;
        }
}

TEST_F(Gallery_, OverADatabaseTableTheColumnsItLacksGoAndTheSumStillAgrees)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tickrow-gallery-XXXXXX").string();
    // mkdtemp has filled in the unique name within pattern, and the path takes its own copy of it.
    const fs::path folder = mkdtemp(pattern.data());
    {
        // The table is written and its connection gone by the end of this block, before the form
        // connects.
        TClientDataSet demo(nullptr);
        demo.SetData(SampleEmployeeData());
        demo.Open();
        std::ofstream(folder / "emp.db").flush();   // the engine opens files that exist
        TSQLConnection connection(nullptr);
        connection.SetConnectionString(u"sqlite:" + UTF8ToString((folder / "emp.db").string()));
        CopyToNewTable(demo, connection, u"employee", u"EmpNo");
    }
    Form->ShowDatabase(u"sqlite:" + UTF8ToString((folder / "emp.db").string()), u"employee");
    Desktop.PumpUntilIdle();
    EXPECT_NE(Form->Data(), Form->Employees);
    // One column for each of the six fields that the copied table has.
    EXPECT_EQ(Grid->Columns()->Count(), 6);
    TickBox(2);
    TickBox(4);
    // 40000 for employee 2 and 55500 for employee 4, the same figures as over the in-memory table.
    EXPECT_EQ(Form->StatusLine->Caption(), u"2 records ticked, salary sum 95500");
    // SQLite does not create folders, so this file can be neither opened nor created, and the
    // failure must reach the caller as an exception.
    EXPECT_THROW(Form->ShowDatabase(u"sqlite:" + UTF8ToString((folder / "missing" / "x.db").string()), u"employee"), std::exception);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace

namespace {

// Alt+Down opens the cell's list, Down moves to the next entry, Enter takes it and Enter posts.
TEST_F(Gallery_, ThePickListAndTheLookupListWriteWhatIsPicked)
{
    // After is the entry directly below Before in its list, so a single Down key gets there.
    struct Case {
        const char* Name;
        GalleryOnDesktop::TCol Col;
        const char16_t* Field;
        const char16_t* Before;
        const char16_t* After;
    } cases[] = {
        {"pick list", Grade, u"Grade", u"Junior", u"Senior"},
        {"lookup list", Department, u"Department", u"Sales", u"Research"},
    };
    TDataSet& data = *Form->Data();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both cases start from the first record, on which the Before texts hold.
        data.First();
        Grid->SetFocus();
        // Goes either way, because the previous case leaves the cursor in its own column.
        for (int guard = 0; Grid->Col() != c.Col && guard < 20; ++guard)
            Desktop.PressKey(Grid->Col() < c.Col ? VK_RIGHT : VK_LEFT);
        ASSERT_EQ(Grid->Col(), c.Col);
        EXPECT_EQ(data.FieldByName(c.Field)->AsString(), c.Before);
        Desktop.PressKey(VK_F2);
        ASSERT_TRUE(Grid->EditorMode());
        // The list belongs to the grid's own editor class, so the general editor has to be cast
        // first.
        auto* editor = dynamic_cast<zelDBGrid::TZelDBGridInplaceEdit*>(Grid->InplaceEditor());
        ASSERT_NE(editor, nullptr);
        Desktop.PressKey(VK_DOWN, {ssAlt});
        EXPECT_TRUE(editor->ListVisible());
        Desktop.PressKey(VK_DOWN);
        Desktop.PressKey(VK_RETURN);
        Desktop.PressKey(VK_RETURN);
        // Browse state shows that the second Enter posted the record instead of just closing the
        // editor.
        EXPECT_EQ(data.State(), dsBrowse);
        // A lookup field stores no text of its own: picking an entry writes the key behind it, and
        // the new text is looked up from that.
        EXPECT_EQ(data.FieldByName(c.Field)->AsString(), c.After);
    }

    // The wrapped column's editor wraps too; the others do not.
    for (auto [col, wraps] : {std::pair{Notes, true}, std::pair{FirstName, false}}) {
        // The cursor starts from the column of the last case above, so it may have to go either
        // way here too.
        for (int guard = 0; Grid->Col() != col && guard < 20; ++guard)
            Desktop.PressKey(Grid->Col() < col ? VK_RIGHT : VK_LEFT);
        Desktop.PressKey(VK_F2);
        auto* editor = dynamic_cast<zelDBGrid::TZelDBGridInplaceEdit*>(Grid->InplaceEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->WordWrap(), wraps);
        // Closes the editor, so the arrow keys of the next round move between cells and not within
        // the text.
        Desktop.PressKey(VK_ESCAPE);
    }
}

} // namespace

namespace {

TEST_F(Gallery_, TickedDepartmentsMarkTheirStaff)
{
    const TRect research = Grid->CellRect(Department, RowOf(12));   // Galloway, Research
    const TRect sales = Grid->CellRect(Department, RowOf(11));      // Fairweather, Sales
    // Reads the screen anew at each call, so the same cell can be compared before and after the
    // click.
    auto back = [this](const TRect& R) { return Desktop.Pixel(*Grid, {R.Right - 3, R.Bottom - 3}); };
    // The colour must be absent beforehand, or finding it after the click would prove nothing.
    EXPECT_NE(back(research), RGB(205, 225, 255));
    // Column 0 holds the tick boxes and row 0 the titles, so this ticks the second department.
    Desktop.Click(*Form->DepartmentGrid, Form->DepartmentGrid->CellCenter(0, 2));   // 110 Research
    EXPECT_EQ(back(research), RGB(205, 225, 255));
    // Staff of a department that is not ticked keep their background.
    EXPECT_NE(back(sales), RGB(205, 225, 255));
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);   // the departments' ticks are their own
}

} // namespace
