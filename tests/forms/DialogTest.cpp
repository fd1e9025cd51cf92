/*
 * Opens message boxes and answers them with keys, clicks or a close request, then checks the
 * returned result, the texts and the drawing. A box blocks its caller, so input is either queued
 * before the call or sent from the handler that WhenModal installs, which runs inside the box's
 * loop. That handler also stores the message and caption in the fixture, where a test can compare
 * them once the box has closed.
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
    void TearDown() override
    {
        Application->OnModalIdle = nullptr;
        Application->OnException = nullptr;
        TDesktopTest::TearDown();
    }

    // Runs Act once, when the first modal form waits for input.
    void WhenModal(std::function<void(TMessageForm&)> Act)
    {
        // Idle rounds can come several times before the box closes, so the flag lives in the
        // lambda itself, which is mutable for that reason. Without it Act would send its input
        // again, and the surplus could reach a later dialog.
        Application->OnModalIdle = [this, Act, done = false](TForm& Form) mutable {
            if (done)
                return;
            done = true;
            auto* dialog = dynamic_cast<TMessageForm*>(&Form);
            ASSERT_NE(dialog, nullptr);
            Seen = dialog->Message();
            SeenCaption = dialog->Caption();
            Act(*dialog);
        };
    }

    TPoint CentreOf(const TControl& C) { return C.ClientToScreen({C.Width() / 2, C.Height() / 2}); }

    String Seen;
    String SeenCaption;
};

struct KeyCase {
    const char* Name;
    TMsgDlgButtons Buttons;
    WORD Key;
    int Expected;
};

} // namespace

TEST_F(DialogTest, EnterTakesTheDefaultButtonAndEscapeCancels)
{
    // Escape takes Cancel where there is one, otherwise No, and a lone OK answers it as well: for
    // Yes/No it gives mrNo, for OK alone mrOk.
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
    WhenModal([this](TMessageForm& D) { Desktop.Backend().Click(CentreOf(*D.Button(mbNo))); });
    EXPECT_EQ(MessageDlg(u"Delete?", mtConfirmation, mbYesNoCancel, 0), mrNo);
    EXPECT_EQ(Seen, u"Delete?");
    EXPECT_EQ(SeenCaption, u"Confirm");
}

TEST_F(DialogTest, ClosingTheWindowCancels)
{
    WhenModal([this](TMessageForm& D) { Desktop.Backend().CloseWindow(D.Handle()); });
    // The result is mrCancel although the box has no Cancel button, which differs from Escape,
    // where Yes/No gives mrNo.
    EXPECT_EQ(MessageDlg(u"Delete?", mtWarning, mbYesNo, 0), mrCancel);
    EXPECT_EQ(SeenCaption, u"Warning");
}

TEST_F(DialogTest, ShowsKoreanTextInTheFormFont)
{
    const String question = S("선택한 레코드를 삭제하시겠습니까?");
    TDrawTrace trace;
    WhenModal([&](TMessageForm& D) {
        // Forces the drawing to happen now, while the trace is recording, so the lookup below
        // doesn't depend on when the box was last painted.
        D.Repaint();
        // Kept in a local because the pointer found in the loop points into this vector.
        const std::vector<TDrawCall> texts = trace.Named("DrawTextW");
        const TDrawCall* text = nullptr;
        for (const TDrawCall& c : texts)
            if (c.Text == question)
                text = &c;
        ASSERT_NE(text, nullptr) << trace.Dump();
        EXPECT_EQ(text->FontName, D.Font()->Name());
        EXPECT_GT(text->Result, 0);
        // The text is drawn: some pixels inside its line differ from the face colour.
        int inked = 0;
        // Samples one row of pixels through the middle of the text. DrawTextW returns the text's
        // height, so half of it is added to the top of the rectangle.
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
        // Asking for a button that the box doesn't have gives null, which is how the single button
        // is shown.
        EXPECT_EQ(D.Button(mbCancel), nullptr);
        ASSERT_NE(D.Button(mbOK), nullptr);
        Desktop.Backend().Click(CentreOf(*D.Button(mbOK)));
    });
    ShowMessage(u"Salary = 4500");
    EXPECT_EQ(Seen, u"Salary = 4500");
    EXPECT_EQ(SeenCaption, Application->Title());
}

TEST_F(DialogTest, AModalFormWithoutScriptedInputFailsInsteadOfHanging)
{
    // With no handler set and no input queued, the modal loop ends with an exception once it runs
    // idle, so a forgotten answer can't block the test run.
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
    // Initialize must have put the application's host in place; with the fake one still installed,
    // the questions below would not open a real box.
    ASSERT_EQ(dynamic_cast<TFakeHost*>(host), nullptr) << "the application's own host";
    WhenModal([this](TMessageForm& D) {
        EXPECT_EQ(D.DlgType(), mtConfirmation);
        EXPECT_NE(D.Button(mbOK), nullptr);
        Desktop.Backend().Click(CentreOf(*D.Button(mbCancel)));
    });
    EXPECT_FALSE(host->Confirm(u"Delete the record?"));
    // The handler has used up its one run on the first question, so the second is answered by this
    // queued Enter, which takes OK.
    Desktop.Backend().PressKey(VK_RETURN);
    EXPECT_TRUE(host->Confirm(u"Delete the record?"));
}
