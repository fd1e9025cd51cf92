#include "ZelDBGridFixture.h"

#include "TInplaceEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace zelDBGrid;

using ZelDBGridEdit = ZelDBGridOnDesktop;

// F2 on the Name column opens the text editor only where the column and the handler allow it;
// the handler is asked only when everything else allows editing.
TEST_F(ZelDBGridEdit, TheTextEditorShowsOnlyOverEditablePlainColumns)
{
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        bool Veto;
        bool Shown;
        int Asked;
    };
    const Case cases[] = {
        {"plain column", [] {}, false, true, 1},
        {"not editable", [this] { Column(2)->SetEditable(false); }, false, false, 0},
        {"check-box column", [this] { Column(2)->SetControlStyle(csCheckBox); }, false, false, 0},
        {"button column", [this] { Column(2)->SetControlStyle(csButton); }, false, false, 0},
        {"handler vetoes", [] {}, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TZelColumn*> asked;
        Grid->OnCanEditCell = [&](TObject* Sender, TZelColumn* C, bool& Can) {
            EXPECT_EQ(Sender, Grid);
            EXPECT_TRUE(Can);
            asked.push_back(C);
            Can = !c.Veto;
        };
        c.Setup();
        Grid->SetCol(3);
        Desktop.PressKey(VK_F2);
        const bool shown = Grid->InplaceEditor() && Grid->InplaceEditor()->Visible();
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(asked, std::vector<TZelColumn*>(static_cast<size_t>(c.Asked), Column(2)));
        // Typing and Enter change the field only where the editor may show.
        Grid->OnCanEditCell = [&](TObject*, TZelColumn*, bool& Can) { Can = !c.Veto; };
        Desktop.Type(u"Q");
        Desktop.PressKey(VK_RETURN);
        EXPECT_EQ(Data->FieldByName(u"Name")->AsString() == u"Q", c.Shown);
        Desktop.PressKey(VK_ESCAPE);
        Desktop.PressKey(VK_ESCAPE);
        Data->Edit();
        Data->FieldByName(u"Name")->SetAsString(u"Kim");
        Data->Post();
        Grid->SetCol(1);
        Column(2)->SetEditable(true);
        Column(2)->SetControlStyle(csNone);
    }
}

} // namespace
