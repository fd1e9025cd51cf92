// The demonstration program's main block: initialise, create the main form, run the loop.

#include "Atspi.h"
#include "CommandLine.h"
#include "DatabaseSource.h"
#include "ExtendedColumns.h"
#include "Headless.h"
#include "Startup.h"
#include "TSqlDriver.h"
#include "TickrowVersion.h"
#include "Unit1.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* Version = TICKROW_VERSION_STR;

// With --extended the check-box grid is hidden once the form exists, so that the extended grid
// behind it shows, with its check-box and button columns at work (ExtendedColumns.h).
void ShowExtendedGrid(Unit1::TForm31& Form, bool Extended)
{
    if (!Extended)
        return;
    Form.DBGrid1->Hide();
    ShowExtendedColumns(Form);
}

// Ticks the records whose EmpNo is listed in the grid that shows, as a user's Ctrl+clicks would.
void TickRecords(Unit1::TForm31& Form, const std::vector<int>& EmpNos, bool Extended)
{
    TCustomDBGrid* grid = Extended ? static_cast<TCustomDBGrid*>(Form.ZelDBGrid1) : Form.DBGrid1;
    TDataSet* dataSet = Form.DataSource1->DataSet();
    for (int empNo : EmpNos) {
        dataSet->First();
        while (!dataSet->EOF() && dataSet->FieldByName(u"EmpNo")->AsInteger() != empNo)
            dataSet->Next();
        if (dataSet->EOF())
            throw EConvertError(u"--tick: no record has EmpNo " + IntToStr(empNo));
        grid->SelectedRows()->SetCurrentRowSelected(true);
    }
}

void UseDatabase(Unit1::TForm31& Form, const TCommandLine& Options)
{
    if (Options.Database)
        ShowDatabaseTable(Form, UTF8ToString(*Options.Database), UTF8ToString(Options.Table.value_or("employee")), Options.LockWait);
}

// Loads the stored table on the headless desktop and writes it out; no window opens.
int WriteSample(const TCommandLine& Options)
{
    THeadlessBackend::Install();
    Application->Initialize();
    Application->CreateForm(Unit1::Form31);
    WriteSampleDatabase(*Unit1::Form31, *Options.WriteSample);
    std::cout << "tickrow-demo: wrote the 42 employees to " << *Options.WriteSample << " (table employee)\n";
    return EXIT_SUCCESS;
}

int Screenshot(const TCommandLine& Options)
{
    auto& desktop = THeadlessBackend::Install();
    ApplyStyle(Options.Style);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Unit1::Form31);
    UseDatabase(*Unit1::Form31, Options);
    ShowExtendedGrid(*Unit1::Form31, Options.Extended);
    Unit1::Form31->Show();
    TickRecords(*Unit1::Form31, Options.Tick, Options.Extended);
    desktop.PumpUntilIdle();
    THeadlessBackend::SaveControlPng(*Unit1::Form31, *Options.Screenshot);
    return EXIT_SUCCESS;
}

// Program is the name it was started by, so that the hints below can be pasted as they stand.
int Run(const TCommandLine& Options, const std::string& Program)
{
    const bool headless = Options.Backend == TBackendChoice::Headless;
    if (!InstallBackendFor(Options.Backend, Program))
        return 2;
    ApplyStyle(Options.Style);

    Application->Initialize();
    Application->SetMainFormOnTaskBar(true);
    Application->CreateForm(Unit1::Form31);
    UseDatabase(*Unit1::Form31, Options);
    ShowExtendedGrid(*Unit1::Form31, Options.Extended);
    TickRecords(*Unit1::Form31, Options.Tick, Options.Extended);
    if (headless) {
        // Nobody can operate a window here: show it, settle, and end.
        Unit1::Form31->Show();
        THeadlessBackend::Current().PumpUntilIdle();
        std::cout << "tickrow-demo: started on the headless desktop and ended (use --screenshot=FILE for a picture)\n";
        return EXIT_SUCCESS;
    }
    // Readers find the program on the accessibility bus when the session asks for them.
    const std::unique_ptr<TAccessibilityBridge> readers = StartAccessibilityBridge(Unit1::Form31->Caption());
    Application->Run();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const TCommandLine options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (options.Version) {
            std::cout << "Tickrow Demo " << Version << "\n";
            return EXIT_SUCCESS;
        }
        if (options.Help) {
            std::cout << CommandLineHelp;
            return EXIT_SUCCESS;
        }
        if (options.WriteSample)
            return WriteSample(options);
        if (options.Screenshot)
            return Screenshot(options);
        return Run(options, argc > 0 && argv[0][0] ? argv[0] : "tickrow-demo");
    } catch (const ESqlCancelled&) {
        // A signal asked the program to end and cancelled the statement that held it: no error.
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        std::cerr << "tickrow-demo: " << e.what() << "\n";
        return 2;
    }
}
