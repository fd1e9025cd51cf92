// Editing through the in-place editor: posting with Enter, cancelling with Escape, a post the
// data set refuses, and inserting.

#include "DBGridTestFixture.h"

// Moves every test to grid column 2 before it runs, so keys sent through Desktop land in LastName
// of record 1. Grid columns count from 1 for data while Columns() counts from 0, so column 2 here
// is Columns()->Items(1) in the tests below.
class DBGridEditTest : public DBGridTest {
protected:
    DBGridEditTest()
    {
        Grid->SetCol(2);   // LastName
        Desktop.PumpUntilIdle();
    }
    // Reads the current record, so the answer changes when the record moves. During an edit it
    // gives the value already written to the field, even if that was never posted.
    String LastName() const { return Data->FieldByName(u"LastName")->AsString(); }
};

TEST_F(DBGridEditTest, EnterPostsWhatWasTyped)
{
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(Grid->EditorMode());
    // Ctrl+A selects the whole cell text, so Zed replaces the old name instead of being added to
    // it.
    Desktop.PressKey('A', {ssCtrl});
    Desktop.Type(u"Zed");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(LastName(), u"Zed");
    // Enter posts in place: the current record does not advance.
    EXPECT_EQ(Data->RecNo(), 1);
}

TEST_F(DBGridEditTest, EnterAndEscapeInTheEditorReachTheGridsKeyDown)
{
    // A derived grid acts on the keys that end an edit.
    for (WORD key : {WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
        // Read again on each pass, because the Return pass posts Q and so changes the value the
        // Escape pass has to come back to.
        const String before = LastName();
        Desktop.Type(u"Q");
        ASSERT_TRUE(Grid->EditorMode());
        // Emptied once the editor is open, so the comparison below sees just the key that ends the
        // edit and nothing recorded while Q was typed.
        Grid->KeysDown.clear();
        Desktop.PressKey(key);
        EXPECT_EQ(Grid->KeysDown, std::vector<WORD>{key});
        EXPECT_EQ(Data->State(), dsBrowse);
        // One check serves both keys: the value must equal the old one for Escape and differ from
        // it for Return. The streamed key tells which pass failed.
        EXPECT_EQ(LastName() == before, key == VK_ESCAPE) << key;
    }
}

TEST_F(DBGridEditTest, TypingOpensTheEditorAndEscapeCancels)
{
    const String before = LastName();
    Desktop.Type(u"Q");
    ASSERT_TRUE(Grid->EditorMode());
    // The first typed character already puts the data set into edit, so the single Escape below
    // has to end both the editor's change and the record's edit state.
    EXPECT_EQ(Data->State(), dsEdit);
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(LastName(), before);
}

TEST_F(DBGridEditTest, AFailedPostKeepsTheRecordInEditAndReportsTheError)
{
    // Throwing from BeforePost makes the post itself fail. The exception does not come out of
    // PressKey; its message is collected in Errors.
    Data->BeforePost = [](TDataSet*) { throw EDatabaseError(u"Salary review pending"); };
    Desktop.PressKey(VK_F2);
    Desktop.PressKey('A', {ssCtrl});
    Desktop.Type(u"Zed");
    Desktop.PressKey(VK_RETURN);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], u"Salary review pending");
    // The typed text reaches the field before the post is tried, so after the refusal the record
    // is still in edit and holds Zed, and the user's work is not lost.
    EXPECT_EQ(Data->State(), dsEdit);
    EXPECT_EQ(LastName(), u"Zed");
    EXPECT_EQ(Data->RecNo(), 1);
    // The hook goes first and the edit is cancelled after it, so the test ends with no pending
    // record and no hook that throws.
    Data->BeforePost = nullptr;
    Data->Cancel();
}

TEST_F(DBGridEditTest, InsertAddsARecordThatLeavingUnchangedCancels)
{
    // Starts the insert from record 2, so that Up has a record to move to.
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_INSERT);
    EXPECT_EQ(Data->State(), dsInsert);
    Desktop.PressKey(VK_UP);
    EXPECT_EQ(Data->State(), dsBrowse);
    // The sample data has 42 records; the same count afterwards shows that the untouched new
    // record was dropped, not posted empty.
    EXPECT_EQ(Data->RecordCount(), 42);
}

// The insert the editor opened is cancelled as the editor loses the focus; that must not show
// the editor again, left holding the focus over a grid that no longer edits.
TEST_F(DBGridEditTest, EscapeOnATypedInsertClosesTheEditor)
{
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgCancelOnExit});
    Desktop.PressKey(VK_INSERT);
    Desktop.Type(u"Q");
    ASSERT_TRUE(Grid->EditorMode());
    ASSERT_EQ(Data->State(), dsInsert);
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Data->RecordCount(), 42);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_FALSE(Grid->InplaceEditor()->Visible());
    EXPECT_EQ(GetFocus(), Grid->Handle());
}

TEST_F(DBGridEditTest, ReadOnlyColumnsAndGridsRefuseChanges)
{
    Grid->Columns()->Items(1)->SetReadOnly(true);
    Desktop.Type(u"Q");
    EXPECT_EQ(Data->State(), dsBrowse);
    // Clears the column's own flag so that the second half depends on the grid's flag alone.
    Grid->Columns()->Items(1)->SetReadOnly(false);
    Grid->SetReadOnly(true);
    Desktop.Type(u"Q");
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_FALSE(Grid->EditorMode());
}

TEST_F(DBGridEditTest, TheEllipsisOpensThePopupEditorUnlessTheEventIsAssigned)
{
    Grid->Columns()->Items(1)->SetButtonStyle(cbsEllipsis);
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(Grid->EditorMode());
    // The style and list members belong to TInplaceEditList; the cast gives null if the grid made
    // another kind of editor, which the next line catches.
    auto* editor = dynamic_cast<TInplaceEditList*>(Grid->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), esEllipsis);
    EXPECT_TRUE(editor->Focused());
    // Ctrl+Enter is the keyboard way to press the ellipsis button. Sent again while the popup is
    // open, it accepts the text and closes the popup.
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    TDBGridPopupEdit* popup = Grid->PopupEditor();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Text(), LastName());
    popup->SelectAll();
    Desktop.Type(u"Long name");
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(LastName(), u"Long name");
    // Accepting the popup writes the field but does not post, so the record stays in edit.
    EXPECT_EQ(Data->State(), dsEdit);

    // Escape leaves the field alone; with the event assigned the event is all that happens.
    Desktop.PressKey(VK_F2);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    Desktop.Type(u"x");
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(LastName(), u"Long name");
    int clicks = 0;
    // With a handler assigned, the button calls it and the popup stays closed. The popup pointer
    // taken earlier is still used to check that.
    Grid->OnEditButtonClick = [&](TObject*) { ++clicks; };
    Desktop.PressKey(VK_F2);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(DBGridEditTest, ATextTheFieldRefusesKeepsThePopupEditorOpen)
{
    // The report's box takes the focus while it is up and gives it back when it closes.
    TTestWindow box(Bounds(700, 500, 200, 100), false);
    // Replaces the host's exception handler for this test but still fills Errors, so the counts
    // below keep working. It also moves the focus away in the middle of a refusal, which the popup
    // must not take for the user leaving it.
    Desktop.Host().OnException = [&](std::exception_ptr Error) {
        try {
            // An exception_ptr can only be looked into by throwing it again and catching the type.
            std::rethrow_exception(Error);
        } catch (const Exception& E) {
            Errors.push_back(E.Message());
        }
        // Must be read before the box is shown, because showing and focusing it changes the active
        // window.
        const HWND previous = GetActiveWindow();
        box.Show();
        box.SetFocus();
        box.Hide();
        SetActiveWindow(previous);
    };
    Grid->Columns()->Items(1)->SetButtonStyle(cbsEllipsis);
    const String before = LastName();
    // With a size of 0 the text below would be a single character and would not test the field's
    // limit.
    ASSERT_GT(Data->FieldByName(u"LastName")->Size(), 0);
    // Exactly one character too many, so a single Backspace later makes the text fit.
    const String tooLong(static_cast<size_t>(Data->FieldByName(u"LastName")->Size()) + 1, u'x');
    Desktop.PressKey(VK_F2);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    TDBGridPopupEdit* popup = Grid->PopupEditor();
    ASSERT_TRUE(popup && popup->IsOpen());
    popup->SelectAll();
    Desktop.Type(tooLong);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(popup->Focused());
    // The refused text stays in the popup for correction, while the field below keeps its old
    // value.
    EXPECT_EQ(popup->Text(), tooLong);
    EXPECT_EQ(LastName(), before);

    // Corrected, the text goes in; after another refusal Escape closes it unwritten, and
    // leaving it closes it again as before.
    Desktop.PressKey(VK_BACK);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    EXPECT_FALSE(popup->IsOpen());
    // Every character is the same, so dropping the first gives the same string as the Backspace
    // that dropped the last.
    EXPECT_EQ(LastName(), tooLong.substr(1));
    Desktop.PressKey(VK_F2);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    // The field is already filled to its size, so two more characters are refused again.
    Desktop.Type(u"yy");
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    EXPECT_EQ(Errors.size(), 2u);
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(LastName(), tooLong.substr(1));
    Desktop.PressKey(VK_F2);
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    Desktop.Type(u"yy");
    Desktop.PressKey(VK_RETURN, {ssCtrl});
    ASSERT_TRUE(popup->IsOpen());
    Grid->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_FALSE(popup->IsOpen());
    // Each of the three refused Ctrl+Enter presses reported once. A count still at 3 shows that
    // leaving closed the popup without a fourth report.
    EXPECT_EQ(Errors.size(), 3u);
}

TEST_F(DBGridEditTest, APickListOffersTheColumnsItems)
{
    TColumn* column = Grid->Columns()->Items(1);
    column->PickList()->Add(u"Adams");
    column->PickList()->Add(u"Baker");
    Desktop.PressKey(VK_F2);
    auto* editor = dynamic_cast<TInplaceEditList*>(Grid->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditStyle(), esPickList);
    // These entries come from the column's own strings and not from a lookup data set, so the
    // lookup list is not wanted.
    EXPECT_FALSE(Grid->LookupListWanted());
    Desktop.PressKey(VK_DOWN, {ssAlt});
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->PickList()->Items()->Count(), 2);
    // From the freshly opened list, one Down lands on the first entry, Adams.
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_RETURN);
    EXPECT_FALSE(editor->ListVisible());
    // The first Enter only took the entry and closed the list; this second one posts the record.
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(LastName(), u"Adams");
}

TEST_F(DBGridEditTest, TypedTextReplacesTheCellAndEnterPostsIt)
{
    Desktop.Type(u"Qu");
    ASSERT_TRUE(Grid->EditorMode());
    // The first character opens the editor and replaces the cell's text, and the second is added
    // to it. If the text were selected again after opening, only u would be left.
    EXPECT_EQ(Grid->InplaceEditor()->Text(), u"Qu");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(LastName(), u"Qu");
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_FALSE(Grid->EditorMode());
}

TEST_F(DBGridEditTest, ANewRecordTakesTypedValuesAndPosts)
{
    Desktop.PressKey(VK_END, {ssCtrl});
    Desktop.PressKey(VK_INSERT);
    ASSERT_EQ(Data->State(), dsInsert);
    // Goes back to the first data column, so that Tab moves on to LastName for the next value.
    Grid->SetCol(1);   // EmpNo
    Desktop.Type(u"999");
    Desktop.PressKey(VK_TAB);
    EXPECT_EQ(Data->State(), dsInsert) << "moving into the editor and across cells keeps the new record";
    Desktop.Type(u"Newman");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Data->RecordCount(), 43);
    // Both readers look at the current record, so these lines also show that the new record stays
    // current after the post.
    EXPECT_EQ(EmpNo(), 999);
    EXPECT_EQ(LastName(), u"Newman");
}
