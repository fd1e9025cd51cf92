#include "TApplication.h"

#include "Dialogs.h"
#include "RuntimeData.h"
#include "ScopeGuard.h"
#include "THints.h"
#include "THost.h"

#include <cstdio>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// The program's file name without its extension, as a title until the program sets one.
String ProgramName()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || exe.stem().empty() ? String(u"Tickrow") : UTF8ToString(exe.stem().string());
}

// The message of Error, for standard error; never throws.
std::string DescribeForStandardError(std::exception_ptr Error) noexcept
{
    try {
        try {
            std::rethrow_exception(Error);
        } catch (const Exception& e) {
            return StringToUTF8(e.Message());
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "an exception of an unknown kind";
        }
    } catch (...) {
        return "an exception whose message could not be read";
    }
}

// Whether Error is the silent exception, which nobody is told of.
bool IsAbort(std::exception_ptr Error) noexcept
{
    try {
        std::rethrow_exception(Error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The application as the controls' host: reports go to HandleException, questions to a
// confirmation box, and the active form is the active window's TForm.
class TApplicationHost : public THost {
public:
    void HandleException(std::exception_ptr Error) override { ApplicationInstance()->HandleException(Error); }
    void Idle() override { ApplicationInstance()->DoIdle(); }
    bool Confirm(const String& Question) override { return MessageDlg(Question, mtConfirmation, mbOKCancel, 0) != mrCancel; }
    TWinControl* ActiveForm() override { return dynamic_cast<TForm*>(FindControl(GetActiveWindow())); }
};

} // namespace

TApplication* ApplicationInstance()
{
    // Never freed: forms and windows may outlive every static destructor order.
    static TApplication* app = new TApplication(nullptr);
    return app;
}

TApplication* Application = ApplicationInstance();

TApplication::TApplication(TComponent* AOwner) : Inherited(AOwner), FTitle(ProgramName()) {}

TApplication::~TApplication() = default;

String TApplication::Title() const
{
    if (!FTitleSet && FMainForm && !FMainForm->Caption().empty())
        return FMainForm->Caption();
    return FTitle;
}

void TApplication::Initialize()
{
    // Every call installs it again: a test desktop may have replaced it meanwhile.
    InstallHost(std::make_unique<TApplicationHost>());
    // A missing font configuration is reported here, to the caller, rather than by the first
    // paint inside the loop, where the report's own message box could not draw its text.
    LoadRuntimeData();
}

void TApplication::FormCreated(TForm* Form)
{
    if (!FMainForm) {
        FMainForm = Form;
        Form->FreeNotification(this);
    }
    Form->DoCreate();
}

void TApplication::FormDestroying(TForm* Form)
{
    if (Form == FMainForm)
        FMainForm = nullptr;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm)
        FMainForm = nullptr;
}

void TApplication::Run()
{
    Initialize();
    if (!FMainForm)
        return;
    FMainForm->Show();
    const bool canWait = !BackendInstalled() || std::string_view(CurrentBackend().Name()) != "headless";
    while (!Terminated() && FMainForm && FMainForm->Visible()) {
        if (ProcessMessage())
            continue;
        PaintDirtyWindows();
        DoIdle();
        if (ProcessMessage())
            continue;
        // The headless desktop has nothing more to give once its scripted input is used up.
        if (!canWait)
            break;
        HandleMessage();
    }
}

int TApplication::HintPause() const { return THints::Instance().Pause(); }
void TApplication::SetHintPause(int Value) { THints::Instance().SetPause(Value); }
int TApplication::HintHidePause() const { return THints::Instance().HidePause(); }
void TApplication::SetHintHidePause(int Value) { THints::Instance().SetHidePause(Value); }

void TApplication::ProcessMessages()
{
    ::ProcessMessages();
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

bool TApplication::Terminated() const
{
    return ::Terminated();
}

void TApplication::DoIdle()
{
    bool done = true;
    if (OnIdle)
        OnIdle(this, done);
}

void TApplication::HandleException(TObject*)
{
    HandleException(std::current_exception());
}

void TApplication::ReportToStandardError(std::exception_ptr First, std::exception_ptr Second) const noexcept
{
    try {
        const std::string title = StringToUTF8(FTitle);
        std::string text;
        if (Second)
            text = title + ": an error could not be reported: " + DescribeForStandardError(First) + "\n" + title +
                   ": reporting it failed: " + DescribeForStandardError(Second) + "\n";
        else
            text = title + ": an error while another was being reported: " + DescribeForStandardError(First) + "\n";
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    } catch (...) {
        std::fputs("an error could not be reported\n", stderr);
    }
}

void TApplication::HandleException(std::exception_ptr Error)
{
    if (!Error)
        return;
    // NOTE: a failure while a report is on screen (its box runs a modal loop, which paints and
    // dispatches) goes to standard error: another box would stack on the first, and one fault
    // that comes back with every paint would stack them without end.
    if (FReporting > 0) {
        if (!IsAbort(Error))
            ReportToStandardError(Error, nullptr);
        return;
    }
    ++FReporting;
    TScopeGuard done([&] { --FReporting; });
    try {
        Report(Error);
    } catch (...) {
        // The report itself failed (the box, or OnException): both go to standard error, and
        // nothing leaves here, which would end the loop that handed the error over.
        ReportToStandardError(Error, std::current_exception());
    }
}

void TApplication::Report(std::exception_ptr Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (OnException)
            OnException(this, e);
        else
            ShowException(e);
    } catch (const std::exception& e) {
        const Exception wrapped(UTF8ToString(e.what()));
        if (OnException)
            OnException(this, wrapped);
        else
            ShowException(wrapped);
    } catch (...) {
        const Exception wrapped(u"An exception of an unknown kind was raised");
        if (OnException)
            OnException(this, wrapped);
        else
            ShowException(wrapped);
    }
}

void TApplication::ShowException(const Exception& E)
{
    std::unique_ptr<TForm> box(CreateMessageDialog(E.Message(), mtError, {mbOK}));
    box->SetCaption(Title());
    box->ShowModal();
}
