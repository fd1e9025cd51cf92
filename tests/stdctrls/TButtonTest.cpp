/*
 * Tests TButton through simulated input and recorded drawing. The fixture puts a default button, a
 * cancel button and an edit on a form, and the OnClick handlers log their names in Clicks.
 * Behaviour tests send mouse and key events through Desktop and compare that log, the active
 * button or the form's ModalResult. Drawing tests repaint a button and inspect the calls that
 * TDrawTrace caught.
 */
#include "StdCtrlsFixture.h"

#include "Gdi.h"
#include "ScopeGuard.h"
#include "TDrawTrace.h"
#include "TStyleManager.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ButtonTest : public TStdCtrlsTest {
protected:
    // The drawing tests rely on the 80 by 25 button size, and the mouse cases on Cancel starting
    // 10 pixels to the right of Ok.
    void SetUp() override
    {
        Ok = Add<TButton>(10, 10, 80, 25);
        Ok->SetName(u"Ok");
        Ok->SetCaption(u"OK");
        Ok->SetDefault(true);
        Ok->OnClick = [this](TObject*) { Clicks.push_back("Ok"); };
        Cancel = Add<TButton>(100, 10, 80, 25);
        Cancel->SetName(u"Cancel");
        Cancel->SetCaption(u"Cancel");
        Cancel->SetCancel(true);
        Cancel->OnClick = [this](TObject*) { Clicks.push_back("Cancel"); };
        Edit = Add<TEdit>(10, 50, 170, 21);
        ShowForm();
    }

    TPoint Center(const TControl& C) const { return {C.Width() / 2, C.Height() / 2}; }

    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    TEdit* Edit = nullptr;
    std::vector<std::string> Clicks;
};

TEST_F(ButtonTest, ClickPaths)
{
    struct Case {
        const char* Name;
        std::function<void()> Act;
        std::vector<std::string> Clicks;
    };
    const Case cases[] = {
        {"mouse press and release inside", [this] { Desktop.Click(*Cancel, Center(*Cancel)); }, {"Cancel"}},
        {"release outside does not click",
         [this] {
             Desktop.Press(*Cancel, Center(*Cancel));
             // Points are relative to Cancel, which is 80 wide, so x = 200 is well outside it.
             Desktop.MoveTo(*Cancel, {200, 5});
             Desktop.Release(*Cancel, {200, 5});
         },
         {}},
        {"leaving and coming back before the release clicks",
         [this] {
             Desktop.Press(*Cancel, Center(*Cancel));
             // x = -30 is 70 on the form, which lies over Ok; Ok must not get the click either.
             Desktop.MoveTo(*Cancel, {-30, 5});
             Desktop.MoveTo(*Cancel, {5, 5});
             Desktop.Release(*Cancel, {5, 5});
         },
         {"Cancel"}},
        {"Space on the focused button clicks on release",
         [this] {
             Cancel->SetFocus();
             Desktop.KeyDown(VK_SPACE);
             // Space works in two steps: the key going down just presses the button, and the click
             // waits for the key to come up.
             EXPECT_TRUE(Cancel->Pressed());
             EXPECT_TRUE(Clicks.empty());
             Desktop.KeyUp(VK_SPACE);
         },
         {"Cancel"}},
        {"Enter on a focused button clicks it, not the default one",
         [this] {
             Cancel->SetFocus();
             Desktop.PressKey(VK_RETURN);
         },
         {"Cancel"}},
        {"Enter in an edit clicks the default button",
         [this] {
             Edit->SetFocus();
             Desktop.PressKey(VK_RETURN);
         },
         {"Ok"}},
        {"Escape in an edit clicks the cancel button",
         [this] {
             Edit->SetFocus();
             Desktop.PressKey(VK_ESCAPE);
         },
         {"Cancel"}},
        {"Enter with Ctrl held is no dialog key",
         [this] {
             Edit->SetFocus();
             Desktop.PressKey(VK_RETURN, {ssCtrl});
         },
         {}},
        {"a disabled default button ignores Enter",
         [this] {
             Ok->SetEnabled(false);
             Edit->SetFocus();
             Desktop.PressKey(VK_RETURN);
         },
         {}},
    };
    // The cases share one form, so the log and Ok's enabled state, which the last case changes,
    // are reset before each. The final Pressed check shows that no case leaves Cancel held down
    // for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Clicks.clear();
        Ok->SetEnabled(true);
        Desktop.AdvanceClock(1000);   // keep presses of different cases from making double clicks
        c.Act();
        Desktop.PumpUntilIdle();
        EXPECT_EQ(Clicks, c.Clicks);
        EXPECT_FALSE(Cancel->Pressed());
    }
}

TEST_F(ButtonTest, TheDefaultButtonGivesWayOnlyToAFocusedButtonOfItsOwnWindow)
{
    EXPECT_TRUE(Ok->Active());
    Cancel->SetFocus();
    EXPECT_FALSE(Ok->Active());
    EXPECT_TRUE(Cancel->Active());
    // A button focused in another window (a dialog in front) leaves this one the default.
    TTestWindow dialog(Bounds(600, 100, 200, 100));
    auto* other = new TButton(&dialog);
    other->SetParent(&dialog);
    Desktop.PumpUntilIdle();
    other->SetFocus();
    EXPECT_TRUE(other->Focused());
    // Focus has left Cancel, so the form's default button takes Enter again although the focused
    // control is a button.
    EXPECT_TRUE(Ok->Active());
    EXPECT_FALSE(Cancel->Active());
}

TEST_F(ButtonTest, ModalResultReachesTheFormBeforeOnClick)
{
    Ok->SetModalResult(mrOk);
    TModalResult seen = mrNone;
    // The handler copies the form's result at the moment of the click, so seen is mrOk only if
    // CM_MODALRESULT arrived first.
    Ok->OnClick = [&](TObject*) { seen = Form->ModalResult; };
    Desktop.Click(*Ok, Center(*Ok));
    EXPECT_EQ(seen, mrOk);
    EXPECT_EQ(Form->ModalResult, mrOk);

    // Reset, so that the mrOk from the first click is not mistaken for an effect of the second.
    Form->ModalResult = mrNone;
    Desktop.Click(*Cancel, Center(*Cancel));   // no ModalResult: the form keeps its own
    EXPECT_EQ(Form->ModalResult, mrNone);
}

TEST_F(ButtonTest, ClassicLookPushesAndFramesTheButtonThatTakesEnter)
{
    const bool themed = TStyleManager::VisualStylesEnabled();
    TStyleManager::SetVisualStylesEnabled(false);
    // The setting is shared by the whole program; the guard puts it back even when the ASSERT
    // below leaves the test early.
    TScopeGuard restore([&] { TStyleManager::SetVisualStylesEnabled(themed); });
    Desktop.PumpUntilIdle();

    // Not focused, not default: a raised frame control, no black frame.
    TDrawTrace trace(static_cast<const TControl*>(Cancel));
    Cancel->Invalidate();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(trace.LastFrameControl().Flags, DFCS_BUTTONPUSH);
    EXPECT_EQ(trace.LastFrameControl().Rect, Cancel->ClientRect());
    EXPECT_EQ(trace.Count("FrameRect"), 0);

    // Held down it has the focus, takes Enter, and shows the flat pushed look inside the
    // black frame, the caption moved by a pixel.
    trace.Clear();
    Desktop.Press(*Cancel, Center(*Cancel));
    // An ASSERT, because the next lines index the first two frames.
    ASSERT_GE(trace.Count("FrameRect"), 2) << trace.Dump();
    EXPECT_EQ(trace.Named("FrameRect")[0].Rect, Cancel->ClientRect());
    EXPECT_EQ(trace.Named("FrameRect")[1].Color, clBtnShadow);
    EXPECT_EQ(trace.Count("DrawFrameControl"), 0);
    // This is the 80 by 25 client area shrunk by 3 to {3, 3, 77, 22}, then moved by 1 both ways.
    EXPECT_EQ(trace.LastText().Rect, (TRect{4, 4, 78, 23}));
    trace.Clear();
    Desktop.Release(*Cancel, Center(*Cancel));
    // Cancel keeps the focus after the release, so its raised frame is drawn 1 pixel in to leave
    // room for the black one, and the focus rectangle is 4 pixels in.
    EXPECT_EQ(trace.LastFrameControl().Rect, (TRect{1, 1, 79, 24}));
    EXPECT_EQ(trace.Last("DrawFocusRect").Rect, (TRect{4, 4, 76, 21}));

    TDrawTrace okTrace(static_cast<const TControl*>(Ok));
    // There is no Invalidate here: disabling the button has to cause the repaint by itself.
    Ok->SetEnabled(false);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(okTrace.LastFrameControl().Flags, DFCS_BUTTONPUSH | DFCS_INACTIVE);
    EXPECT_EQ(okTrace.LastText().TextColor, clGrayText);
}

TEST_F(ButtonTest, ThemedLookDrawsThePushButtonElement)
{
    TStyleManager::SetVisualStylesEnabled(true);
    TDrawTrace trace(static_cast<const TControl*>(Ok));
    Ok->Invalidate();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(trace.LastElement().Element, StyleServices().GetElementDetails(tbPushButtonDefaulted));
    EXPECT_EQ(trace.LastText().Text, u"OK");
    // Cleared so that the element checked next comes from the press and not from the first paint.
    // It is read before the release, while the button is still down.
    trace.Clear();
    Desktop.Press(*Ok, Center(*Ok));
    EXPECT_EQ(trace.LastElement().Element, StyleServices().GetElementDetails(tbPushButtonPressed));
    Desktop.Release(*Ok, Center(*Ok));
}

} // namespace
