// The extended grid as a screen reader sees it: check-box columns' cells are check boxes whose
// states follow the mapped field value and whose action does what a click does; button
// columns' cells are push buttons named by their caption whose action fires OnButtonClick for
// their record; other cells read as the text the grid draws.

#include "ZelDBGridFixture.h"

#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelDBGrid;
using Lines = std::vector<std::string>;

// Table columns: 0 the indicator, 1 Flag as boxes, 2 Name as text, 3 Name as buttons, 4 Ok as boxes.
class ZelDBGridAccessible : public ZelDBGridOnDesktop {
protected:
    ZelDBGridAccessible()
    {
        Grid->Columns()->Clear();
        AddColumn(u"Flag", csCheckBox);
        AddColumn(u"Name", csNone);
        AddColumn(u"Name", csButton)->Title()->SetCaption(u"Open");
        AddColumn(u"Ok", csCheckBox);
        Desktop.PumpUntilIdle();
        Object = Grid->Accessible();
        Recorder.Clear();
    }
    TZelColumn* AddColumn(const char16_t* FieldName, zelDBGrid::TControlStyle Style)
    {
        auto* column = static_cast<TZelColumn*>(Grid->Columns()->Add());
        column->SetFieldName(FieldName);
        column->SetControlStyle(Style);
        return column;
    }
    TAccessiblePtr Cell(long long Row, int Column) const { return Object->Table()->CellAt(Row, Column); }
    bool Has(long long Row, int Column, TAccessibleState State) const { return Cell(Row, Column)->States().Contains(State); }
    void SetFlag(long long Row, const TVariant& Value)
    {
        Data->SetRecNo(Row + 1);
        Data->Edit();
        Data->FieldByName(u"Flag")->SetValue(Value);
        Data->Post();
    }
    String FlagOf(long long Row) const
    {
        String flag;
        Data->ReadRecordAt(Row + 1, [&] { flag = Data->FieldByName(u"Flag")->AsString(); });
        return flag;
    }
    String CurrentName() const { return Data->FieldByName(u"Name")->AsString(); }
    Lines After(const std::function<void()>& Action)
    {
        Recorder.Clear();
        Action();
        Desktop.PumpUntilIdle();
        return Recorder.Lines();
    }

    TAccessibleRecorder Recorder;
    std::shared_ptr<TControlAccessible> Object;
};

TEST_F(ZelDBGridAccessible, ControlCellsAreCheckBoxesAndPushButtonsAndTheRestTheirText)
{
    ASSERT_EQ(Object->Table()->ColumnCount(), 5);
    EXPECT_EQ(Object->Table()->RowCount(), 3);
    const struct Case {
        const char* Name;
        int Column;
        TAccessibleRole Role;
        String CellName;
        std::vector<String> Actions;
    } cases[] = {
        // Without dgMultiSelect a record's box cannot be toggled, so it offers no toggle.
        {"indicator", 0, TAccessibleRole::CheckBox, u"Lee", {}},
        {"string as boxes", 1, TAccessibleRole::CheckBox, u"Flag, Lee", {u"toggle"}},
        {"text", 2, TAccessibleRole::TableCell, u"Lee", {}},
        {"buttons", 3, TAccessibleRole::PushButton, u"Open, Lee", {u"click"}},
        {"Boolean as boxes", 4, TAccessibleRole::CheckBox, u"Ok, Lee", {u"toggle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAccessiblePtr cell = Cell(1, c.Column);
        EXPECT_EQ(cell->Role(), c.Role);
        EXPECT_EQ(cell->Name(), c.CellName);
        std::vector<String> actions;
        for (int i = 0; i < cell->ActionCount(); ++i)
            actions.push_back(cell->ActionName(i));
        EXPECT_EQ(actions, c.Actions);
        EXPECT_EQ(cell->TableCell()->Column(), c.Column);
        // MultiSelectCheckbox is False: the header shows no box, only titles.
        EXPECT_EQ(Object->Table()->ColumnHeader(c.Column)->Role(), TAccessibleRole::ColumnHeader);
    }
    EXPECT_EQ(Object->ChildAt(2)->Name(), u"Lee"); // the row is named by its text column
    EXPECT_EQ(Object->Table()->ColumnName(3), u"Open");
    // A mask reshapes the text readers get as it reshapes the drawn text.
    static_cast<TZelColumn*>(Grid->Columns()->Items(1))->SetDisplayMask(u"<*>");
    EXPECT_EQ(Cell(1, 2)->Name(), u"<Lee>");
}

TEST_F(ZelDBGridAccessible, BoxStatesFollowTheMappedValueAsTheGridDrawsIt)
{
    const struct Case {
        const char* Name;
        TVariant Flag;
        bool Checked, Indeterminate;
    } cases[] = {
        {"checked text", TVariant(String(u"1")), true, false},
        {"unchecked text", TVariant(String(u"0")), false, false},
        {"text in neither list", TVariant(String(u"2")), false, true},
        {"null", TVariant(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetFlag(2, c.Flag);
        Data->First(); // not the current record: the stored value counts
        EXPECT_EQ(Has(2, 1, TAccessibleState::Checked), c.Checked);
        EXPECT_EQ(Has(2, 1, TAccessibleState::Indeterminate), c.Indeterminate);
        EXPECT_TRUE(Has(2, 1, TAccessibleState::Checkable));
    }
    EXPECT_TRUE(Has(2, 4, TAccessibleState::Checked)); // a Boolean maps by its value
}

// The action does what a click does: the record becomes current, the mapped text is written
// and posted, the record stays in edit mode; readers hear of the focus moving onto the box
// (the cursor is the focus) and of the box that changed only.
TEST_F(ZelDBGridAccessible, ToggleWritesPostsAndTellsOfTheBoxLikeAClick)
{
    SetFlag(2, TVariant(String(u"2")));
    Data->First();
    Desktop.PumpUntilIdle();
    const struct Case {
        const char* Name;
        long long Row;
        String Written;
        Lines Notices;
    } cases[] = {
        {"checked to unchecked, another row", 1, u"0",
         {"cell 0,1 state-changed:focused 0", "cell 1,1 state-changed:focused 1", "control active-descendant-changed cell 1,1",
          "cell 1,1 state-changed:checked 0"}},
        {"unchecked to checked, the current row", 1, u"1", {"cell 1,1 state-changed:checked 1"}},
        {"grayed to checked", 2, u"1",
         {"cell 1,1 state-changed:focused 0", "cell 2,1 state-changed:focused 1", "control active-descendant-changed cell 2,1",
          "cell 2,1 state-changed:checked 1", "cell 2,1 state-changed:indeterminate 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(After([&] { EXPECT_TRUE(Cell(c.Row, 1)->DoAction(0)); }), c.Notices);
        EXPECT_EQ(Data->RecNo(), c.Row + 1);
        EXPECT_EQ(Grid->SelectedIndex(), 0);
        EXPECT_EQ(Data->State(), dsEdit);
        EXPECT_EQ(FlagOf(c.Row), c.Written);
    }
    // The mouse's click on a box is heard the same way.
    Data->Cancel();
    Data->First();
    Desktop.PumpUntilIdle();
    const TRect cell = Grid->CellRect(1, 2);
    const TRect box = Grid->GetCheckBoxRect(cell);
    Desktop.AdvanceClock(600);
    EXPECT_EQ(After([&] { Desktop.Click(*Grid, {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2}); }),
              (Lines{"cell 0,1 state-changed:focused 0", "cell 1,1 state-changed:focused 1",
                     "control active-descendant-changed cell 1,1", "cell 1,1 state-changed:checked 0"}));
}

TEST_F(ZelDBGridAccessible, ABoxWhoseClickWouldWriteNothingRefusesItsAction)
{
    const struct Case {
        const char* Name;
        std::function<void()> Make, Undo;
    } cases[] = {
        {"grid read-only", [this] { Grid->SetReadOnly(true); }, [this] { Grid->SetReadOnly(false); }},
        {"column read-only", [this] { static_cast<TZelColumn*>(Grid->Columns()->Items(0))->SetReadOnly(true); },
         [this] { static_cast<TZelColumn*>(Grid->Columns()->Items(0))->SetReadOnly(false); }},
        {"field read-only", [this] { Data->FieldByName(u"Flag")->SetReadOnly(true); },
         [this] { Data->FieldByName(u"Flag")->SetReadOnly(false); }},
        {"grid disabled", [this] { Grid->SetEnabled(false); }, [this] { Grid->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make();
        EXPECT_EQ(After([&] { EXPECT_FALSE(Cell(1, 1)->DoAction(0)); }), Lines{});
        EXPECT_EQ(FlagOf(1), u"1");
        EXPECT_EQ(Data->RecNo(), 1);
        c.Undo();
    }
}

// What a reader's action does to a control cell, its keys do: Space ticks or unticks the box,
// Space and Return press the button; a modified key is the grid's as before, and so is Space
// on a button cell while it ticks records.
TEST_F(ZelDBGridAccessible, SpaceTogglesABoxCellAndSpaceOrReturnPressesAButtonCell)
{
    std::vector<String> clicked;
    Grid->OnButtonClick = [&](TObject*) { clicked.push_back(CurrentName()); };
    Grid->SetFocus();
    Data->SetRecNo(2);
    Grid->SetSelectedIndex(0);
    Desktop.PumpUntilIdle();
    Desktop.PressKey(VK_SPACE);
    EXPECT_EQ(FlagOf(1), u"0");
    Desktop.PressKey(VK_SPACE, {ssCtrl});
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(FlagOf(1), u"0");
    Desktop.PressKey(VK_SPACE);
    EXPECT_EQ(FlagOf(1), u"1");

    Grid->SetSelectedIndex(2);
    Desktop.PumpUntilIdle();
    Desktop.PressKey(VK_SPACE);
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(clicked, (std::vector<String>{u"Lee", u"Lee"}));
    EXPECT_EQ(Data->RecNo(), 2);

    // Selecting several records, Space on a button cell ticks the record; Return still presses,
    // and Space on a box cell is the box's.
    Grid->SetOptions(Grid->Options() + dgMultiSelect);
    Desktop.PressKey(VK_SPACE);
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(clicked, (std::vector<String>{u"Lee", u"Lee", u"Lee"}));
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
    Grid->SetSelectedIndex(0);
    Desktop.PumpUntilIdle();
    Desktop.PressKey(VK_SPACE);
    EXPECT_EQ(FlagOf(1), u"0");
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
}

TEST_F(ZelDBGridAccessible, AButtonCellsActionFiresOnButtonClickForItsRecord)
{
    std::vector<String> clicked;
    Grid->OnButtonClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Grid);
        clicked.push_back(Grid->SelectedColumn()->Title()->Caption() + u":" + CurrentName());
    };
    EXPECT_TRUE(Cell(2, 3)->DoAction(0));
    EXPECT_EQ(clicked, (std::vector<String>{u"Open:Park"}));
    EXPECT_TRUE(Grid->PushButton()->Visible());
    EXPECT_EQ(Grid->PushButton()->Caption(), u"Park");
    EXPECT_FALSE(Cell(2, 3)->DoAction(1));
    Grid->SetEnabled(false);
    EXPECT_FALSE(Cell(1, 3)->DoAction(0));
    EXPECT_EQ(clicked.size(), 1u);

    // A renamed record's button is renamed for readers.
    Grid->SetEnabled(true);
    EXPECT_EQ(After([&] {
                  Data->Edit();
                  Data->FieldByName(u"Name")->SetAsString(u"Choi");
                  Data->Post();
              }),
              (Lines{"cell 2,3 name-changed"}));
    EXPECT_EQ(Cell(2, 3)->Name(), u"Open, Choi");
}

} // namespace
