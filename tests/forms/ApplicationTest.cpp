/*
 * Drives the application object and its forms on the fixture's desktop, from reading a form's
 * description to the main loop, modal forms and the reporting of errors. The test form binds the
 * names in its description to members and handlers, and its button's handler throws, which feeds
 * the error tests. Since a message box or modal form holds up its caller until it closes, tests
 * watch and dismiss it from OnModalIdle. The handlers sit on the shared Application, so they must
 * be cleared before the locals they refer to are gone.
 */
#include "DesktopFixture.h"
#include "Forms.h"
#include "MessagePump.h"
#include "StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A form with a description, as a program declares it.
class TTestMainForm : public TForm {
public:
    using Inherited = TForm;
    explicit TTestMainForm(TComponent* AOwner);

    // Null until ReadDescription finds an object of the same name and stores it here through the
    // declared field.
    TButton* Button1 = nullptr;
    TEdit* Edit1 = nullptr;
    int Clicks = 0;
    std::vector<String> Events;

    // Counts before it throws, so a test can tell that the click arrived although the handler
    // fails each time.
    void Button1Click(TObject*)
    {
        ++Clicks;
        throw EDatabaseError(u"Field 'Salary' not found");
    }
    // Records the button's width to show when the event comes: 120 means the description was fully
    // read, -1 that the field was still unset.
    void FormCreate(TObject*) { Events.push_back(u"create " + IntToStr(Button1 ? Button1->Width() : -1)); }
    void FormShow(TObject*) { Events.push_back(u"show"); }
    void FormClose(TObject*, TCloseAction&) { Events.push_back(u"close"); }

    static std::string Description;
};

// Object names and handler names here must match those declared in the constructor, as they are
// bound by name. The tests compare several of the values, such as the width 120 and the caption
// 'Sum'.
std::string TTestMainForm::Description = R"(object MainForm: TTestMainForm
  Caption = 'Test Program'
  ClientWidth = 600
  ClientHeight = 300
  PixelsPerInch = 96
  Position = poScreenCenter
  OnCreate = FormCreate
  OnShow = FormShow
  OnClose = FormClose
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 200
    Height = 21
    TabOrder = 0
  end
  object Button1: TButton
    Left = 8
    Top = 40
    Width = 120
    Height = 25
    Caption = 'Sum'
    TabOrder = 1
    OnClick = Button1Click
  end
end
)";

TTestMainForm::TTestMainForm(TComponent* AOwner) : Inherited(AOwner)
{
    // Built once, by the first form constructed, and shared by later ones. It maps the names used
    // in the description to the members of this class.
    static const auto cls = TFormClassOf<TTestMainForm, TForm>(u"TTestMainForm")
                                .DeclareField(u"Button1", &TTestMainForm::Button1)
                                .DeclareField(u"Edit1", &TTestMainForm::Edit1)
                                .DeclareMethod(u"Button1Click", &TTestMainForm::Button1Click)
                                .DeclareMethod(u"FormCreate", &TTestMainForm::FormCreate)
                                .DeclareMethod(u"FormShow", &TTestMainForm::FormShow)
                                .DeclareMethod(u"FormClose", &TTestMainForm::FormClose);
    // Runs in the constructor body, after the member initialisers, so the nulls given to the
    // fields cannot overwrite what is read here.
    ReadDescription(Description, u"MainForm.form", cls);
}

class ApplicationTest : public TDesktopTest {
protected:
    ApplicationTest() { Application->Initialize(); }
    // The handlers refer to locals of the test that set them. The terminated flag remains set
    // after Run has ended and would carry over into the next test in the same process.
    void TearDown() override
    {
        Application->OnModalIdle = nullptr;
        Application->OnException = nullptr;
        Application->OnIdle = nullptr;
        ResetTerminated();
        TDesktopTest::TearDown();
    }
    // Gives a point in screen coordinates, as the simulated mouse needs. For a button of 120 by 25
    // it is 60, 12 from its corner, the half being cut off.
    TPoint CentreOf(const TControl& C) { return C.ClientToScreen({C.Width() / 2, C.Height() / 2}); }
};

} // namespace

TEST_F(ApplicationTest, TheFirstFormCreatedIsTheMainFormAndReadsItsDescription)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    // The test owns the form and deletes it at the end, also when an assertion returns early.
    std::unique_ptr<TTestMainForm> owner(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Application->MainForm(), form);
    ASSERT_NE(form->Button1, nullptr);
    EXPECT_EQ(form->Button1->Parent(), form);
    EXPECT_EQ(form->Button1->Caption(), u"Sum");
    EXPECT_EQ(form->ClientWidth(), 600);
    // OnCreate runs once everything is read.
    EXPECT_EQ(form->Events, (std::vector<String>{u"create 120"}));

    // A refused form must leave no trace: the pointer stays null and the main form remains the
    // first one.
    TTestMainForm* second = nullptr;
    EXPECT_THROW(Application->CreateForm(second), EFormError) << "a second form of the same name";
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TTestMainForm> owner(form);
    bool sawShowing = false;
    // Run does not return until the main form closes, so the check and the closing both happen
    // from inside the loop. Once the form has been seen showing, later idle rounds do nothing, and
    // the window is not closed twice.
    Application->OnIdle = [&](TObject*, bool&) {
        if (sawShowing)
            return;
        sawShowing = form->Visible() && IsWindowVisible(form->Handle());
        Desktop.Backend().CloseWindow(form->Handle());
    };
    Application->Run();
    EXPECT_TRUE(sawShowing);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Events, (std::vector<String>{u"create 120", u"show", u"close"}));
    // Centred on the screen.
    const TSize screen = Desktop.Backend().ScreenSize();
    // The description gives no Left, so the value can come only from poScreenCenter: half of the
    // width the form leaves free.
    EXPECT_EQ(form->Left(), (screen.cx - form->Width()) / 2);
}

// A message box is titled as the window the user sees, not by the program's file name.
TEST_F(ApplicationTest, MessageBoxesAreTitledByTheMainFormsCaption)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TTestMainForm> owner(form);
    form->Show();
    Desktop.PumpUntilIdle();
    String caption;
    // Enter presses the box's default button. Without it ShowMessage would never return.
    Application->OnModalIdle = [&](TForm& Box) {
        caption = Box.Caption();
        Desktop.Backend().PressKey(VK_RETURN);
    };
    ShowMessage(u"Salary = 4500");
    Application->OnModalIdle = nullptr;
    EXPECT_EQ(caption, u"Test Program");
}

TEST_F(ApplicationTest, AnExceptionFromAHandlerIsReportedAndTheProgramGoesOn)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TTestMainForm> owner(form);
    form->Show();
    Desktop.PumpUntilIdle();
    String reported;
    String caption;
    Application->OnModalIdle = [&](TForm& Box) {
        // The cast both proves that the report is a message box and gives access to its text and
        // kind.
        auto* dialog = dynamic_cast<TMessageForm*>(&Box);
        ASSERT_NE(dialog, nullptr);
        reported = dialog->Message();
        caption = dialog->Caption();
        EXPECT_EQ(dialog->DlgType(), mtError);
        Desktop.Backend().PressKey(VK_RETURN);
    };
    // The handler's exception must not come out of this call. It is caught on the way and shown,
    // and by the time the click returns the box has been dismissed.
    Desktop.Click(CentreOf(*form->Button1));
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(reported, u"Field 'Salary' not found");
    // An error report carries the application's title, unlike a plain message, which takes the
    // main form's caption.
    EXPECT_EQ(caption, Application->Title());

    // The loop goes on: the next click reaches the button again, and OnException replaces
    // the box.
    String handled;
    // With a handler set no box is opened, so the message arrives here instead.
    Application->OnException = [&](TObject*, const Exception& E) { handled = E.Message(); };
    Desktop.Click(CentreOf(*form->Button1));
    EXPECT_EQ(form->Clicks, 2);
    EXPECT_EQ(handled, u"Field 'Salary' not found");
}

// A report that fails, or a fault while a report is on screen, goes to standard error, with
// the first error when that could not be shown; nothing leaves the report, no box stacks on
// another, and the program goes on.
TEST_F(ApplicationTest, AFailingReportGoesToStandardErrorWithoutRecursingOrLosingTheFirst)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TTestMainForm> owner(form);
    form->Show();
    Desktop.PumpUntilIdle();
    // Each row makes the report of the same button error fail in another way. Round numbers start
    // at 1, so 0 never matches.
    struct Case {
        const char* Name;
        bool HandlerThrows;  // OnException itself throws
        int BoxThrowsAt;     // the box's n-th idle round throws out of the box (0: never)
        int FaultAt;         // the box's n-th idle round posts a fault of its own (0: never)
        std::vector<std::string> Says;
    } cases[] = {
        {"OnException throws", true, 0, 0,
         {"an error could not be reported: Field 'Salary' not found", "reporting it failed: the handler broke"}},
        {"the box throws", false, 1, 0,
         {"an error could not be reported: Field 'Salary' not found", "reporting it failed: the box broke"}},
        {"a fault while the box is up", false, 0, 1, {"an error while another was being reported: painting broke"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Collects the distinct boxes seen, by address, so that a second box opened over the first
        // would show up as a second entry.
        std::vector<TForm*> boxes;
        int rounds = 0;
        // Cleared for each row, since a handler left from the first row would keep the box of the
        // later rows from opening.
        Application->OnException = nullptr;
        if (c.HandlerThrows)
            Application->OnException = [](TObject*, const Exception&) { throw EInvalidOperation(u"the handler broke"); };
        Application->OnModalIdle = [&](TForm& Box) {
            if (std::find(boxes.begin(), boxes.end(), &Box) == boxes.end())
                boxes.push_back(&Box);
            ++rounds;
            if (rounds == c.BoxThrowsAt)
                throw EInvalidOperation(u"the box broke");
            if (rounds == c.FaultAt) {
                // Posted, not thrown here, so that the fault comes from the message loop while the
                // box is still up. The return leaves Enter unpressed: in the third row round 1
                // posts the fault and round 2 closes the box.
                PostCall([] { throw EDatabaseError(u"painting broke"); });
                return;
            }
            Desktop.Backend().PressKey(VK_RETURN);
        };
        // The form is shared by all rows, so the count is compared with its value before this
        // click.
        const int clicks = form->Clicks;
        ::testing::internal::CaptureStderr();
        // The click must lie between starting and ending the capture, as the failed report is
        // written to standard error while the click is being handled.
        Desktop.Click(CentreOf(*form->Button1));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(form->Clicks, clicks + 1);
        // Looks for each line anywhere in the output, so that other text around it does not
        // matter.
        for (const std::string& line : c.Says)
            EXPECT_NE(said.find(line), std::string::npos) << said;
        EXPECT_LE(boxes.size(), 1u) << "a box stacked on another";
        // Whatever went wrong, the form must be the active window again, or the user could not go
        // on working with it.
        EXPECT_EQ(GetActiveWindow(), form->Handle());
    }
    // The program goes on: the next error is reported in the box again.
    Application->OnException = nullptr;
    String reported;
    // Casting to a reference throws if the box is of another kind, so no null check is needed.
    Application->OnModalIdle = [&](TForm& Box) {
        reported = dynamic_cast<TMessageForm&>(Box).Message();
        Desktop.Backend().PressKey(VK_RETURN);
    };
    Desktop.Click(CentreOf(*form->Button1));
    EXPECT_EQ(reported, u"Field 'Salary' not found");
}

// The silent exception stays silent also while a report is on screen (a handler's catch block
// hands it over as any other).
TEST_F(ApplicationTest, AnAbortWhileAReportIsOnScreenSaysNothing)
{
    TTestMainForm* form = nullptr;
    Application->CreateForm(form);
    std::unique_ptr<TTestMainForm> owner(form);
    form->Show();
    Desktop.PumpUntilIdle();
    // Called while the box for the button's own error is up. That error was shown properly, so any
    // output on standard error could come only from the abort.
    Application->OnModalIdle = [&](TForm&) {
        try {
            throw EAbort(u"Operation aborted");
        } catch (...) {
            // Called inside the catch block because it is handed no exception: the one to report
            // is the one being handled at this moment. The null argument is the sender.
            Application->HandleException(nullptr);
        }
        Desktop.Backend().PressKey(VK_RETURN);
    };
    ::testing::internal::CaptureStderr();
    Desktop.Click(CentreOf(*form->Button1));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    Application->OnModalIdle = nullptr;
}

TEST_F(ApplicationTest, AFormOwnsTheModalLoopUntilAButtonSetsItsResult)
{
    TForm form(Application);
    form.SetCaption(u"Modal");
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetBounds(10, 10, 75, 25);
    // A click on a button with a modal result sets it on the form, which ends ShowModal and
    // becomes its return value.
    ok->SetModalResult(mrOk);
    // Shown beforehand for two reasons: it has a window to be disabled while the other form is
    // modal, and being visible it must be refused as a modal form at the end.
    TForm other(Application);
    other.Show();
    Application->OnModalIdle = [&](TForm& F) {
        EXPECT_EQ(&F, &form);
        EXPECT_FALSE(IsWindowEnabled(other.Handle())) << "other windows are disabled while a form is modal";
        Desktop.Backend().Click(CentreOf(*ok));
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.Visible());
    // Leaving the modal loop must enable again the windows that entering it had disabled.
    EXPECT_TRUE(IsWindowEnabled(other.Handle()));
    EXPECT_THROW((other.ShowModal()), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(ApplicationTest, AScaledFormGrowsOrShrinksFromItsDesignResolution)
{
    class TScaledForm : public TForm {
    public:
        explicit TScaledForm(TComponent* AOwner) : TForm(AOwner)
        {
            static const auto cls = TFormClassOf<TScaledForm, TForm>(u"TScaledForm").DeclareField(u"Button1", &TScaledForm::Button1);
            // Designed at 120 pixels per inch and read at 96, so every measure is multiplied by 96
            // / 120 = 0.8: the width 600 becomes 480, the height 300 becomes 240 and the font
            // height -15 becomes -12.
            ReadDescription("object F: TScaledForm\n PixelsPerInch = 120\n ClientWidth = 600\n ClientHeight = 300\n Font.Height = -15\n"
                            " object Button1: TButton\n  Left = 100\n  Top = 50\n  Width = 150\n  Height = 30\n end\nend\n",
                            u"Scaled.form", cls);
        }
        TButton* Button1 = nullptr;
    };
    TScaledForm form(nullptr);
    EXPECT_EQ(form.PixelsPerInch(), 96);
    EXPECT_EQ(form.ClientWidth(), 480);
    EXPECT_EQ(form.ClientHeight(), 240);
    EXPECT_EQ(form.Font()->Height(), -12);
    // The same factor applies to places and sizes of the children: 100, 50, 150, 30 becomes 80,
    // 40, 120, 24.
    EXPECT_EQ(form.Button1->BoundsRect(), Bounds(80, 40, 120, 24));
}

TEST_F(ApplicationTest, PlatformClassesWriteBackOnlyWhatTheDescriptionChanged)
{
    TTestMainForm form(nullptr);
    // This class description declares no fields or methods of its own. Writing takes the values
    // from the live form.
    const std::string written = WriteForm(form, TFormClassOf<TTestMainForm, TForm>(u"TTestMainForm"));
    EXPECT_NE(written.find("Caption = 'Sum'"), std::string::npos) << written;
    EXPECT_NE(written.find("Position = poScreenCenter"), std::string::npos) << written;
    EXPECT_EQ(written.find("Visible"), std::string::npos) << written;
    EXPECT_EQ(written.find("Font."), std::string::npos) << "the default font is not written: " << written;
    // Values left at their defaults must not appear. TabOrder is barred only as -1, since the
    // controls do have the orders 0 and 1 from the description.
    for (const char* absent : {"ModalResult", "Color", "ParentFont", "TabStop", "Enabled", "Cursor", "TabOrder = -1"})
        EXPECT_EQ(written.find(absent), std::string::npos) << absent << " in\n" << written;
}

TEST_F(ApplicationTest, BorderStyleChoosesTheWindowFrame)
{
    // Has lists bits that must all be set, HasNot bits of which none may be. WS_CAPTION is itself
    // made of two bits, so the masked value is compared with the whole mask and not just with
    // zero.
    struct Case {
        TBorderStyle Style;
        DWORD Has;
        DWORD HasNot;
    };
    const Case cases[] = {
        {bsSizeable, WS_CAPTION | WS_THICKFRAME, 0},
        {bsSingle, WS_CAPTION, WS_THICKFRAME},
        {bsDialog, WS_CAPTION, WS_THICKFRAME | WS_MINIMIZEBOX},
        {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME},
        {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Style));
        // A new form for each style, so that no window made for the row before has a part in the
        // result.
        TForm form(nullptr);
        form.SetBorderStyle(c.Style);
        // Set before the form is shown, so that showing it does not move it away from the bounds
        // given next.
        form.SetPosition(poDesigned);
        form.SetBounds(30, 40, 200, 100);
        form.Show();
        const DWORD style = static_cast<DWORD>(GetWindowLong(form.Handle(), GWL_STYLE));
        EXPECT_EQ(style & c.Has, c.Has);
        EXPECT_EQ(style & c.HasNot, 0u);
        EXPECT_EQ(form.BoundsRect(), Bounds(30, 40, 200, 100)) << "poDesigned keeps the designed place";
        // Compares two truth values, so the tool window bit must be present for bsSizeToolWin and
        // absent for the other styles in the table.
        EXPECT_EQ((GetWindowLong(form.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0, c.Style == bsSizeToolWin);
    }
}
