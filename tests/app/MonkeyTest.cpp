// The seeded random-input run over the demonstration: its check-box grid, the extended grid
// alone (as --extended shows it) and the check-box grid over a SQLite copy of the table. After
// every event: no exception reported, no capture held with the buttons up, the ticks as the
// tick model reads them (and as the event's rule says, for a click on a box, the header box,
// Space and Ctrl+A), every "Salary = " box showing the sum over the data of the ticked
// records, and now and then the boxes as drawn.

#include "DemoFixture.h"

#include "DatabaseSource.h"
#include "ExtendedColumns.h"
#include "Monkey.h"
#include "SysUtils.h"
#include "TMessageForm.h"
#include "TickModel.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

namespace fs = std::filesystem;

// What the runs checked, for the figures line: boxes of the sum, rules of an event, drawings.
struct TFigures {
    // RunMonkey prints these totals and sets them back to zero, so they add up over each program
    // that one run builds.
    int Sums = 0, Rules = 0, Drawings = 0, Dialogs = 0, MostTicked = 0;
} Figures;

enum class TDemoPath { Demo, Extended, Sqlite };

// A SQLite file of the stored table, written once for a test; each run works on a copy.
class TSqliteSample {
public:
    explicit TSqliteSample(Unit1::TForm31& Form)
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer and gets
        // pattern.data() rather than a constant.
        std::string pattern = (fs::temp_directory_path() / "tickrow-monkey-XXXXXX").string();
        Folder = mkdtemp(pattern.data());
        WriteSampleDatabase(Form, (Folder / "sample.db").string());
    }
    ~TSqliteSample()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
    fs::path Copy()
    {
        // The counter makes each name new (run-1.db, then run-2.db), because copy_file fails when
        // the target exists. The sample itself is only read, so a run never sees the changes of an
        // earlier one.
        const fs::path copy = Folder / ("run-" + std::to_string(++Copies) + ".db");
        fs::copy_file(Folder / "sample.db", copy);
        return copy;
    }

    fs::path Folder;
    int Copies = 0;
};

// The fixture is built here directly, not through TEST_F, which is why TestBody is overridden with
// nothing in it. The Desktop() of the monkey interface hides the fixture's Desktop member, so the
// member is written as DemoOnDesktop::Desktop throughout.
class TDemoProgram : public DemoOnDesktop, public TMonkeyProgram {
public:
    TDemoProgram(TDemoPath Path, TSqliteSample* Sample) : FPath(Path)
    {
        if (Path == TDemoPath::Extended) {
            Grid->Hide();
            ShowExtendedColumns(*Form);
        }
        if (Path == TDemoPath::Sqlite) {
            FDatabase = Sample->Copy();
            ShowDatabaseTable(*Form, u"sqlite:" + UTF8ToString(FDatabase.string()), u"employee");
        }
        DemoOnDesktop::Desktop.AfterEachAction = nullptr;
        DemoOnDesktop::Desktop.PumpUntilIdle();
        AnswerTheApplication(DemoOnDesktop::Desktop.Backend(), Messages);
        // This model reads Grid on every path, even where Grid is hidden, because Check takes the
        // expected sum from it. The extended grid gets a second model, without a salary field; on
        // the other paths FShown stays null.
        FTicks = std::make_unique<TTickModel>(*Grid, u"EmpNo", u"Salary");
        if (Path == TDemoPath::Extended) {
            FShown = std::make_unique<TTickModel>(*Form->ZelDBGrid1, u"EmpNo");
            // Asked when the model needs it, since the answer depends on the cell that is current
            // then: a cell that takes Space for itself leaves no tick to expect.
            FShown->SpaceIsTheCells = [this] { return Form->ZelDBGrid1->CurrentCellTakesKey(VK_SPACE, {}); };
        }
    }
    ~TDemoProgram() override
    {
        // The models hold on to the grids of the form, so they go first. The base class is torn
        // down only after this body.
        FShown.reset();
        FTicks.reset();
        StopAnswering();
        std::error_code ec;
        if (!FDatabase.empty())
            fs::remove(FDatabase, ec);
    }
    void TestBody() override {}
    Unit1::TForm31& MainForm() const { return *Form; }

    TTestDesktop& Desktop() override { return DemoOnDesktop::Desktop; }
    TRect Area() override { return Form->BoundsRect(); }
    std::vector<TPoint> Spots() override
    {
        // Screen points worth hitting on purpose: the middle of the button and, where Grid is
        // showing, the header box in cell (0, 0).
        std::vector<TPoint> spots{Form->Button1->ClientToScreen({Form->Button1->Width() / 2, Form->Button1->Height() / 2})};
        if (FPath != TDemoPath::Extended)
            spots.push_back(Grid->ClientToScreen(Grid->CellCenter(0, 0)));
        return spots;
    }

    void Before(const TMonkeyEvent& E) override
    {
        // Check looks only at messages from this index on, so a box is judged once, by the event
        // that raised it. The rules of an event are foretold for Grid alone and are skipped while
        // it is hidden.
        FMessagesBefore = Messages.size();
        if (FPath != TDemoPath::Extended && FTicks->ExpectFrom(E, Form->Handle()))
            ++Figures.Rules;
    }

    std::string Check(const TMonkeyEvent& E) override
    {
        // The first check that fails returns its text and ends the method; an empty string means
        // that all held. The figures further down therefore count only events that got that far.
        if (!FStuck.empty())
            return "dialog: neither Enter nor Escape closes \"" + StringToUTF8(FStuck) + "\"";
        if (!FReports.empty())
            return "report: the program reported \"" + StringToUTF8(FReports.front()) + "\"";
        if (std::string held = CaptureLeftHeld(Form->Handle()); !held.empty())
            return held;
        // The extended grid is left out, as the data set may leave browsing there.
        TDataSet& data = *Form->DataSource1->DataSet();
        if (FPath != TDemoPath::Extended && data.State() != dsBrowse)
            return "data: the grid without editing left the data set in state " + std::to_string(static_cast<int>(data.State()));
        for (TTickModel* model : {FTicks.get(), FShown.get()})
            if (model)
                if (std::string broken = model->Check(); !broken.empty())
                    return broken;
        std::string broken;
        const std::set<long long> ticked = FTicks->Ticked(broken);
        for (std::size_t i = FMessagesBefore; i < Messages.size(); ++i) {
            if (!Messages[i].starts_with(u"Salary = "))
                continue;
            // The ticks are read after the event, so the sum must leave them as they were. The
            // wanted text goes through the same global FormatSettings, and the comparison is of
            // text, not of numbers.
            const String want = u"Salary = " + FloatToStr(FTicks->SumOf(ticked), FormatSettings);
            ++Figures.Sums;
            if (Messages[i] != want)
                return "sum: the box says \"" + StringToUTF8(Messages[i]) + "\", the ticked records " + KeysText(ticked) +
                       " add up to \"" + StringToUTF8(want) + "\"";
        }
        // Setting the variable to any value, even an empty one, writes one line an event to the
        // error stream, enough to follow a failing seed step by step.
        if (std::getenv("TICKROW_MONKEY_TRACE")) {
            TWinControl* f = FindControl(GetFocus());
            std::cerr << "T " << FEvents << " " << E.Describe() << " | cur " << FTicks->CurrentKey() << " recno " << data.RecNo()
                      << " top " << Grid->TopRow() << " row " << Grid->Row() << " col " << Grid->Col() << " focus "
                      << (f ? StringToUTF8(f->ClassName()) : "-") << " ticks " << KeysText(ticked) << " msgs " << Messages.size() << "\n";
        }
        Figures.Dialogs += static_cast<int>(Messages.size() - FMessagesBefore);
        Figures.MostTicked = std::max(Figures.MostTicked, static_cast<int>(ticked.size()));
        if (FShown)
            Figures.MostTicked = std::max(Figures.MostTicked, Form->ZelDBGrid1->SelectedRows()->Count());
        // The drawn boxes are compared only at events 8, 16, 24 and so on, counted for this
        // program. Every other check runs at each event.
        if (++FEvents % 8 == 0) {
            ++Figures.Drawings;
            for (TTickModel* model : {FTicks.get(), FShown.get()})
                if (model)
                    if (std::string drawn = model->CheckDrawn(DemoOnDesktop::Desktop); !drawn.empty())
                        return drawn;
        }
        return {};
    }

private:
    TDemoPath FPath;
    fs::path FDatabase;
    std::unique_ptr<TTickModel> FTicks, FShown;
    std::size_t FMessagesBefore = 0;
    int FEvents = 0;
};

void RunMonkey(const char* Name, std::uint64_t Seed, TDemoPath Path)
{
    // Declared before the run, whose factory uses it by reference, so the folder outlives every
    // program that works on a copy from it.
    std::unique_ptr<TSqliteSample> sample;
    if (Path == TDemoPath::Sqlite) {
        // A plain demonstration supplies the table to write. It lives only in this block and is
        // gone before the run builds its own programs.
        TDemoProgram writer(TDemoPath::Demo, nullptr);
        sample = std::make_unique<TSqliteSample>(writer.MainForm());
    }
    TMonkeyRun run(Seed, MonkeyDefaultEvents(), [&] { return std::make_unique<TDemoProgram>(Path, sample.get()); });
    const TMonkeyReport report = run.Run();
    std::cout << "[ figures  ] monkey, " << Name << ": " << report.EventsRun << " events from seed " << run.Seed() << ", "
              << Figures.Rules << " ticks foretold by a rule, " << Figures.Sums << " sums, " << Figures.Dialogs << " dialogs, "
              << Figures.Drawings << " drawings checked, at most " << Figures.MostTicked << " ticked\n";
    // Cleared for the next test, after the line above has printed them.
    Figures = {};
    EXPECT_EQ(report.Failure, "");
}

TEST(Monkey, Demo) { RunMonkey("the demonstration", 1000, TDemoPath::Demo); }
TEST(Monkey, DemoExtended) { RunMonkey("the extended grid", 2000, TDemoPath::Extended); }
TEST(Monkey, DemoOverSqlite) { RunMonkey("the demonstration over SQLite", 3000, TDemoPath::Sqlite); }

} // namespace
