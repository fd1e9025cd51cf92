#include "ZelDBGridFixture.h"

#include "TInplaceEdit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zelDBGrid;

using ZelDBGridEdit = ZelDBGridOnDesktop;

// F2 on the Name column opens the text editor only where the column and the handler allow it.
TEST_F(ZelDBGridEdit, TheTextEditorShowsOnlyOverEditablePlainColumns)
{
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        bool Shown;
    };
    int asked = 0;
    const Case cases[] = {
        {"plain column", [] {}, true},
        {"not editable", [this] { Column(2)->SetEditable(false); }, false},
        {"check-box column", [this] { Column(2)->SetControlStyle(csCheckBox); }, false},
        {"button column", [this] { Column(2)->SetControlStyle(csButton); }, false},
        {"handler vetoes", [&] { Grid->OnCanEditCell = [&](TObject*, TZelColumn* C, bool& Can) { ++asked; EXPECT_EQ(C, Column(2)); Can = false; }; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        Grid->SetCol(3);
        Desktop.PressKey(VK_F2);
        const bool shown = Grid->InplaceEditor() && Grid->InplaceEditor()->Visible();
        EXPECT_EQ(shown, c.Shown);
        Desktop.PressKey(VK_ESCAPE);
        Grid->SetCol(1);
        Column(2)->SetEditable(true);
        Column(2)->SetControlStyle(csNone);
    }
    EXPECT_EQ(asked, 1);
}

} // namespace
