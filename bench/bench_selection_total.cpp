// The gallery's status line at 1,000,000 records: what keeping the ticked count and salary sum
// costs per tick, with 10, 1,000 and 999,999 records ticked already, beside a floor of plain
// C++ doing the same bookkeeping (look the salary up by key, add it, take it off again). The
// table at the end gives each step as a multiple of its floor: a flat row is a cost that does
// not grow with the ticked records. The sum walked again per tick, as a grid without the
// change notice has to, is there for comparison and grows with them.

#include "Db.h"
#include "Headless.h"
#include "Rtl.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRatioReporter.h"
#include "TSelectionTotal.h"
#include "Tickrow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Records = 1000000;
constexpr long long Probe = Records / 2;   // the record ticked and unticked, never ticked before

double SalaryOf(long long Key) { return 20000.0 + Key % 5000 + 0.25; }

class THost : public TCustomControl {
public:
    THost() : TCustomControl(nullptr)
    {
        SetVisible(false);
        SetBounds(0, 0, 620, 420);
        SetVisible(true);
    }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TCustomControl::CreateParams(Params);
        Params.Style = WS_POPUP | WS_CLIPCHILDREN;
        Params.WndParent = nullptr;
    }
};

// One table of a million records, and per count of ticked records a grid with those ticked
// and a running total on its list.
struct TScene {
    std::unique_ptr<THost> Host;
    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    std::map<int, Tickrow::TDBGrid*> Grids;
    std::map<int, std::unique_ptr<TSelectionTotal>> Totals;

    TScene()
    {
        THeadlessBackend::Install();
        Data = std::make_unique<TClientDataSet>(nullptr);
        Data->FieldDefs().Add(u"EmpNo", ftInteger);
        Data->FieldDefs().Add(u"Salary", ftFloat);
        Data->SetDefaultOrder(u"EmpNo");
        Data->SetPrimaryKey(u"EmpNo");
        Data->CreateDataSet();
        Data->DisableControls();
        for (long long k = 1; k <= Records; ++k) {
            Data->Append();
            Data->FieldByName(u"EmpNo")->SetAsInteger(k);
            Data->FieldByName(u"Salary")->SetAsFloat(SalaryOf(k));
            Data->Post();
        }
        Data->First();
        Data->EnableControls();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<THost>();
        Host->Show();
        Host->HandleNeeded();
    }

    Tickrow::TDBGrid& Grid(int Ticked)
    {
        Tickrow::TDBGrid*& grid = Grids[Ticked];
        if (grid)
            return *grid;
        grid = new Tickrow::TDBGrid(Host.get());
        grid->SetParent(Host.get());
        grid->SetBounds(0, 0, 594, 402);
        grid->SetDataSource(Source.get());
        TBookmarkList& list = *grid->SelectedRows();
        Data->DisableControls();
        if (Ticked >= Records - 1) {
            grid->SelectAllRecords();
            Data->SetRecNo(Probe);
            list.SetCurrentRowSelected(false);
        } else {
            for (long long r = 1; r <= Ticked; ++r) {
                Data->SetRecNo(r);
                list.SetCurrentRowSelected(true);
            }
        }
        Data->EnableControls();
        Totals[Ticked] = std::make_unique<TSelectionTotal>(*grid, u"Salary");
        Data->SetRecNo(Probe);
        THeadlessBackend::Current().PumpUntilIdle();
        return *grid;
    }
};

TScene& Scene()
{
    // Kept until the process ends: torn down after the desktop, it would outlive its windows.
    static auto* scene = new TScene;
    return *scene;
}

// --- the status line's update: the notices of one tick and one untick, as the list sends them

void StatusUpdate(benchmark::State& State)
{
    const int ticked = static_cast<int>(State.range(0));
    TBookmarkList& list = *Scene().Grid(ticked).SelectedRows();
    const TBookmark probe = Scene().Data->BookmarkAt(Probe);
    for (auto _ : State) {
        list.OnChange(list, TBookmarkListChange::Added, probe);
        list.OnChange(list, TBookmarkListChange::Removed, probe);
    }
    benchmark::DoNotOptimize(Scene().Totals[ticked]->Sum());
}

// Plain C++: the salaries in a map by key; a tick looks one up and adds it, an untick takes
// it off again.
void StatusUpdateFloor(benchmark::State& State)
{
    static const auto* table = [] {
        auto* t = new std::map<long long, double>;
        for (long long k = 1; k <= Records; ++k)
            t->emplace(k, SalaryOf(k));
        return t;
    }();
    double sum = 0;
    int count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        sum += table->find(Probe)->second;
        ++count;
        benchmark::DoNotOptimize(sum);
        sum -= table->find(Probe)->second;
        --count;
        benchmark::DoNotOptimize(sum);
    }
    benchmark::DoNotOptimize(count);
}

// --- a whole tick with the status line following: the user's Ctrl+click, without the paint

void Tick(benchmark::State& State)
{
    const int ticked = static_cast<int>(State.range(0));
    TBookmarkList& list = *Scene().Grid(ticked).SelectedRows();
    for (auto _ : State) {
        list.SetCurrentRowSelected(true);
        list.SetCurrentRowSelected(false);
    }
    THeadlessBackend::Current().PumpUntilIdle();
}

// --- for comparison: the sum walked again over the ticked records, once per tick

void WalkedAgain(benchmark::State& State)
{
    const int ticked = static_cast<int>(State.range(0));
    Scene().Grid(ticked);
    TSelectionTotal& total = *Scene().Totals[ticked];
    for (auto _ : State)
        total.Recount();
    benchmark::DoNotOptimize(total.Sum());
}

void TickedCounts(benchmark::internal::Benchmark* B)
{
    B->Arg(10)->Arg(1000)->Arg(Records - 1)->Unit(benchmark::kNanosecond);
}

BENCHMARK(StatusUpdate)->Apply(TickedCounts);
BENCHMARK(StatusUpdateFloor)->Apply(TickedCounts);
BENCHMARK(Tick)->Apply(TickedCounts);
BENCHMARK(WalkedAgain)->Apply(TickedCounts);   // nanoseconds too: the table compares raw times


// Each step against the status line's floor at the same count, and whether the row stays
// flat: at 999,999 ticked within Flat times of what it is at 10.
void PrintTable(const TRatioReporter& Reporter)
{
    struct TRow {
        const char* Step;
        const char* Name;
        bool MustStayFlat;
    };
    static const TRow rows[] = {
        {"status line update per tick and untick", "StatusUpdate", true},
        {"tick and untick with the status line", "Tick", true},
        {"sum walked again per tick (no notice)", "WalkedAgain", false},
    };
    constexpr double Flat = 3;
    static const int counts[] = {10, 1000, Records - 1};
    std::printf("\n1,000,000 records; %-40s %9s %9s %9s\n", "step, as a multiple of its floor", "10", "1k", "999,999");
    for (const TRow& r : rows) {
        std::printf("%-60s", r.Step);
        std::vector<double> ratios;
        for (int n : counts) {
            const std::optional<double> ratio = Reporter.Ratio(r.Name, "StatusUpdateFloor", n);
            if (!ratio) {
                std::printf(" %9s", "-");
                continue;
            }
            ratios.push_back(*ratio);
            std::printf(" %8.1fx", ratios.back());
        }
        if (r.MustStayFlat && ratios.size() == 3)
            std::printf("  flat within %.0fx: %s", Flat, ratios[2] <= Flat * ratios[0] ? "met" : "NOT MET");
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunThenPrint(argc, argv, PrintTable);
}
