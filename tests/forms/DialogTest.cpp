/*
 * Runs message boxes modally and checks what they show, where they stand and what they return.
 * MessageDlg and ShowMessage block until the box closes, so a test arranges its answer beforehand:
 * either a key queued in advance, or a callback given to WhenModal, which runs inside the box's
 * own loop. The callback looks at the live box, copies what the test needs into the fixture or
 * into locals, and queues the input that closes it. The checks on the result and on those copies
 * follow once the blocking call has returned.
 */
#include "DesktopFixture.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDrawTrace.h"

#include <gtest/gtest.h>

namespace {

// Answers the next modal form from inside its loop, through the desktop's input queue.
class DialogTest : public TDesktopTest {
protected:
    // Application outlives the test, and the handler set by WhenModal captures this fixture, so
    // the handlers are dropped before the base class takes the desktop down.
    void TearDown() override
    {
        Application->OnModalIdle = nullptr;
        Application->OnException = nullptr;
        TDesktopTest::TearDown();
    }

    // Runs Act once, when the first modal form waits for input.
    void WhenModal(std::function<void(TMessageForm&)> Act)
    {
        // The flag lives in the stored closure, hence mutable. It is set before Act runs, so an
        // idle call that comes while Act is working, or later in the same test, does nothing.
        Application->OnModalIdle = [this, Act, done = false](TForm& Form) mutable {
            if (done)
                return;
            done = true;
            auto* dialog = dynamic_cast<TMessageForm*>(&Form);
            // A failed ASSERT leaves only this lambda, not the test. Act is then skipped, and as
            // done is already set it is not tried again.
            ASSERT_NE(dialog, nullptr);
            Seen = dialog->Message();
            SeenCaption = dialog->Caption();
            Act(*dialog);
        };
    }

    // Halves are whole numbers, so a 75 by 25 control gives (37, 12) in its own coordinates before
    // the shift to the screen.
    TPoint CentreOf(const TControl& C) { return C.ClientToScreen({C.Width() / 2, C.Height() / 2}); }

    String Seen;
    String SeenCaption;
};

// One question answered by one key; Expected is the modal result that MessageDlg must return.
struct KeyCase {
    const char* Name;
    TMsgDlgButtons Buttons;
    WORD Key;
    int Expected;
};

} // namespace

TEST_F(DialogTest, EnterTakesTheDefaultButtonAndEscapeCancels)
{
    // Escape takes Cancel where there is one, else No, and a lone OK is answered as OK.
    const KeyCase cases[] = {
        {"OK/Cancel, Enter", mbOKCancel, VK_RETURN, mrOk},
        {"OK/Cancel, Escape", mbOKCancel, VK_ESCAPE, mrCancel},
        {"Yes/No, Enter", mbYesNo, VK_RETURN, mrYes},
        {"Yes/No, Escape", mbYesNo, VK_ESCAPE, mrNo},
        {"Yes/No/Cancel, Escape", mbYesNoCancel, VK_ESCAPE, mrCancel},
        {"OK alone, Escape", TMsgDlgButtons{mbOK}, VK_ESCAPE, mrOk},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Queued before the dialog exists: its nested loop takes the key.
        Desktop.Backend().PressKey(c.Key);
        EXPECT_EQ(MessageDlg(u"Go on?", mtConfirmation, c.Buttons, 0), c.Expected);
    }
}

TEST_F(DialogTest, ClickingAButtonAnswersItsResult)
{
    // Escape on these same buttons gives mrCancel, so mrNo shows that the click itself reached its
    // button.
    WhenModal([this](TMessageForm& D) { Desktop.Backend().Click(CentreOf(*D.Button(mbNo))); });
    EXPECT_EQ(MessageDlg(u"Delete?", mtConfirmation, mbYesNoCancel, 0), mrNo);
    EXPECT_EQ(Seen, u"Delete?");
    EXPECT_EQ(SeenCaption, u"Confirm");
}

TEST_F(DialogTest, ClosingTheWindowCancels)
{
    // Closing the window gives mrCancel even though the box has no Cancel button, whereas Escape
    // on the same Yes/No pair gives mrNo.
    WhenModal([this](TMessageForm& D) { Desktop.Backend().CloseWindow(D.Handle()); });
    EXPECT_EQ(MessageDlg(u"Delete?", mtWarning, mbYesNo, 0), mrCancel);
    EXPECT_EQ(SeenCaption, u"Warning");
}

TEST_F(DialogTest, ShowsKoreanTextInTheFormFont)
{
    const String question = S("선택한 레코드를 삭제하시겠습니까?");
    // The trace must exist before the callback repaints the box, since it is searched for the
    // calls which that repaint makes.
    TDrawTrace trace;
    WhenModal([&](TMessageForm& D) {
        D.Repaint();
        // The list is kept in a local because text points into it; with several matches the last
        // one wins.
        const std::vector<TDrawCall> texts = trace.Named("DrawTextW");
        const TDrawCall* text = nullptr;
        for (const TDrawCall& c : texts)
            if (c.Text == question)
                text = &c;
        ASSERT_NE(text, nullptr) << trace.Dump();
        EXPECT_EQ(text->FontName, D.Font()->Name());
        // DrawTextW returns the height of the text and zero on failure. Half of it below the top
        // gives a row through the middle of the line: top 20 and height 16 give row 28.
        EXPECT_GT(text->Result, 0);
        // The text is drawn: some pixels inside its line differ from the face colour.
        int inked = 0;
        for (int x = 0; x < D.ClientWidth(); ++x)
            if (Desktop.Pixel(D, {x, text->Rect.Top + text->Result / 2}) != ColorToRGB(D.Color()))
                ++inked;
        EXPECT_GT(inked, 20);
        Desktop.Backend().PressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageDlg(question, mtConfirmation, mbOKCancel, 0), mrOk);
}

TEST_F(DialogTest, ShowMessageHasTheApplicationTitleAndOneButton)
{
    WhenModal([this](TMessageForm& D) {
        EXPECT_EQ(D.Button(mbCancel), nullptr);
        // Button returns null for a button the box lacks, so this is asserted before the pointer
        // is dereferenced for the click.
        ASSERT_NE(D.Button(mbOK), nullptr);
        Desktop.Backend().Click(CentreOf(*D.Button(mbOK)));
    });
    ShowMessage(u"Salary = 4500");
    EXPECT_EQ(Seen, u"Salary = 4500");
    EXPECT_EQ(SeenCaption, Application->Title());
}

TEST_F(DialogTest, AModalFormWithoutScriptedInputFailsInsteadOfHanging)
{
    // No callback is set and no key is queued, so the modal loop has nothing to wait for and must
    // throw.
    EXPECT_THROW(MessageDlg(u"Nobody answers", mtInformation, {mbOK}, 0), EInvalidOperation);
    // Nothing is left disabled or shown.
    for (HWND w : WindowManagerTopLevels())
        EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(DialogTest, TheGridsDeleteQuestionIsAConfirmationWithOKAndCancel)
{
    Application->Initialize();
    THost* host = InstalledHost();
    ASSERT_NE(host, nullptr);
    // Confirm must open a real message box here; with a TFakeHost installed the callback below
    // would not be testing the application's own question.
    ASSERT_EQ(dynamic_cast<TFakeHost*>(host), nullptr) << "the application's own host";
    WhenModal([this](TMessageForm& D) {
        EXPECT_EQ(D.DlgType(), mtConfirmation);
        EXPECT_NE(D.Button(mbOK), nullptr);
        Desktop.Backend().Click(CentreOf(*D.Button(mbCancel)));
    });
    EXPECT_FALSE(host->Confirm(u"Delete the record?"));
    // The callback from above is still installed but has already run once, so it leaves the second
    // box alone and this queued Enter answers it.
    Desktop.Backend().PressKey(VK_RETURN);
    EXPECT_TRUE(host->Confirm(u"Delete the record?"));
}

namespace {

// Tells which check applies along each axis: the centre of the asking form, or the edge of the
// work area that the box is pushed against.
enum class TAlongX { Centred, AtAreaLeft, AtAreaRight };
enum class TAlongY { Centred, AtAreaBottom };

struct TPlaceCase {
    const char* Name;
    std::vector<TRect> WorkAreas;   // empty: one display, the whole screen
    TRect Form;                     // the asking form, on the screen
    TRect Area;                     // the work area the box must stay inside
    TAlongX X;
    TAlongY Y;
};

// Long enough that the box is wider than the forms at an edge below.
const String WideQuestion = u"Delete the record of the employee who was hired first and earns the least of all?";

} // namespace

TEST_F(DialogTest, TheBoxIsCentredOnTheAskingFormAndKeptOnItsDisplay)
{
    // Two displays side by side, the first 40 pixels short at the bottom for its task bar.
    const std::vector<TRect> twoDisplays{{0, 0, 1920, 1040}, {1920, 0, 3840, 1080}};
    // In the edge cases a centred box would not fit. The form at 1930, 200 wide, has its centre at
    // 2030, so a box wider than 220 would start left of 1920 and must be moved to that edge. At
    // the right edge the centre is 1770, and a box wider than 300 would pass 1920.
    const TPlaceCase cases[] = {
        {"off centre", {}, Bounds(100, 120, 700, 500), {0, 0, 1920, 1080}, TAlongX::Centred, TAlongY::Centred},
        {"at the right edge", {}, Bounds(1620, 300, 300, 200), {0, 0, 1920, 1080}, TAlongX::AtAreaRight, TAlongY::Centred},
        {"at the bottom edge", {}, Bounds(600, 1000, 300, 80), {0, 0, 1920, 1080}, TAlongX::Centred, TAlongY::AtAreaBottom},
        {"second display, near its left edge", twoDisplays, Bounds(1930, 400, 200, 150), twoDisplays[1], TAlongX::AtAreaLeft, TAlongY::Centred},
        {"first display, above its task bar", twoDisplays, Bounds(800, 960, 300, 80), twoDisplays[0], TAlongX::Centred, TAlongY::AtAreaBottom},
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop.Backend().SetScreenSize(c.WorkAreas.empty() ? TSize{1920, 1080} : TSize{3840, 1080});
        Desktop.Backend().SetWorkAreas(c.WorkAreas);
        // Made anew in each round and destroyed at its end, so the form of one case is not there
        // to own the box of the next.
        TForm asking(nullptr);
        asking.SetPosition(poDesigned);
        asking.SetBounds(c.Form.Left, c.Form.Top, c.Form.Width(), c.Form.Height());
        asking.Show();
        Desktop.PumpUntilIdle();
        // The expected positions are worked out from c.Form, so they mean nothing unless the form
        // really stands there.
        ASSERT_EQ(asking.BoundsRect(), c.Form);

        TRect box;
        HWND owner = nullptr;
        WhenModal([&](TMessageForm& D) {
            box = D.BoundsRect();
            owner = GetWindow(D.Handle(), GW_OWNER);
            Desktop.Backend().PressKey(VK_ESCAPE);
        });
        MessageDlg(WideQuestion, mtConfirmation, mbOKCancel, 0);
        EXPECT_EQ(owner, asking.Handle());
        EXPECT_GE(box.Left, c.Area.Left);
        EXPECT_LE(box.Right, c.Area.Right);
        EXPECT_GE(box.Top, c.Area.Top);
        EXPECT_LE(box.Bottom, c.Area.Bottom);
        const TPoint formCentre{c.Form.Left + c.Form.Width() / 2, c.Form.Top + c.Form.Height() / 2};
        const TPoint boxCentre{box.Left + box.Width() / 2, box.Top + box.Height() / 2};
        switch (c.X) {
        // The centres come from whole-number halves, so an odd size may put them one pixel apart.
        case TAlongX::Centred: EXPECT_NEAR(boxCentre.X, formCentre.X, 1); break;
        case TAlongX::AtAreaLeft: EXPECT_EQ(box.Left, c.Area.Left); break;
        case TAlongX::AtAreaRight: EXPECT_EQ(box.Right, c.Area.Right); break;
        }
        switch (c.Y) {
        case TAlongY::Centred: EXPECT_NEAR(boxCentre.Y, formCentre.Y, 1); break;
        case TAlongY::AtAreaBottom: EXPECT_EQ(box.Bottom, c.Area.Bottom); break;
        }
    }
}

TEST_F(DialogTest, TheBoxStaysAboveTheFormThatAskedForIt)
{
    TForm other(nullptr);
    other.Show();
    // Shown after the other form, so it is the active one when the question is asked and becomes
    // the owner of the box.
    TForm asking(nullptr);
    asking.Show();
    Desktop.PumpUntilIdle();
    // Lists the visible windows from the bottom up: the last entry is the topmost.
    auto shownInZOrder = [] {
        std::vector<HWND> order = WindowManagerTopLevels();
        std::erase_if(order, [](HWND w) { return !IsWindowVisible(w); });
        return order;
    };
    HWND box = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> otherRaised;
    std::vector<HWND> askingRaised;
    WhenModal([&](TMessageForm& D) {
        box = D.Handle();
        owner = GetWindow(box, GW_OWNER);
        // Without moving, sizing or activating, the calls below change the stacking order and
        // nothing else.
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        SetWindowPos(other.Handle(), HWND_TOP, 0, 0, 0, 0, flags);
        otherRaised = shownInZOrder();
        // Raising the asking form takes its box along, above it.
        SetWindowPos(asking.Handle(), HWND_TOP, 0, 0, 0, 0, flags);
        askingRaised = shownInZOrder();
        Desktop.Backend().PressKey(VK_ESCAPE);
    });
    MessageDlg(u"Delete?", mtConfirmation, mbOKCancel, 0);
    EXPECT_EQ(owner, asking.Handle());
    // Raising the other form puts it above both, while the box stays directly above its owner.
    EXPECT_EQ(otherRaised, (std::vector<HWND>{asking.Handle(), box, other.Handle()}));
    EXPECT_EQ(askingRaised, (std::vector<HWND>{other.Handle(), asking.Handle(), box}));
}

TEST_F(DialogTest, WithoutAnActiveFormTheBoxIsCentredOnTheScreenAndOwnedByNone)
{
    TRect box;
    // Starts as a value that is not null, so the check for no owner also fails if the callback
    // never ran.
    HWND owner = reinterpret_cast<HWND>(1);
    WhenModal([&](TMessageForm& D) {
        box = D.BoundsRect();
        owner = GetWindow(D.Handle(), GW_OWNER);
        Desktop.Backend().PressKey(VK_ESCAPE);
    });
    MessageDlg(u"Delete?", mtConfirmation, mbOKCancel, 0);
    EXPECT_EQ(owner, nullptr);
    EXPECT_NEAR(box.Left + box.Width() / 2, 960, 1);
    EXPECT_NEAR(box.Top + box.Height() / 2, 540, 1);
}

// The box disables the windows behind it: none of their controls can take the focus from it,
// not even by a focus change posted before it showed (an edit taking the focus back on exit).
TEST_F(DialogTest, AControlBehindTheBoxCannotTakeTheFocusFromIt)
{
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    form.Show();
    Desktop.PumpUntilIdle();
    // Starts true for the same kind of reason: only a callback that ran can make it false.
    bool couldFocus = true;
    WhenModal([&](TMessageForm&) {
        couldFocus = edit->CanFocus();
        Desktop.Backend().PressKey(VK_ESCAPE);
    });
    // Nothing is pumped before MessageDlg, so this call waits in the queue until the box's loop
    // runs it. The form is disabled by then, CanFocus says no, and the Escape still reaches the
    // box.
    PostCall([edit] {
        if (edit->CanFocus())
            edit->SetFocus();
    });
    EXPECT_EQ(MessageDlg(u"Go on?", mtConfirmation, mbOKCancel, 0), mrCancel);
    EXPECT_FALSE(couldFocus);
    // Once the box has closed, the form must be enabled again.
    EXPECT_TRUE(edit->CanFocus());
}
