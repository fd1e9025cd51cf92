#pragma once
// The application object: creates the forms (the first becomes the main form), runs the
// message loop until the main form closes, and reports exceptions that escape a handler in
// the standard exception box (an error dialog with the message), after which the program
// goes on. The global Application is made on first use.

#include "Controls.h"
#include "Exceptions.h"
#include "TForm.h"
#include "TickrowExport.h"

// An installation names its run-time data folder here, for the programs built against it;
// the build tree has no such header.
#if __has_include("TickrowInstallation.h")
#include "TickrowInstallation.h"
#endif

#include <exception>
#include <functional>

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class TICKROW_API TApplication : public TComponent {
public:
    using Inherited = TComponent;

    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Installs the loop's exception report, the idle processing and the data grid's
    // confirmation dialog (CreateForm and Run do it too), and loads the run-time data
    // (EOutOfResources naming the places looked at when fonts.conf is nowhere).
    void Initialize();
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
    // What the program's message boxes are titled: the title set, else the main form's caption
    // (what the user sees on the window), else the program's file name.
    String Title() const;
    void SetTitle(const String& Value)
    {
        FTitle = Value;
        FTitleSet = true;
    }

    // Creates a form of class T owned by the application; the first one becomes the main
    // form. Reference is set once the form exists (it stays as it was when creating fails).
    template <typename T>
    void CreateForm(T*& Reference)
    {
        T* form = new T(this);
        Reference = form;
        FormCreated(form);
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and runs the message loop until the main form closes or
    // Terminate is called.
    void Run();
    void ProcessMessages();
    void Terminate();
    bool Terminated() const;

    // Reports the exception in flight (call from a catch block) or Error: to OnException, or
    // in the standard exception box. Never throws: when the report itself fails, or another
    // error comes while a report is on screen, that goes to standard error instead (with the
    // first, when the first could not be shown).
    void HandleException(TObject* Sender);
    void HandleException(std::exception_ptr Error);
    // The standard exception box: an error dialog with the message.
    void ShowException(const Exception& E);

    // How long the mouse rests over a control before its hint shows, and how long the hint
    // stays, in milliseconds (500 and 2500).
    int HintPause() const;
    void SetHintPause(int Value);
    int HintHidePause() const;
    void SetHintHidePause(int Value);

    TExceptionEvent OnException;
    TIdleEvent OnIdle;
    // Tests and tools: called when a modal loop runs out of input, with the modal form.
    std::function<void(TForm& ModalForm)> OnModalIdle;

    // Runs the idle processing (OnIdle); answers whether anything was done.
    void DoIdle();
    void FormDestroying(TForm* Form);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void FormCreated(TForm* Form);
    void Report(std::exception_ptr Error);
    void ReportToStandardError(std::exception_ptr First, std::exception_ptr Second) const noexcept;

    bool FMainFormOnTaskBar = false;
    String FTitle;
    bool FTitleSet = false;
    TForm* FMainForm = nullptr;
    // Reports under way (the box of one is on screen).
    int FReporting = 0;
};

// The one application object.
TICKROW_API extern TApplication* Application;
TICKROW_API TApplication* ApplicationInstance();
