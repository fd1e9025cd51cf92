#include "ZelDBGridFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelDBGrid;

class ZelDBGridOverlay : public ZelDBGridOnDesktop {
protected:
    ZelDBGridOverlay()
    {
        // Column 1 keeps its plain text style, which gives the tests a neighbour without an
        // overlay to move to.
        Column(0)->SetControlStyle(csCheckBox);
        Column(2)->SetControlStyle(csButton);
    }
    // The Flag texts of the three records, in record order.
    std::string Flags()
    {
        // The walk moves the cursor, so the bookmark brings the caller back to its record. Moving
        // also ends edit mode and posts a changed value, so a test asking whether a click had
        // posted must call Cancel before this.
        const TBookmark current = Data->GetBookmark();
        std::string r;
        for (Data->First(); !Data->EOF(); Data->Next())
            r += StringToUTF8(Data->FieldByName(u"Flag")->AsString()) + ",";
        Data->GotoBookmark(current);
        return r;
    }
    // Skips the indicator column and the title row: data column 0 of data row 1 is grid cell (1,
    // 2).
    TRect Cell(int DataCol, int DataRow) const { return Grid->CellRect(DataCol + 1, DataRow + 1); }
    TPoint BoxCentre(int DataRow) const { return CentreOf(Grid->GetCheckBoxRect(Cell(0, DataRow))); }
    static TPoint CentreOf(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
    String CurrentName() const { return Data->FieldByName(u"Name")->AsString(); }
};

TEST_F(ZelDBGridOverlay, OwnedControlsAreTheGridsAloneAndStartHidden)
{
    // The overlays are children of the grid but have no owner, so they join no component list. One
    // owned by the form would raise the form's count above three.
    for (TControl* overlay : std::initializer_list<TControl*>{Grid->CheckBox(), Grid->PushButton()}) {
        EXPECT_EQ(overlay->Owner(), nullptr);
        EXPECT_EQ(overlay->Parent(), Grid);
    }
    EXPECT_FALSE(Grid->CheckBox()->Visible());
    EXPECT_FALSE(Grid->PushButton()->Visible());
    EXPECT_EQ(Grid->CheckBox()->Grid(), Grid);
    EXPECT_EQ(Grid->DateDropDownWindow()->Owner(), nullptr);
    EXPECT_FALSE(Grid->DateDropDownWindow()->Visible());
    EXPECT_EQ(Form->ComponentCount(), 3); // the data set, the source and the grid
}

// One click on a check-box cell of another row: that row becomes current and its value flips.
TEST_F(ZelDBGridOverlay, ClicksOnCheckBoxCells)
{
    struct Case {
        const char* Name;
        std::function<TPoint()> Press, Release;
        const char* Flags;
    };
    // The value flips only when press and release both hit the same box, giving "1,0,1,". A
    // rectangle's Right lies just outside it, which makes it the nearest point that must not
    // count. The press alone already makes Lee current, whatever the release does.
    const Case cases[] = {
        {"press and release on the box", [this] { return BoxCentre(1); }, [this] { return BoxCentre(1); }, "1,0,1,"},
        {"release on another row's box", [this] { return BoxCentre(1); }, [this] { return BoxCentre(2); }, "1,1,1,"},
        {"release just outside the box", [this] { return BoxCentre(1); },
         [this] { return TPoint{Grid->GetCheckBoxRect(Cell(0, 1)).Right, BoxCentre(1).Y}; }, "1,1,1,"},
        {"press beside the box", [this] { return TPoint{Cell(0, 1).Left + 2, BoxCentre(1).Y}; },
         [this] { return TPoint{Cell(0, 1).Left + 2, BoxCentre(1).Y}; }, "1,1,1,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Going back to Kim puts the overlay away from Lee's row, so each press lands on a cell
        // that is not current yet.
        Data->Cancel();
        Data->First();
        Desktop.PumpUntilIdle();
        // Moving the clock on keeps this click apart in time from the one of the previous round.
        Desktop.AdvanceClock(600);
        Desktop.Press(*Grid, c.Press());
        Desktop.Release(*Grid, c.Release());
        EXPECT_EQ(CurrentName(), u"Lee");
        EXPECT_TRUE(Grid->CheckBox()->Visible());
        EXPECT_EQ(Flags(), c.Flags);
        // Put the value back for the next case.
        Data->Cancel();
        // Flags has returned to Lee, so this restores the record that was clicked. Where nothing
        // flipped, it writes the same "1" again.
        Data->Edit();
        Data->FieldByName(u"Flag")->SetAsString(u"1");
        Data->Post();
    }
}

// A press on the box released just outside it is over, whether the box is hidden in between
// (a visit to another column) or not: a later press beside the box released on it toggles
// nothing. And a press the box loses while held (the keys move away and back) clicks nothing.
TEST_F(ZelDBGridOverlay, APressReleasedOutsideItsBoxIsOver)
{
    Grid->SetDefaultRowHeight(40); // room around the box inside its cell
    Desktop.PumpUntilIdle();
    const struct {
        const char* Name;
        bool VisitAnotherColumn;
    } cases[] = {{"box hidden in between", true}, {"box shown throughout", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, CentreOf(Cell(1, 1)));
        Desktop.AdvanceClock(600);
        const TRect box = Grid->GetCheckBoxRect(Cell(0, 1));
        Desktop.Press(*Grid, BoxCentre(1));
        Desktop.Release(*Grid, {box.Right, BoxCentre(1).Y});
        ASSERT_EQ(Flags(), "1,1,1,");
        if (c.VisitAnotherColumn) {
            Desktop.AdvanceClock(600);
            Desktop.Click(*Grid, CentreOf(Cell(1, 1)));
            ASSERT_FALSE(Grid->CheckBox()->Visible());
        }
        Desktop.AdvanceClock(600);
        Desktop.Press(*Grid, {box.Left - 4, box.Top - 4});
        EXPECT_TRUE(Grid->CheckBox()->Visible());
        Desktop.Release(*Grid, BoxCentre(1));
        EXPECT_EQ(Flags(), "1,1,1,");
        Data->Cancel();
    }

    // The grid takes this press (its box is hidden until the press makes the cell current)
    // and passes it on.
    SCOPED_TRACE("box hidden while the button is held");
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, CentreOf(Cell(1, 1)));
    Desktop.AdvanceClock(600);
    Desktop.Press(*Grid, BoxCentre(1));
    Desktop.PressKey(VK_RIGHT);
    ASSERT_FALSE(Grid->CheckBox()->Visible());
    Desktop.PressKey(VK_LEFT);
    ASSERT_TRUE(Grid->CheckBox()->Visible());
    Desktop.Release(*Grid, BoxCentre(1));
    EXPECT_EQ(Flags(), "1,1,1,");
}

// The record is in edit mode after the click, yet Cancel does not bring the old flag back: the
// value had been posted before editing began again.
TEST_F(ZelDBGridOverlay, CheckBoxClickPostsAndStaysInEditMode)
{
    Desktop.Click(*Grid, BoxCentre(2));
    EXPECT_EQ(Data->State(), dsEdit);
    EXPECT_EQ(CurrentName(), u"Park");
    EXPECT_EQ(Grid->CheckBox()->State(), cbUnchecked);
    Data->Cancel();
    EXPECT_EQ(Flags(), "1,1,0,");
    // The box is over the current cell now, so this click reaches it directly.
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, BoxCentre(2));
    Data->Cancel();
    EXPECT_EQ(Flags(), "1,1,1,");
}

// A click stores whole or not at all: a write or post the data set refuses leaves the record
// as it was, out of edit mode, the box showing the field, and the next click works.
TEST_F(ZelDBGridOverlay, ACheckBoxClickTheDataSetRefusesLeavesNothingHalfDone)
{
    std::vector<String> errors;
    Desktop.Host().CollectErrors(errors);
    const auto refuse = [](auto&&...) { throw EDatabaseError(u"refused"); };
    struct Case {
        const char* Name;
        std::function<void(bool)> Refuse;
    };
    const Case cases[] = {
        {"the edit", [&](bool On) { Data->BeforeEdit = On ? TDataSetNotifyEvent(refuse) : nullptr; }},
        {"the write", [&](bool On) { Data->FieldByName(u"Flag")->OnChange = On ? TFieldNotifyEvent(refuse) : nullptr; }},
        {"the post", [&](bool On) { Data->BeforePost = On ? TDataSetNotifyEvent(refuse) : nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Data->Cancel();
        Data->First();
        errors.clear();
        Desktop.PumpUntilIdle();
        c.Refuse(true);
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, BoxCentre(2));
        // Read before Flags(), whose walk over the records sets the box from the field again.
        EXPECT_EQ(Grid->CheckBox()->State(), cbChecked) << "the box shows what the field does not hold";
        EXPECT_EQ(errors, std::vector<String>{u"refused"});
        EXPECT_EQ(Data->State(), dsBrowse);
        EXPECT_FALSE(Data->Modified());
        EXPECT_EQ(Flags(), "1,1,1,");
        EXPECT_EQ(CurrentName(), u"Park");
        c.Refuse(false);
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, BoxCentre(2));
        Data->Cancel();
        EXPECT_EQ(Flags(), "1,1,0,");
        Data->Edit();
        Data->FieldByName(u"Flag")->SetAsString(u"1");
        Data->Post();
    }
}

// A refusal concerns the value only: the click still moves to Lee, but no edit begins and the
// flags stay "1,1,1,". Each round then clears all three read-only settings, whichever one it had
// set.
TEST_F(ZelDBGridOverlay, NothingIsWrittenWhereTheGridOrDataRefuse)
{
    struct Case {
        const char* Name;
        std::function<void()> Setup;
    };
    const Case cases[] = {
        {"read-only grid", [this] { Grid->SetReadOnly(true); }},
        {"read-only column", [this] { Column(0)->SetReadOnly(true); }},
        {"read-only field", [this] { Data->FieldByName(u"Flag")->SetReadOnly(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, BoxCentre(1));
        EXPECT_EQ(CurrentName(), u"Lee");
        EXPECT_EQ(Data->State(), dsBrowse);
        EXPECT_EQ(Flags(), "1,1,1,");
        Grid->SetReadOnly(false);
        Column(0)->SetReadOnly(false);
        Data->FieldByName(u"Flag")->SetReadOnly(false);
        Data->First();
    }
}

TEST_F(ZelDBGridOverlay, ButtonCellClickFiresOnButtonClick)
{
    std::vector<String> clicked;
    // The sender is the grid, not the overlay button. Row and column have already moved when the
    // handler runs, so it can read the clicked cell from them: "Name:Lee".
    Grid->OnButtonClick = [&](TObject* Sender) {
        EXPECT_EQ(Sender, Grid);
        clicked.push_back(Grid->SelectedColumn()->FieldName() + u":" + CurrentName());
    };
    Desktop.Click(*Grid, CentreOf(Cell(2, 1)));
    EXPECT_EQ(clicked, (std::vector<String>{u"Name:Lee"}));
    EXPECT_TRUE(Grid->PushButton()->Visible());
    EXPECT_EQ(Grid->PushButton()->BoundsRect(), Grid->GetButtonRect(Cell(2, 1)));
    EXPECT_EQ(Grid->PushButton()->Caption(), u"Lee");
    EXPECT_FALSE(Grid->CheckBox()->Visible());
}

TEST_F(ZelDBGridOverlay, LeavingAControlColumnHidesItsOverlay)
{
    Desktop.Click(*Grid, BoxCentre(1));
    ASSERT_TRUE(Grid->CheckBox()->Visible());
    // Ends the edit mode left by the click, so that the key press is only a move to the next
    // column.
    Data->Cancel();
    Desktop.PressKey(VK_RIGHT);
    EXPECT_EQ(Grid->SelectedColumn(), Column(1));
    EXPECT_FALSE(Grid->CheckBox()->Visible());
    EXPECT_FALSE(Grid->PushButton()->Visible());
}

TEST_F(ZelDBGridOverlay, NoOverlayWithoutRecords)
{
    Data->EmptyDataSet();
    Desktop.PumpUntilIdle();
    Desktop.Click(*Grid, CentreOf(Cell(0, 0)));
    EXPECT_FALSE(Grid->CheckBox()->Visible());
}

// A Boolean field is read by its value, and a click writes its value, not the lists' texts.
TEST_F(ZelDBGridOverlay, ABooleanColumnsBoxWritesTheValue)
{
    Column(1)->SetControlStyle(csCheckBox);
    Desktop.PumpUntilIdle();
    TField* ok = Data->FieldByName(u"Ok");
    // The field starts as true, so the first click writes false and the second true. The first
    // lands on a cell that is not current, the second on the overlay by then lying over it.
    for (bool expected : {false, true}) {
        SCOPED_TRACE(expected);
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, CentreOf(Grid->GetCheckBoxRect(Cell(1, 1))));
        EXPECT_EQ(CurrentName(), u"Lee");
        EXPECT_EQ(ok->AsBoolean(), expected);
        EXPECT_EQ(Data->State(), dsEdit);
    }
}

} // namespace
