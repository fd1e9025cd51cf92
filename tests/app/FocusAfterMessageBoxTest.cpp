// A message box closed, however it was opened or closed, hands the keyboard back to the control
// of the main form that had it: that control is focused and the next key acts on it.

#include "DemoFixture.h"
#include "TMessageForm.h"
#include "TabWalk.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

enum class TClose { Enter, Escape, ClickOK };

class FocusAfterMessageBox : public DemoOnDesktop {
protected:
    // Every box from now on is closed the way Close says.
    void CloseBoxesWith(TClose Close)
    {
        Application->OnModalIdle = [this, Close](TForm& Dialog) {
            auto* box = dynamic_cast<TMessageForm*>(&Dialog);
            ASSERT_NE(box, nullptr);
            Messages.push_back(box->Message());
            switch (Close) {
            case TClose::Enter: Desktop.Backend().PressKey(VK_RETURN); break;
            case TClose::Escape: Desktop.Backend().PressKey(VK_ESCAPE); break;
            case TClose::ClickOK: {
                const TButton& ok = *box->Button(mbOK);
                Desktop.Backend().Click(ok.ClientToScreen({ok.Width() / 2, ok.Height() / 2}));
                break;
            }
            }
        };
    }

    // Ticks the third record from the grid, so that the sum shows a box.
    void TickOneFromTheGrid()
    {
        Grid->SetFocus();
        Desktop.PressKey(VK_HOME, {ssCtrl});
        Desktop.PressKey(VK_DOWN);
        Desktop.PressKey(VK_DOWN);
        Desktop.PressKey(VK_SPACE);
        ASSERT_EQ(TickedEmpNos().size(), 1u);
    }
};

struct TOpenCase {
    const char* Name;
    std::function<void()> Open;
    const char16_t* Focused;    // the control that had the focus as the box opened
};

} // namespace

TEST_F(FocusAfterMessageBox, TheControlThatHadTheFocusGetsItBackAndTheNextKey)
{
    const TOpenCase opens[] = {
        {"Ctrl+Tab and Space on the button",
         [this] {
             Desktop.PressKey(VK_TAB, {ssCtrl});
             Desktop.PressKey(VK_SPACE);
         },
         u"Button1"},
        {"a click on the button", [this] { PressGetSalarySum(); }, u"Button1"},
        {"Ctrl+Delete in the grid", [this] { Desktop.PressKey(VK_DELETE, {ssCtrl}); }, u"DBGrid1"},
    };
    const struct {
        const char* Name;
        TClose Close;
    } closes[] = {{"Enter", TClose::Enter}, {"Escape", TClose::Escape}, {"a click on OK", TClose::ClickOK}};
    for (const TOpenCase& open : opens)
        for (const auto& close : closes) {
            SCOPED_TRACE(std::string(open.Name) + ", closed with " + close.Name);
            CloseBoxesWith(close.Close);
            Grid->SelectedRows()->Clear();
            TickOneFromTheGrid();
            Messages.clear();
            open.Open();
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(GetActiveWindow(), Form->Handle());
            EXPECT_EQ(FocusedControlName(), open.Focused);
            // The next key reaches that control: Space presses the button again, Down moves the
            // grid's current record.
            if (open.Focused == std::u16string_view(u"Button1")) {
                Desktop.PressKey(VK_SPACE);
                EXPECT_EQ(Messages.size(), 2u);
            } else {
                const int before = CurrentEmpNo();
                Desktop.PressKey(VK_DOWN);
                EXPECT_NE(CurrentEmpNo(), before);
                EXPECT_EQ(Messages.size(), 1u);
            }
            EXPECT_EQ(FocusedControlName(), open.Focused);
        }
}
