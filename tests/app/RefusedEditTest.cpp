// Text a grid refuses as the user commits it: one error box says what was refused, and the
// typed text stays in the editor, unposted, when the box hands the focus back.

#include "DemoFixture.h"

#include "TDataSet.h"
#include "TField.h"
#include "TInplaceEdit.h"

#include <gtest/gtest.h>

namespace {

class RefusedEdit : public DemoOnDesktop {
protected:
    // Both grids of the form, each the only one shown while it is tried.
    struct TGridCase {
        const char* Name;
        TCustomDBGrid* (*Pick)(Unit1::TForm31&);
        const char16_t* Corrected;
    };

    // An "x" typed into the EmpNo cell of Shown (the other grid hidden), committed with Enter.
    void TypeXIntoEmpNo(TCustomDBGrid& Shown, TCustomDBGrid& Other)
    {
        Other.Hide();
        Shown.Show();
        Shown.SetOptions(Shown.Options() + dgEditing);
        Shown.SetSelectedField(Form->ClientDataSet1->FieldByName(u"EmpNo"));
        Shown.SetFocus();
        Desktop.PumpUntilIdle();
        Desktop.Type(u"x");
        Desktop.PressKey(VK_RETURN);
    }
};

TEST_F(RefusedEdit, OneBoxNamesTheTextAndTheEditorKeepsIt)
{
    const TGridCase grids[] = {
        {"DBGrid1", [](Unit1::TForm31& F) -> TCustomDBGrid* { return F.DBGrid1; }, u"777"},
        {"ZelDBGrid1", [](Unit1::TForm31& F) -> TCustomDBGrid* { return F.ZelDBGrid1; }, u"778"},
    };
    for (const TGridCase& g : grids) {
        SCOPED_TRACE(g.Name);
        TCustomDBGrid& shown = *g.Pick(*Form);
        TCustomDBGrid& other = &shown == Form->DBGrid1 ? static_cast<TCustomDBGrid&>(*Form->ZelDBGrid1) : *Form->DBGrid1;
        TDataSet& data = *Form->ClientDataSet1;
        data.First();
        const int empNo = data.FieldByName(u"EmpNo")->AsInteger();
        Messages.clear();
        testing::internal::CaptureStderr();
        TypeXIntoEmpNo(shown, other);
        const std::string errors = testing::internal::GetCapturedStderr();

        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(u"'x'"), String::npos) << StringToUTF8(Messages[0]);
        EXPECT_NE(Messages[0].find(u"EmpNo"), String::npos) << StringToUTF8(Messages[0]);
        EXPECT_EQ(errors, "");
        TInplaceEdit* editor = shown.InplaceEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible());
        EXPECT_TRUE(editor->Focused());
        EXPECT_EQ(editor->Text(), u"x");
        EXPECT_EQ(data.FieldByName(u"EmpNo")->AsInteger(), empNo);

        // Corrected, the same Enter writes it; nothing more is reported.
        Desktop.PressKey(VK_BACK);
        Desktop.Type(g.Corrected);
        Desktop.PressKey(VK_RETURN);
        EXPECT_EQ(Messages.size(), 1u) << StringToUTF8(Messages.back());
        EXPECT_EQ(data.FieldByName(u"EmpNo")->AsString(), g.Corrected);
    }
}

} // namespace
