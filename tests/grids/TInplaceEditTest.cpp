// The in-place editor and its list: opening, editing, Escape, the pick list and the ellipsis.

#include "GridTestGrid.h"
#include "MessagePump.h"
#include "TDrawTrace.h"

#include <functional>

namespace {

// Starts each test with an editable grid, "abc" in cell (1, 1) and "Beta" in (2, 1). The tests
// pick the kind of editor by column: 2 gives a pick list, 3 an ellipsis button.
class EditorTest : public GridTest {
protected:
    EditorTest()
    {
        Grid->SetOptions(Grid->Options() + goEditing);
        Grid->Cells[{1, 1}] = u"abc";
        Grid->Cells[{2, 1}] = u"Beta";
        Desktop.PumpUntilIdle();
    }
    TInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
    // Null when there is no editor yet or it is not a list editor, hence the ASSERT_TRUE before
    // the tests use it.
    TInplaceEditList* ListEditor() const { return dynamic_cast<TInplaceEditList*>(Grid->InplaceEditor()); }
    // Visible and EditorMode are both asked, since they can differ: an editor whose cell is
    // scrolled away is hidden while the grid stays in editor mode.
    bool EditorShown() const { return Editor() && Editor()->Visible() && Grid->EditorMode(); }
};

} // namespace

// A typed character opens the editor and replaces the old text, so "abc" becomes "x" and not
// "abcx". F2, in the tests below, keeps the text and adds to it.
TEST_F(EditorTest, TypingOpensTheEditorWithTheCharacterAndEnterCommits)
{
    Desktop.Type(u"x");
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), u"x");
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 1));
    EXPECT_TRUE(Editor()->Font()->SameLook(*Grid->Font()));
    EXPECT_TRUE(Editor()->Focused());
    Desktop.Type(u"yz");
    // Typing stays within the editor; the grid is handed the text once, on Enter, and not once for
    // each character.
    EXPECT_TRUE(Grid->SetEditCalls.empty());
    Desktop.PressKey(VK_RETURN);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cell(1, 1), u"xyz");
    EXPECT_EQ(Grid->SetEditCalls.size(), 1u);
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(EditorTest, EscapeClosesWithoutAChange)
{
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), u"abc");
    Desktop.Type(u"zz");
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cell(1, 1), u"abc");
    EXPECT_TRUE(Grid->SetEditCalls.empty());
}

TEST_F(EditorTest, EnterAndEscapeInTheEditorGoThroughTheGridsKeyDown)
{
    std::vector<WORD> seen;
    // The handler holds this by reference, so the test changes which key is taken between presses.
    // Setting Key to 0 is what marks a key as taken.
    WORD swallow = 0;
    Grid->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) {
        seen.push_back(Key);
        if (Key == swallow)
            Key = 0;
    };
    Desktop.PressKey(VK_F2);
    Desktop.Type(u"zz");
    // A handler that takes Enter keeps the edit going, nothing posted.
    swallow = VK_RETURN;
    Desktop.PressKey(VK_RETURN);
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(Grid->SetEditCalls.empty());
    swallow = 0;
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cell(1, 1), u"abc");
    // This Enter finds the editor closed and opens it; the q then replaces "abc", and the next
    // Enter commits.
    Desktop.PressKey(VK_RETURN);
    Desktop.Type(u"q");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Grid->Cell(1, 1), u"q");
    // Only pressed keys show up, each once: F2, the swallowed Enter, Escape, the Enter that opens
    // and the Enter that commits. The characters sent through Type add no entry.
    EXPECT_EQ(seen, (std::vector<WORD>{VK_F2, VK_RETURN, VK_ESCAPE, VK_RETURN, VK_RETURN}));
}

TEST_F(EditorTest, TheEditorIsCreatedOnceAndPreparedForEachCell)
{
    Desktop.PressKey(VK_RETURN);
    ASSERT_TRUE(EditorShown());
    TInplaceEdit* first = Editor();
    Desktop.PressKey(VK_ESCAPE);
    Grid->Cells[{1, 2}] = u"second";
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(EditorShown());
    // The same object serves the second cell, so a pointer to the editor stays good from cell to
    // cell, but its text and bounds belong to whichever cell was opened last.
    EXPECT_EQ(Editor(), first);
    EXPECT_EQ(Grid->CreateEditorCalls, 1);
    EXPECT_EQ(Editor()->Text(), u"second");
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 2));
    EXPECT_EQ(Editor()->Parent(), Grid);
}

// The typed text lives in the editor while its cell is resized, scrolled away and brought back;
// nothing may reload it from the cell, which still holds "abc".
TEST_F(EditorTest, TheEditorFollowsItsCellAndKeepsWhatWasTyped)
{
    Desktop.PressKey(VK_F2);
    Desktop.Type(u"zz");
    Grid->SetColWidths(1, 120);
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 1));
    // A hundred rows leave room to make row 5 the top one, which puts row 1 out of view above it.
    Grid->SetRowCount(100);
    Grid->SetTopRow(5);
    EXPECT_FALSE(Editor()->Visible()) << "its cell is scrolled out of view";
    EXPECT_TRUE(Grid->EditorMode());
    Grid->SetTopRow(1);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->BoundsRect(), Grid->CellRect(1, 1));
    EXPECT_EQ(Editor()->Text(), u"abczz");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Grid->Cell(1, 1), u"abczz");
}

// Leaving the cell with Down commits as Enter does: "new" is in (1, 1) by the time the row is 2,
// and the editor does not open again on the new cell.
TEST_F(EditorTest, NavigationKeysInTheEditorMoveTheCellAndKeepTheText)
{
    Desktop.Type(u"new");
    ASSERT_TRUE(EditorShown());
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Cell(1, 1), u"new");
    EXPECT_FALSE(EditorShown());
}

// A refusal arrives as an exception from the commit, which has to stop the move as well. The
// editor keeps "bad" and stays modified, so the next Enter tries again and is refused again;
// Escape is the way out and leaves "abc".
TEST_F(EditorTest, ATextTheGridRefusesStaysInTheEditorAndTheCellDoesNotMove)
{
    int errors = 0;
    // Collects the exceptions that reach the host, one for each refused commit, so the test can
    // count them.
    Desktop.Host().OnException = [&](std::exception_ptr) { ++errors; };
    Desktop.Type(u"bad");
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Grid->Row(), 1);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->Text(), u"bad");
    EXPECT_TRUE(Editor()->Modified());
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(EditorShown());
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cell(1, 1), u"abc");
}

TEST_F(EditorTest, ACellThatCannotBeEditedOpensNoEditor)
{
    Grid->SetOptions(Grid->Options() - goEditing);
    Desktop.Type(u"q");
    Desktop.PressKey(VK_F2);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(Grid->Cell(1, 1), u"abc");
}

TEST_F(EditorTest, ThePickListDropsUnderTheEditorAsItsOwnWindow)
{
    Grid->SetCol(2);
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(ListEditor());
    EXPECT_EQ(ListEditor()->EditStyle(), esPickList);
    Desktop.PressKey(VK_DOWN, {ssAlt});
    ASSERT_TRUE(ListEditor()->ListVisible());
    TPopupListbox* list = ListEditor()->PickList();
    EXPECT_EQ(ListEditor()->ActiveList(), list);
    // Being a top-level window, the list is not clipped to the grid. Its place is therefore
    // compared in screen coordinates, which GetWindowRect gives for both windows.
    EXPECT_TRUE(IsTopLevelWindow(list->Handle()));
    TRect editorRect;
    TRect listRect;
    GetWindowRect(Editor()->Handle(), &editorRect);
    GetWindowRect(list->Handle(), &listRect);
    EXPECT_EQ(listRect.Top, editorRect.Bottom);
    EXPECT_EQ(listRect.Left, editorRect.Left);
    EXPECT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(list->ItemIndex(), 1) << "the cell's text is highlighted";
}

namespace {
// One way of closing the list; Action selects the branch of the switch in the test below.
struct TListCase {
    const char* Name;
    int Action; // 0 Enter after Down, 1 click on the third item, 2 Escape, 3 click on the grid
    bool ExpectAccepted;
};
} // namespace

TEST_F(EditorTest, ThePickListClosesAcceptingOrNot)
{
    const TListCase cases[] = {
        {"Enter accepts", 0, true},
        {"a click on an item accepts it", 1, true},
        {"Escape refuses", 2, false},
        {"a click elsewhere refuses", 3, false},
    };
    for (const TListCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // An accepting case leaves "Gamma" behind, so each round puts "Beta" back before the
        // editor opens on it.
        Grid->Cells[{2, 1}] = u"Beta";
        Grid->SetCol(1);
        Grid->SetRow(1);
        Grid->SetCol(2);
        Desktop.PressKey(VK_F2);
        ASSERT_TRUE(EditorShown());
        Desktop.PressKey(VK_F4);
        ASSERT_TRUE(ListEditor()->ListVisible());
        TPopupListbox* list = ListEditor()->PickList();
        switch (c.Action) {
        case 0:
            Desktop.PressKey(VK_DOWN);
            Desktop.PressKey(VK_RETURN);
            break;
        case 1: {
            const int h = list->ItemHeight();
            // Aims at the middle of the third item: with a height of 16 that is y = 40, inside 32
            // to 47.
            Desktop.Click(*list, {5, 2 * h + h / 2});
            break;
        }
        case 2:
            // Down first moves the highlight from Beta to Gamma, so the refusal has a real change
            // to throw away. The click on the grid below is prepared in the same way.
            Desktop.PressKey(VK_DOWN);
            Desktop.PressKey(VK_ESCAPE);
            break;
        case 3:
            Desktop.PressKey(VK_DOWN);
            Desktop.Click(*Grid, At(4, 3));
            break;
        }
        EXPECT_FALSE(ListEditor()->ListVisible());
        EXPECT_FALSE(list->Visible() && IsWindowVisible(list->Handle()));
        if (c.ExpectAccepted)
            EXPECT_EQ(Grid->Cell(2, 1), u"Gamma");
        else
            EXPECT_EQ(Grid->Cell(2, 1), u"Beta");
        // Closes whatever editor the case left open, so that F2 in the next round opens a new
        // edit.
        Grid->HideEditor();
        Desktop.PumpUntilIdle();
    }
}

TEST_F(EditorTest, TheEllipsisButtonRaisesTheEditButtonAction)
{
    Grid->SetCol(3);
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(ListEditor());
    EXPECT_EQ(ListEditor()->EditStyle(), esEllipsis);
    const TRect button = ListEditor()->ButtonRect();
    ASSERT_FALSE(button.IsEmpty());
    EXPECT_EQ(button.Right, Editor()->ClientWidth());
    // The middle of the button rectangle, which is in the editor's client coordinates and ends at
    // its right edge.
    Desktop.Click(*Editor(), {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
    EXPECT_EQ(Grid->EditButtonClicks, 1);
    EXPECT_FALSE(ListEditor()->ListVisible());
    // A press on the text part does not click.
    Desktop.Click(*Editor(), {3, 3});
    EXPECT_EQ(Grid->EditButtonClicks, 1);
}

// The steps run in order and share one mouse state, so none of them can be moved or left out
// alone. Clicks is a running total: it stays 0 through a release off the button and becomes 1 only
// at the last step.
TEST_F(EditorTest, TheEllipsisLooksPushedWhileHeldOverItAndClicksOnlyWhenReleasedThere)
{
    Grid->SetCol(3);
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(ListEditor());
    const TRect button = ListEditor()->ButtonRect();
    const TPoint on{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2};
    const TPoint off{3, 3};
    TDrawTrace trace;
    // Reads the look from what is painted: the trace is emptied, a repaint forced and pumped
    // through, and the last frame drawn in the button's rectangle examined. Without the clearing,
    // a frame from an earlier step could answer.
    const auto pushed = [&] {
        trace.Clear();
        Editor()->Invalidate();
        Desktop.PumpUntilIdle();
        return (trace.LastFrameControl(button).Flags & DFCS_PUSHED) != 0;
    };
    struct Step {
        const char* Name;
        std::function<void()> Act;
        bool Pushed;
        int Clicks;
    };
    const Step steps[] = {
        {"pressed on the button", [&] { Desktop.Press(*Editor(), on); }, true, 0},
        {"dragged off", [&] { Desktop.MoveTo(*Editor(), off); }, false, 0},
        {"released off", [&] { Desktop.Release(*Editor(), off); }, false, 0},
        {"pressed again", [&] { Desktop.Press(*Editor(), on); }, true, 0},
        {"off and back on", [&] { Desktop.MoveTo(*Editor(), off); Desktop.MoveTo(*Editor(), on); }, true, 0},
        {"released on", [&] { Desktop.Release(*Editor(), on); }, false, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Act();
        EXPECT_EQ(pushed(), s.Pushed);
        EXPECT_EQ(Grid->EditButtonClicks, s.Clicks);
    }
}

TEST_F(EditorTest, TheEditorsWindowIsAMultiLineEdit)
{
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(EditorShown());
    // The styles are read from the window itself. In a multi-line edit ES_AUTOHSCROLL makes long
    // text scroll sideways where it would otherwise wrap.
    const LONG style = GetWindowLong(Editor()->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
}
