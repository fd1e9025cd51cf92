// The gallery's main block: the demonstration's command line (without its --extended and
// --write-sample), the form, and the loop.

#include "Atspi.h"
#include "CommandLine.h"
#include "GalleryForm.h"
#include "Headless.h"
#include "Startup.h"
#include "TSqlDriver.h"
#include "TickrowVersion.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* Version = TICKROW_VERSION_STR;

const char* const Help =
    "Usage: tickrow-gallery [options]\n"
    "  --backend=sdl|headless  where the window opens (sdl: a real window, the default when a\n"
    "                          display is there; headless: the virtual desktop)\n"
    "  --screenshot=FILE       start on the headless desktop, write a PNG of the main window\n"
    "                          to FILE and exit\n"
    "  --style=classic|themed|dark\n"
    "                          the look to start in (the window switches it too)\n"
    "  --tick=EMPNO[,EMPNO...] tick these records before the screenshot\n"
    "  --database=CONNECTION   show a table of a database instead of the stored one:\n"
    "                          sqlite:FILE or postgresql://USER@HOST/DATABASE\n"
    "  --table=NAME            the table shown from --database (default: employee)\n"
    "  --version               print the version and exit\n"
    "  --help                  print this text and exit\n";

using Gallery::GalleryForm;

// The command line is parsed before this check, so the two options are accepted there and turned
// down here. main calls it ahead of --version and --help, so --extended fails even beside --help.
void RefuseDemoOnly(const TCommandLine& Options)
{
    if (Options.Extended)
        throw EConvertError(u"Command line: --extended is the demonstration's; the gallery shows the extended grid anyway");
    if (Options.WriteSample)
        throw EConvertError(u"Command line: --write-sample is the demonstration's (tickrow-demo --write-sample=FILE)");
}

// Shared by both ways of starting. The form first opens on its stored employees, and ShowDatabase
// then replaces them, so CreateForm must have set GalleryForm by then.
void CreateGallery(const TCommandLine& Options)
{
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(GalleryForm);
    if (Options.Database)
        GalleryForm->ShowDatabase(UTF8ToString(*Options.Database), UTF8ToString(Options.Table.value_or("employee")), Options.LockWait);
}

// Ticks the records whose EmpNo is listed, as a user's clicks on their boxes would.
void TickRecords(const std::vector<int>& EmpNos)
{
    TDataSet* data = GalleryForm->Data();
    for (int empNo : EmpNos) {
        // Locate makes the record current and the next call ticks the current record, so the two
        // must stay in this order. An unknown number throws, and the numbers after it are not
        // tried.
        if (!data->Locate(u"EmpNo", TVariant(empNo)))
            throw EConvertError(u"--tick: no record has EmpNo " + IntToStr(empNo));
        GalleryForm->Grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    // Locate has left the last ticked record current; this goes back to the top.
    data->First();
}

// Needs Options.Screenshot to be set, which main checks. It installs the headless desktop itself,
// so the --backend choice plays no part here.
int Screenshot(const TCommandLine& Options)
{
    auto& desktop = THeadlessBackend::Install();
    ApplyStyle(Options.Style);
    CreateGallery(Options);
    GalleryForm->Show();
    TickRecords(Options.Tick);
    // Work queued by showing and ticking has to finish first, or the picture could miss it.
    desktop.PumpUntilIdle();
    THeadlessBackend::SaveControlPng(*GalleryForm, *Options.Screenshot);
    return EXIT_SUCCESS;
}

int Run(const TCommandLine& Options, const std::string& Program)
{
    // Comes before the form is created, so a failure here ends the run with no window made.
    if (!InstallBackendFor(Options.Backend, Program))
        return 2;
    ApplyStyle(Options.Style);
    CreateGallery(Options);
    TickRecords(Options.Tick);
    // Nobody can close a window on the virtual desktop, so this branch handles what is pending and
    // returns without entering Application->Run.
    if (Options.Backend == TBackendChoice::Headless) {
        GalleryForm->Show();
        THeadlessBackend::Current().PumpUntilIdle();
        std::cout << "tickrow-gallery: started on the headless desktop and ended (use --screenshot=FILE for a picture)\n";
        return EXIT_SUCCESS;
    }
    // Held in a named local so that the bridge lives as long as the loop below and is destroyed
    // when Run returns.
    const std::unique_ptr<TAccessibilityBridge> readers = StartAccessibilityBridge(GalleryForm->Caption());
    Application->Run();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const TCommandLine options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        RefuseDemoOnly(options);
        if (options.Version) {
            std::cout << "Tickrow Gallery " << Version << "\n";
            return EXIT_SUCCESS;
        }
        if (options.Help) {
            std::cout << Help;
            return EXIT_SUCCESS;
        }
        if (options.Screenshot)
            return Screenshot(options);
        // Falls back to a fixed name when the system passes no program name or an empty one.
        return Run(options, argc > 0 && argv[0][0] ? argv[0] : "tickrow-gallery");
    } catch (const ESqlCancelled&) {
        // A signal asked the program to end and cancelled the statement that held it: no error.
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        std::cerr << "tickrow-gallery: " << e.what() << "\n";
        // The same status Run returns when no backend could be installed.
        return 2;
    }
}
