// Editing through the in-place editor: posting with Enter, cancelling with Escape, a post the
// data set refuses, and inserting.

#include "DBGridTestFixture.h"

class DBGridEditTest : public DBGridTest {
protected:
    DBGridEditTest()
    {
        Grid->SetCol(2);   // LastName
        Desktop.PumpUntilIdle();
    }
    String LastName() const { return Data->FieldByName(u"LastName")->AsString(); }
};

TEST_F(DBGridEditTest, EnterPostsWhatWasTyped)
{
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(Grid->EditorMode());
    Desktop.PressKey('A', {ssCtrl});
    Desktop.Type(u"Zed");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(LastName(), u"Zed");
    EXPECT_EQ(Data->RecNo(), 1);
}

TEST_F(DBGridEditTest, TypingOpensTheEditorAndEscapeCancels)
{
    const String before = LastName();
    Desktop.Type(u"Q");
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Data->State(), dsEdit);
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(LastName(), before);
}

TEST_F(DBGridEditTest, AFailedPostKeepsTheRecordInEditAndReportsTheError)
{
    Data->BeforePost = [](TDataSet*) { throw EDatabaseError(u"Salary review pending"); };
    Desktop.PressKey(VK_F2);
    Desktop.PressKey('A', {ssCtrl});
    Desktop.Type(u"Zed");
    Desktop.PressKey(VK_RETURN);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], u"Salary review pending");
    EXPECT_EQ(Data->State(), dsEdit);
    EXPECT_EQ(LastName(), u"Zed");
    EXPECT_EQ(Data->RecNo(), 1);
    Data->BeforePost = nullptr;
    Data->Cancel();
}

TEST_F(DBGridEditTest, InsertAddsARecordThatLeavingUnchangedCancels)
{
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_INSERT);
    EXPECT_EQ(Data->State(), dsInsert);
    Desktop.PressKey(VK_UP);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Data->RecordCount(), 42);
}

TEST_F(DBGridEditTest, ReadOnlyColumnsAndGridsRefuseChanges)
{
    Grid->Columns()->Items(1)->SetReadOnly(true);
    Desktop.Type(u"Q");
    EXPECT_EQ(Data->State(), dsBrowse);
    Grid->Columns()->Items(1)->SetReadOnly(false);
    Grid->SetReadOnly(true);
    Desktop.Type(u"Q");
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_FALSE(Grid->EditorMode());
}
