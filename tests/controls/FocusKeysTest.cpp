/*
 * Sends simulated keys, text and wheel turns to three probes in one window and compares the log
 * they share. SetUp gives a the focus and then clears the log, so an expected list starts from a
 * focused a. A key entry is written before the inherited handler runs, and the probe's public
 * flags decide whether a key is wiped, a wheel turn is consumed or a dialog key such as Tab is
 * asked for.
 */
#include "ControlProbes.h"

#include <memory>

namespace {

// A windowed control that logs focus, keys and the wheel, and asks for the keys it is told to.
class TKeyProbe : public TCustomControl {
public:
    using Inherited = TCustomControl;
    TKeyProbe(TWinControl* AParent, const std::string& AName, int X, TLog& ALog) : Inherited(nullptr), Log(ALog), Tag(AName)
    {
        SetBounds(X, 10, 40, 40);
        SetTabStop(true);
        SetParent(AParent);
        OnEnter = [this](TObject*) { Log.push_back(Tag + ".enter"); };
        OnExit = [this](TObject*) { Log.push_back(Tag + ".exit"); };
    }
    TLog& Log;
    std::string Tag;
    // The whole answer to WM_GETDLGCODE. With 0 the control asks for no dialog keys and Tab moves
    // the focus instead of arriving here.
    UINT DlgCode = 0;
    bool EatKeys = false;
    bool WheelHandled = true;

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override
    {
        Log.push_back(Tag + ".keydown " + std::to_string(Key) + ShiftText(Shift));
        // The entry above keeps the original code; from here on the inherited handler, and the
        // OnKeyDown event it fires, see 0.
        if (EatKeys)
            Key = 0;
        Inherited::KeyDown(Key, Shift);
    }
    void KeyUp(WORD& Key, TShiftState Shift) override
    {
        Log.push_back(Tag + ".keyup " + std::to_string(Key));
        Inherited::KeyUp(Key, Shift);
    }
    void KeyPress(char16_t& Key) override
    {
        Log.push_back(Tag + ".char " + std::to_string(Key));
        Inherited::KeyPress(Key);
    }
    bool DoMouseWheel(TShiftState Shift, int Delta, TPoint Pos) override
    {
        Log.push_back(Tag + ".wheel " + std::to_string(Delta) + " at " + std::to_string(Pos.X) + "," + std::to_string(Pos.Y));
        // True stops here without calling the inherited method. False runs it, which is what fires
        // the wheel events and lets the parent have its turn.
        return WheelHandled || Inherited::DoMouseWheel(Shift, Delta, Pos);
    }
    void WMGetDlgCode(TMessage& Message) override { Message.Result = DlgCode; }
    void WMSetFocus(TWMSetFocus& M) override
    {
        Log.push_back(Tag + ".setfocus");
        Inherited::WMSetFocus(M);
    }
    void WMKillFocus(TWMKillFocus& M) override
    {
        Log.push_back(Tag + ".killfocus");
        Inherited::WMKillFocus(M);
    }
};

class FocusKeys : public TDesktopTest {
protected:
    void SetUp() override
    {
        A = new TKeyProbe(Window.get(), "a", 10, Log);
        B = new TKeyProbe(Window.get(), "b", 60, Log);
        C = new TKeyProbe(Window.get(), "c", 110, Log);
        // Pending work is done before a takes the focus, and the log is cleared last so that the
        // focus entries of the setup don't show up in a test.
        Desktop.PumpUntilIdle();
        A->SetFocus();
        Log.clear();
    }

    // Declared before Window: members are destroyed in reverse order, so the list is still there
    // for whatever the probes log while the window goes.
    TLog Log;
    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(50, 50, 400, 300));
    TKeyProbe* A = nullptr;
    TKeyProbe* B = nullptr;
    TKeyProbe* C = nullptr;
};

TEST_F(FocusKeys, FocusMovesWithKillSetAndExitEnter)
{
    B->SetFocus();
    EXPECT_TRUE(B->Focused());
    EXPECT_FALSE(A->Focused());
    EXPECT_EQ(Screen->ActiveControl(), B);
    // The loser is finished before the winner starts, and OnEnter comes before the probe's
    // WMSetFocus entry.
    EXPECT_EQ(Log, (TLog{"a.killfocus", "a.exit", "b.enter", "b.setfocus"}));
    C->SetVisible(false);
    EXPECT_FALSE(C->CanFocus());
    EXPECT_THROW(C->SetFocus(), EInvalidOperation);
}

TEST_F(FocusKeys, TabAndShiftTabFollowTheTabOrder)
{
    C->SetTabOrder(0);      // c, a, b
    B->SetTabStop(false);   // skipped
    // From a the next in order is b, which has no tab stop, so the search goes round to c. The
    // second Tab steps from c to a, and Shift+Tab goes back to c.
    Desktop.PressKey(VK_TAB);
    EXPECT_TRUE(C->Focused());
    Desktop.PressKey(VK_TAB);
    EXPECT_TRUE(A->Focused()) << "wraps around";
    Desktop.PressKey(VK_TAB, {ssShift});
    EXPECT_TRUE(C->Focused());
    for (const auto& e : Log)
        EXPECT_EQ(e.find("keydown 9"), std::string::npos) << "a dialog key never reaches KeyDown: " << e;
}

TEST_F(FocusKeys, AControlThatWantsTabsGetsThem)
{
    // Tab now arrives as key 9 with a character of its own. The arrow key 40 makes no character,
    // so its entries are down and up alone.
    A->DlgCode = DLGC_WANTTAB | DLGC_WANTARROWS;
    Desktop.PressKey(VK_TAB);
    Desktop.PressKey(VK_DOWN);
    EXPECT_TRUE(A->Focused());
    EXPECT_EQ(Log, (TLog{"a.keydown 9", "a.char 9", "a.keyup 9", "a.keydown 40", "a.keyup 40"}));
}

TEST_F(FocusKeys, KeysCharsAndModifiersGoToTheFocusedControl)
{
    // The modifier goes down first and up last, and its own key-down (17) already reports +ctrl.
    // Type produces characters without key entries: 104 is h, 233 is é.
    Desktop.PressKey(VK_DELETE, {ssCtrl});
    Desktop.Type(u"h\u00e9");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Log, (TLog{"a.keydown 17+ctrl", "a.keydown 46+ctrl", "a.keyup 46", "a.keyup 17", "a.char 104", "a.char 233",
                         "a.keydown 13", "a.char 13", "a.keyup 13"}));
}

TEST_F(FocusKeys, CtrlMakesTheControlCharactersOfLettersAndEnter)
{
    // A letter with Ctrl gives its code minus 64: A is 65 - 64 = 1 and Z is 90 - 64 = 26, with or
    // without Shift. Adding Alt cancels the character, and Enter gives 10 instead of 13. The plain
    // C row expects none because PressKey sends the key without text.
    struct {
        WORD Key;
        TShiftState Shift;
        int Char;    // 0: none
    } cases[] = {
        {'A', {ssCtrl}, 1}, {'Z', {ssCtrl, ssShift}, 26}, {VK_BACK, {ssCtrl}, 0}, {VK_RETURN, {ssCtrl}, 10},
        {VK_DELETE, {ssCtrl}, 0}, {'1', {ssCtrl}, 0}, {'C', {ssCtrl, ssAlt}, 0}, {'C', {}, 0},
    };
    for (const auto& c : cases) {
        Log.clear();
        Desktop.PressKey(c.Key, c.Shift);
        // The modifiers log key entries of their own, so the characters are picked out before
        // comparing.
        TLog chars;
        for (const auto& e : Log)
            if (e.find(".char") != std::string::npos)
                chars.push_back(e);
        EXPECT_EQ(chars, c.Char ? TLog{"a.char " + std::to_string(c.Char)} : TLog{}) << "key " << c.Key;
    }
}

TEST_F(FocusKeys, KeyDownCanChangeTheKeyForOnKeyDown)
{
    A->EatKeys = true;
    bool seen = false;
    A->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { seen = Key != 0; };
    Desktop.PressKey('X');
    EXPECT_FALSE(seen) << "the override set Key to 0 before the event";
}

TEST_F(FocusKeys, TheWheelGoesToTheFocusedWindowAndUnhandledOnToItsParent)
{
    // The cursor is over c at 50 + 110 + 5 = 165 across and 50 + 10 + 5 = 65 down, yet a holds the
    // focus and gets the turn.
    Desktop.Wheel(*C, {5, 5}, -120);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_EQ(Log[0], "a.wheel -120 at 165,65") << "focus wins over the cursor; the position is on the screen";

    auto* inner = new TKeyProbe(A, "inner", 0, Log);
    inner->SetBounds(0, 0, 10, 10);
    inner->WheelHandled = false;
    inner->SetFocus();
    Log.clear();
    // Without a point the cursor stays at 165,65. The inner probe declines, so a is asked next
    // with the same delta and position, and its true ends the chain.
    Desktop.Wheel(240);
    EXPECT_EQ(Log, (TLog{"inner.wheel 240 at 165,65", "a.wheel 240 at 165,65"}));
}

TEST_F(FocusKeys, WheelEventsFireOncePerNotch)
{
    // Needed for the events to fire at all, since a handled wheel skips the inherited method.
    A->WheelHandled = false;
    std::vector<std::string> events;
    A->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        events.push_back("down");
        Handled = false;
    };
    A->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        events.push_back("up");
        Handled = true;
    };
    // A notch is 120. One turn of -240 makes two down events, while the two turns of 60 add up to
    // a single up event.
    Desktop.Wheel(-240);
    Desktop.Wheel(60);
    Desktop.Wheel(60);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "down", "up"}));
}

} // namespace
