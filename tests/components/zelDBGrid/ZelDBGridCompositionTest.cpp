// Korean typed into the extended grid through the input method: the first jamo opens the
// cell's editor, the syllable being composed shows in it, and the field gets the text only
// when the editor's text is written (Return, leaving the cell).

#include "ZelDBGridFixture.h"

#include "Imm.h"
#include "TInplaceEdit.h"

#include <gtest/gtest.h>

namespace {

using namespace zelDBGrid;

class ZelDBGridComposition : public ZelDBGridOnDesktop {
protected:
    static constexpr int NameCol = 3;   // the indicator, Flag, Ok, Name

    TField* Name() const { return Data->FieldByName(u"Name"); }
    TInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
    // Types 한 and composes 글 in the Name cell of the current record, as the 2-set keys
    // g k s r m f do.
    void TypeHangeul()
    {
        Grid->SetCol(NameCol);
        for (const char16_t* s : {u"ㅎ", u"하", u"한"})
            Desktop.Compose(s);
        Desktop.Type(u"한");
        for (const char16_t* s : {u"ㄱ", u"그", u"글"})
            Desktop.Compose(s);
    }
    static TPoint Center(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
};

TEST_F(ZelDBGridComposition, TheSyllableShowsInTheCellsEditorAndReturnStoresTheWord)
{
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "a multi-line column" : "a one-line column");
        ColumnOf(u"Name")->SetMultiLine(multiLine);
        Data->First();
        const String before = Name()->AsString();
        TypeHangeul();
        ASSERT_TRUE(Editor() && Editor()->Visible() && Editor()->Focused()) << "the first jamo opens the editor";
        EXPECT_EQ(Editor()->Text(), u"한");
        EXPECT_EQ(Editor()->CompositionText(), u"글");
        EXPECT_EQ(Name()->AsString(), before) << "nothing reaches the field while composing";
        Desktop.PressKey(VK_RETURN);
        EXPECT_EQ(Name()->AsString(), u"한글");
        EXPECT_EQ(Data->State(), dsBrowse);
    }
}

TEST_F(ZelDBGridComposition, EscapeDropsTheSyllableThenTheEdit)
{
    TypeHangeul();
    Desktop.PressKey(VK_ESCAPE);
    ASSERT_TRUE(Editor()->Visible());
    EXPECT_EQ(Editor()->Text(), u"한");
    EXPECT_EQ(Editor()->CompositionText(), u"");
    Desktop.PressKey(VK_ESCAPE);
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(Data->State(), dsBrowse);
    EXPECT_EQ(Name()->AsString(), u"Kim");
}

TEST_F(ZelDBGridComposition, ClickingAnotherRecordCommitsTheSyllableIntoTheCellItWasTypedIn)
{
    TypeHangeul();
    Desktop.Click(*Grid, Center(Grid->CellRect(NameCol, 3)));
    EXPECT_EQ(Data->RecNo(), 3);
    Data->First();
    EXPECT_EQ(Name()->AsString(), u"한글");
}

TEST_F(ZelDBGridComposition, AHangulColumnsEditorOpensTheInputMethodUntilItCloses)
{
    ColumnOf(u"Name")->SetImeMode(imHanguel);
    Desktop.Backend().SetInputMethod(false);
    Grid->SetCol(NameCol - 2);   // Flag
    Desktop.PressKey(VK_F2);
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(false)) << "another column's editor leaves it";
    Desktop.PressKey(VK_ESCAPE);
    Grid->SetCol(NameCol);
    Desktop.PressKey(VK_F2);
    ASSERT_TRUE(Editor()->Focused());
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(true));
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Editor()->Visible());
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(false)) << "back to Latin with the grid";
}

} // namespace
