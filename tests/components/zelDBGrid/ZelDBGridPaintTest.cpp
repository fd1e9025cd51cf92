/*
 * The grid is painted in the classic look and judged by its recorded drawing calls and, where
 * those do not tell enough, by the pixels on the desktop. A test sets columns, data or handlers,
 * calls Repaint, and looks up the last fill, text or frame control recorded for a cell's
 * rectangle. Repaint has to come after the changes, as it empties the trace and leaves only the
 * new paint in it. A second fixture builds on the first and counts inked pixels to see how long
 * text is cut or wrapped.
 */
#include "ZelDBGridFixture.h"

#include "Gdi.h"
#include "TStyleManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace {

using namespace zelDBGrid;

class ZelDBGridPaint : public ZelDBGridOnDesktop {
protected:
    ZelDBGridPaint()
    {
        // The classic look draws check boxes and buttons as frame controls, whose flags show.
        TStyleManager::SetVisualStylesEnabled(false);
        Repaint();
    }
    // The visual styles switch is static and outlives the test, so it is turned on again for the
    // tests that follow.
    ~ZelDBGridPaint() override { TStyleManager::SetVisualStylesEnabled(true); }

    // Paints the grid now and keeps only what that paint drew.
    void Repaint()
    {
        // Paints still pending are let through first, so that clearing the trace drops them and
        // they cannot mix with the requested one.
        Desktop.PumpUntilIdle();
        Trace.Clear();
        Grid->Invalidate();
        Desktop.PumpUntilIdle();
    }
    // Shifts past the indicator column and the title row, so (0, 0) is the first field of the
    // first record.
    TRect Cell(int DataCol, int DataRow) const { return Grid->CellRect(DataCol + 1, DataRow + 1); }
    TColor FillOf(const TRect& R) const { return Trace.Last("FillRect", R).Color; }
    const TDrawCall& TextIn(const TRect& R) const { return Trace.Last("DrawTextW", R); }

    TDrawTrace Trace;
};

// The box is 13 pixels square, and an uneven remainder is rounded up: (64 - 13) / 2 = 25.5 gives a
// left edge of 26, and (40 - 13) / 2 = 13.5 a top of 14. A 13-pixel cell is filled exactly. The
// button keeps 3 pixels free on each side.
TEST(ZelDBGridGeometry, CheckBoxCentredAndButtonInset)
{
    TZelDBGrid grid(nullptr);
    EXPECT_EQ(grid.GetCheckBoxRect(Rect(0, 0, 64, 40)), Rect(26, 14, 39, 27));
    EXPECT_EQ(grid.GetCheckBoxRect(Rect(10, 10, 23, 23)), Rect(10, 10, 23, 23));
    EXPECT_EQ(grid.GetButtonRect(Rect(0, 0, 64, 40)), Rect(3, 3, 61, 37));
}

// The colours a text cell is filled and written with, by selection and colour handler.
TEST_F(ZelDBGridPaint, SelectionColoursAndTheColourEvent)
{
    struct Case {
        const char* Name;
        bool Selected;
        std::optional<TColor> HandlerFore, HandlerBack;
        TColor Fore, Back;
    };
    // The colours are settled in layers: the window colours, then the selection colours, then the
    // handler. A handler that sets only Back leaves Fore as it came in, as the third case shows
    // with clWindowText on clAqua.
    const Case cases[] = {
        {"plain cell", false, {}, {}, clWindowText, clWindow},
        {"selected cell", true, {}, {}, clRed, clYellow},
        {"handler sets the back colour only", false, {}, clAqua, clWindowText, clAqua},
        {"handler overrides the selection", true, clBlue, clLime, clBlue, clLime},
    };
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgMultiSelect});
    // The current cell (data column 0) is selected by the focus; columns 1 and 2 are not.
    Column(1)->SetControlStyle(csCheckBox);
    Grid->SetSelectedForeColor(clRed);
    Grid->SetSelectedBackColor(clYellow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Selection carries over between rounds, so it is emptied before a case decides whether to
        // select the row.
        Grid->SelectedRows()->Clear();
        if (c.Selected)
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        // Fore and Back arrive holding the colours chosen so far, and what the handler does not
        // assign stays in force.
        Grid->OnGetColumnColor = [&](TObject*, int, TColumn*, TGridDrawState, TColor& Fore, TColor& Back) {
            if (c.HandlerFore)
                Fore = *c.HandlerFore;
            if (c.HandlerBack)
                Back = *c.HandlerBack;
        };
        Repaint();
        EXPECT_EQ(FillOf(Cell(2, 0)), c.Back);
        EXPECT_EQ(TextIn(Cell(2, 0)).TextColor, c.Fore);
        // A pixel near the bottom right corner shows that the fill really reached the screen and
        // was not merely requested.
        EXPECT_EQ(Desktop.Pixel(*Grid, TPoint{Cell(2, 0).Right - 2, Cell(2, 0).Bottom - 2}), ColorToRGB(c.Back));
        // The second row is never selected, so only the handler can change it: clWindow in the
        // second case, clLime in the last.
        EXPECT_EQ(FillOf(Cell(2, 1)), c.HandlerBack.value_or(clWindow));
        // A check-box cell takes the same colours.
        EXPECT_EQ(FillOf(Cell(1, 0)), c.Back);
    }
}

// The colour event comes once for each of the nine cells, whatever their style. OnDrawColumnCell
// comes only for text column 2, once for each of the three rows.
TEST_F(ZelDBGridPaint, ColourEventForEveryDataCellButDrawColumnCellOnlyForText)
{
    Column(0)->SetControlStyle(csCheckBox);
    Column(1)->SetControlStyle(csButton);
    std::vector<std::tuple<int, TColumn*>> colour;
    std::vector<int> drawn;
    Grid->OnGetColumnColor = [&](TObject* Sender, int DataCol, TColumn* C, TGridDrawState, TColor&, TColor&) {
        EXPECT_EQ(Sender, Grid);
        colour.emplace_back(DataCol, C);
    };
    Grid->OnDrawColumnCell = [&](TObject*, const TRect&, int DataCol, TColumn*, TGridDrawState) { drawn.push_back(DataCol); };
    Repaint();
    EXPECT_EQ(colour.size(), 9u); // three columns of three records
    for (const auto& [dataCol, column] : colour)
        EXPECT_EQ(column, Column(dataCol));
    EXPECT_EQ(drawn, (std::vector<int>{2, 2, 2}));
}

TEST_F(ZelDBGridPaint, TextFlagsAndInset)
{
    struct Case {
        const char* Name;
        TAlignment Alignment;
        bool MultiLine;
        unsigned Flags;
    };
    // MultiLine is what adds the word-break flags. DT_NOPREFIX is expected throughout, as without
    // it an ampersand in the data would be drawn as an underline.
    const Case cases[] = {
        {"left", taLeftJustify, false, DT_LEFT | DT_NOPREFIX},
        {"right", taRightJustify, false, DT_RIGHT | DT_NOPREFIX},
        {"centre, wrapped", taCenter, true, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Column(2)->SetAlignment(c.Alignment);
        Column(2)->SetMultiLine(c.MultiLine);
        Repaint();
        const TDrawCall& text = TextIn(Cell(2, 0));
        EXPECT_EQ(text.Flags, c.Flags);
        // The text rectangle is the cell less 2 pixels on each side, whatever the alignment.
        TRect inset = Cell(2, 0);
        InflateRect(inset, -2, -2);
        EXPECT_EQ(text.Rect, inset);
        EXPECT_EQ(text.Text, u"Kim");
    }
}

TEST_F(ZelDBGridPaint, CheckBoxAndButtonCells)
{
    TZelColumn* flag = Column(0);
    flag->SetControlStyle(csCheckBox);
    Column(2)->SetControlStyle(csButton);
    // The three records are made to show three states: "2" is grayed, "0" is unchecked and the
    // untouched "1" is checked. The cursor starts on the first record, so Next reaches the second.
    Data->Edit();
    Data->FieldByName(u"Flag")->SetAsString(u"2");
    Data->Post();
    Data->Next();
    Data->Edit();
    Data->FieldByName(u"Flag")->SetAsString(u"0");
    Data->Post();
    Repaint();
    EXPECT_EQ(Trace.LastFrameControl(Cell(0, 0)).Rect, Grid->GetCheckBoxRect(Cell(0, 0)));
    // The grayed state is drawn as a checked box with the three-state flag added, so DFCS_CHECKED
    // alone does not tell it from a plain check.
    EXPECT_EQ(Trace.LastFrameControl(Cell(0, 0)).Flags, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE);
    EXPECT_EQ(Trace.LastFrameControl(Cell(0, 1)).Flags, DFCS_BUTTONCHECK);
    EXPECT_EQ(Trace.LastFrameControl(Cell(0, 2)).Flags, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(Trace.LastFrameControl(Cell(2, 1)).Rect, Grid->GetButtonRect(Cell(2, 1)));
    EXPECT_EQ(Trace.LastFrameControl(Cell(2, 1)).Flags, 0x6010u);
    EXPECT_EQ(TextIn(Cell(2, 1)).Text, u"Lee");
    EXPECT_EQ(TextIn(Cell(2, 1)).Flags, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(TextIn(Cell(2, 1)).TextColor, clBtnText);

    // Without a field: a grayed box (the default state) and a blank button.
    flag->SetFieldName(u"Missing");
    Column(2)->SetFieldName(u"Missing too");
    Repaint();
    EXPECT_EQ(Trace.LastFrameControl(Cell(0, 0)).Flags, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE);
    EXPECT_EQ(TextIn(Cell(2, 0)).Text, u"");
}

// Disabling adds the inactive flag and keeps the rest: the box still shows its check, while plain
// text turns to clGrayText.
TEST_F(ZelDBGridPaint, DisabledGridGreysBoxesButtonsAndText)
{
    Column(0)->SetControlStyle(csCheckBox);
    Column(1)->SetControlStyle(csButton);
    Grid->SetEnabled(false);
    Repaint();
    EXPECT_EQ(Trace.LastFrameControl(Cell(0, 0)).Flags, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    EXPECT_EQ(Trace.LastFrameControl(Cell(1, 0)).Flags, 0x6010u | DFCS_INACTIVE);
    EXPECT_EQ(TextIn(Cell(2, 0)).TextColor, clGrayText);
}

TEST_F(ZelDBGridPaint, MaskAndMemoViewShapeTheText)
{
    // Each # takes the next character of the text and other characters stand as they are. "Kim"
    // through "#&#" therefore gives "K&i", and the m finds no place.
    Column(2)->SetDisplayMask(u"#&#");
    Column(1)->SetViewMemo(true);
    Repaint();
    EXPECT_EQ(TextIn(Cell(2, 0)).Text, u"K&i");
    EXPECT_EQ(TextIn(Cell(1, 0)).Text, Data->FieldByName(u"Ok")->AsString());
}

} // namespace

namespace {

class ZelDBGridWrap : public ZelDBGridPaint {
protected:
    // Pixels in R that are not the cell's fill.
    int InkIn(const TRect& R)
    {
        // Pixels hold real colours, so the system colour clWindow is resolved first; compared as
        // it is, it would match none of them. The right and bottom edges of R are not counted.
        const TColor fill = ColorToRGB(clWindow);
        int ink = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                ink += Desktop.Pixel(*Grid, TPoint{x, y}) != fill ? 1 : 0;
        return ink;
    }
    void ShowName(const String& Text, bool MultiLine)
    {
        Data->Edit();
        Data->FieldByName(u"Name")->SetAsString(Text);
        Data->Post();
        // Returns to the first record, whose name is the one just changed and which the tests look
        // for in row 0.
        Data->First();
        Column(2)->SetMultiLine(MultiLine);
        Repaint();
    }
};

// A long text in the last column (60 pixels wide, 40-pixel rows): cut at the cell's edge on one
// line, wrapped at word boundaries onto the next line with MultiLine.
TEST_F(ZelDBGridWrap, LongTextIsCutOrWrappedInsideTheCell)
{
    // Rows of 40 pixels leave room for a second line, and a width of 60 is too narrow for the
    // sample texts on one line.
    Grid->SetDefaultRowHeight(40);
    Column(2)->SetWidth(60);
    struct Case {
        const char* Name;
        const char16_t* Text;
        bool MultiLine;
        bool SecondLine;
    };
    const Case cases[] = {
        {"one line, cut", u"Kim Lee Park Choi", false, false},
        {"wrapped", u"Kim Lee Park Choi", true, true},
        {"Hangul, wrapped", u"가나다 라마바 사아자", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowName(c.Text, c.MultiLine);
        const TRect cell = Cell(2, 0);
        // Splits the cell into halves of about one line each. The upper half must have ink in
        // every case, the lower one only when the text wrapped. Pixels are counted because the
        // recorded call gives the requested rectangle, not where the glyphs ended up.
        const int middle = (cell.Top + cell.Bottom) / 2;
        EXPECT_GT(InkIn(Rect(cell.Left, cell.Top, cell.Right, middle)), 0);
        EXPECT_EQ(InkIn(Rect(cell.Left, middle, cell.Right, cell.Bottom)) > 0, c.SecondLine);
        // Nothing is drawn past the cell's right edge (the grid's empty area lies there).
        EXPECT_EQ(InkIn(Rect(cell.Right + 1, cell.Top, cell.Right + 30, cell.Bottom)), 0);
    }
}

} // namespace
