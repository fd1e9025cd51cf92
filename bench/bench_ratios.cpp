// The steps a program meets on a big table, each beside a floor of plain C++ doing the same
// work on plain vectors, at 1,000, 100,000, 1,000,000 and 10,000,000 records of seven fields
// (two integers, three texts, a date and a float). The table at the end gives each step as a
// multiple of its floor beside the multiple it must stay within, so that the growth from 1k
// to 10M shows at a glance and a slower or faster machine changes nothing.
//
// The floors, named once here:
//   build        a std::vector of row structs, one push_back a record (the texts copied);
//   is-selected  a binary search over a sorted vector of keys, once per visible row;
//   select-all   a walk over that vector appending each key to a sorted vector at its place;
//   salary       the amounts read through each selected index into that vector;
//   peak memory  the vector of rows and the vector of selected keys, the whole process's peak.
// Building and the peak are measured in a fresh child process each (the first build a
// program makes, and everything it holds), several pairs interleaved, the median kept.
// Set TICKROW_BENCH_LARGEST=1000000 to leave the ten million records out.

#include "DateUtils.h"
#include "Db.h"
#include "Headless.h"
#include "Rtl.h"
#include "StrCat.h"
#include "TBenchHost.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TInstructionCount.h"
#include "TProcessProbe.h"
#include "TRatioReporter.h"
#include "Tickrow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int Sizes[] = {1000, 100000, 1000000, 10000000};
constexpr const char* SizeNames[] = {"1k", "100k", "1M", "10M"};
constexpr int BuildProcesses = 5;

int Largest()
{
    static const int largest = [] {
        const char* v = std::getenv("TICKROW_BENCH_LARGEST");
        return v ? std::atoi(v) : Sizes[std::size(Sizes) - 1];
    }();
    return largest;
}

// --- the records: texts from small pools, so the input costs neither side memory or time

const std::vector<String>& Pool(int Which)
{
    static const auto* pools = [] {
        static const char16_t* const stems[] = {u"Given ", u"Family ", u"City "};
        auto* p = new std::vector<std::vector<String>>(3);
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 1000; ++i)
                (*p)[static_cast<std::size_t>(k)].push_back(stems[k] + IntToStr(i));
        return p;
    }();
    return (*pools)[static_cast<std::size_t>(Which)];
}

struct TRecordValues {
    long long EmpNo;
    long long DeptNo;
    const String* FirstName;
    const String* LastName;
    const String* City;
    TDateTime HireDate;
    double Salary;
};

TRecordValues RecordValues(int I)
{
    static const TDateTime firstHire = EncodeDate(1980, 1, 1);
    return {2LL * I + 2,
            100 + I % 37,
            &Pool(0)[static_cast<std::size_t>(I % 1000)],
            &Pool(1)[static_cast<std::size_t>((I * 7) % 1000)],
            &Pool(2)[static_cast<std::size_t>((I * 13) % 1000)],
            firstHire + I % 15000,
            20000.0 + I % 5000 + 0.25};
}

// The floor's table: what a program keeps in a vector of its own.
struct TRow {
    long long EmpNo;
    long long DeptNo;
    String FirstName;
    String LastName;
    String City;
    TDateTime HireDate;
    double Salary;
};

std::vector<TRow> FloorBuild(int Count)
{
    std::vector<TRow> table;
    for (int i = 0; i < Count; ++i) {
        const TRecordValues v = RecordValues(i);
        table.push_back({v.EmpNo, v.DeptNo, *v.FirstName, *v.LastName, *v.City, v.HireDate, v.Salary});
    }
    return table;
}

const std::vector<TRow>& FloorTable(int Count)
{
    static auto* tables = new std::map<int, std::vector<TRow>>;
    auto& t = (*tables)[Count];
    if (t.empty())
        t = FloorBuild(Count);
    return t;
}

// --- the library's table

template <class DataSet = TClientDataSet>
std::unique_ptr<TClientDataSet> NewTable()
{
    auto data = std::make_unique<DataSet>(nullptr);
    data->FieldDefs().Add(u"EmpNo", ftInteger);
    data->FieldDefs().Add(u"DeptNo", ftInteger);
    data->FieldDefs().Add(u"FirstName", ftString, 20);
    data->FieldDefs().Add(u"LastName", ftString, 20);
    data->FieldDefs().Add(u"City", ftString, 20);
    data->FieldDefs().Add(u"HireDate", ftDate);
    data->FieldDefs().Add(u"Salary", ftFloat);
    data->SetDefaultOrder(u"EmpNo");
    data->SetPrimaryKey(u"EmpNo");
    data->CreateDataSet();
    return data;
}

// Append and Post, field by name, as a program fills a table.
void Fill(TClientDataSet& Data, int Count)
{
    Data.DisableControls();
    for (int i = 0; i < Count; ++i) {
        const TRecordValues v = RecordValues(i);
        Data.Append();
        Data.FieldByName(u"EmpNo")->SetAsInteger(v.EmpNo);
        Data.FieldByName(u"DeptNo")->SetAsInteger(v.DeptNo);
        Data.FieldByName(u"FirstName")->SetAsString(*v.FirstName);
        Data.FieldByName(u"LastName")->SetAsString(*v.LastName);
        Data.FieldByName(u"City")->SetAsString(*v.City);
        Data.FieldByName(u"HireDate")->SetAsDateTime(v.HireDate);
        Data.FieldByName(u"Salary")->SetAsFloat(v.Salary);
        Data.Post();
    }
    Data.First();
    Data.EnableControls();
}

// A data set of its own class that keeps every read of the engine it derives from.
class TDerivedDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;
};

class TCountingGrid : public Tickrow::TDBGrid {
public:
    using Tickrow::TDBGrid::TDBGrid;
    using Tickrow::TDBGrid::IsRowSelectedAt;
    long long PaintedCells = 0;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++PaintedCells;
        Tickrow::TDBGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

// A table on a check-box grid, every record selected, the grid's window in the middle of it.
struct TScene {
    std::unique_ptr<TBenchHost> Host;
    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    TCountingGrid* Grid = nullptr;

    TScene(std::unique_ptr<TClientDataSet> Table, int Records) : Data(std::move(Table))
    {
        Fill(*Data, Records);
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TBenchHost>();
        Grid = new TCountingGrid(Host.get());
        Grid->SetOptions(Grid->Options() + dgMultiSelect);
        Host->ShowGrid(*Grid, *Source);
        Grid->SelectAllRecords();
        THeadlessBackend::Current().PumpUntilIdle();
    }

    void ShowMiddle()
    {
        Data->SetRecNo(std::max<long long>(1, Data->RecordCount() / 2));
        THeadlessBackend::Current().PumpUntilIdle();
    }
};

void InstallDesktop()
{
    static bool installed = [] {
        THeadlessBackend::Install();
        return true;
    }();
    (void)installed;
}

enum class TKind { Plain, Derived };

TScene& Scene(int Records, TKind Kind = TKind::Plain)
{
    // Kept until the process ends: torn down after the desktop, they would outlive its windows.
    static auto* scenes = new std::map<std::pair<int, TKind>, std::unique_ptr<TScene>>;
    InstallDesktop();
    auto& scene = (*scenes)[{Records, Kind}];
    if (!scene)
        scene = std::make_unique<TScene>(Kind == TKind::Plain ? NewTable() : NewTable<TDerivedDataSet>(), Records);
    // Every scene's window stands at the same place: only this one may show.
    for (auto& [key, other] : *scenes)
        other->Host->SetVisible(other.get() == scene.get());
    THeadlessBackend::Current().PumpUntilIdle();
    return *scene;
}

// --- is-selected for the visible rows, as the grid's drawing asks it

void IsSelected(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    // All but the first record: every visible row is looked up, none answered by the count.
    s.Data->First();
    s.Grid->SelectedRows()->SetCurrentRowSelected(false);
    s.ShowMiddle();
    const int rows = s.Grid->VisibleRowCount();
    for (auto _ : State)
        for (int row = 0; row < rows; ++row)
            benchmark::DoNotOptimize(s.Grid->IsRowSelectedAt(row));
    State.counters["rows"] = rows;
    s.Grid->SelectAllRecords();
}

void IsSelectedFloor(benchmark::State& State)
{
    const int count = static_cast<int>(State.range(0));
    std::vector<long long> sorted;
    sorted.reserve(static_cast<std::size_t>(count));
    for (const TRow& row : FloorTable(count))
        sorted.push_back(row.EmpNo);
    const int rows = Scene(count).Grid->VisibleRowCount();
    const std::size_t from = sorted.size() / 2;
    for (auto _ : State)
        for (std::size_t i = from; i < std::min(sorted.size(), from + static_cast<std::size_t>(rows)); ++i)
            benchmark::DoNotOptimize(std::binary_search(sorted.begin(), sorted.end(), sorted[i]));
}

// --- selecting every record

void SelectAll(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    for (auto _ : State)
        s.Grid->SelectAllRecords();
}

void SelectAllFloor(benchmark::State& State)
{
    const std::vector<TRow>& table = FloorTable(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        std::vector<long long> selected;
        for (const TRow& row : table)
            if (selected.empty() || selected.back() < row.EmpNo)
                selected.push_back(row.EmpNo);
            else
                selected.insert(std::lower_bound(selected.begin(), selected.end(), row.EmpNo), row.EmpNo);
        benchmark::DoNotOptimize(selected.data());
    }
}

// --- the salary of every selected record

double SumSalaries(TScene& S, bool ControlsOff)
{
    TBookmarkList& selected = *S.Grid->SelectedRows();
    TClientDataSet& data = *S.Data;
    double total = 0;
    if (ControlsOff)
        data.DisableControls();
    const int count = selected.Count();
    for (int i = 0; i < count; ++i) {
        data.GotoBookmark(selected.Items(i));
        total += data.FieldByName(u"Salary")->AsFloat();
    }
    if (ControlsOff)
        data.EnableControls();
    return total;
}

void SalarySum(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    for (auto _ : State)
        benchmark::DoNotOptimize(SumSalaries(s, true));
    s.Data->First();
}

void SalarySumFloor(benchmark::State& State)
{
    const std::vector<TRow>& table = FloorTable(static_cast<int>(State.range(0)));
    std::vector<std::uint32_t> selected(table.size());
    for (std::size_t i = 0; i < selected.size(); ++i)
        selected[i] = static_cast<std::uint32_t>(i);
    for (auto _ : State) {
        double total = 0;
        for (std::uint32_t index : selected)
            total += table[index].Salary;
        benchmark::DoNotOptimize(total);
    }
}

// The same loop by a program that forgot DisableControls; its floor is the loop above.
void SalaryControlsOn(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        benchmark::DoNotOptimize(SumSalaries(s, false));
        // The repaint the loop leaves behind, like EnableControls's in the loop above, is
        // the grid's and not the loop's.
        State.PauseTiming();
        THeadlessBackend::Current().PumpUntilIdle();
        State.ResumeTiming();
    }
    s.Data->First();
    THeadlessBackend::Current().PumpUntilIdle();
}

// The loop over a derived data set, and over one with a scroll handler; their floor is the
// loop over the plain one.
void SalaryDerived(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)), TKind::Derived);
    for (auto _ : State)
        benchmark::DoNotOptimize(SumSalaries(s, true));
    s.Data->First();
}

void SalaryScrollHandler(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    int scrolls = 0;
    s.Data->AfterScroll = [&scrolls](TDataSet*) { ++scrolls; };
    for (auto _ : State)
        benchmark::DoNotOptimize(SumSalaries(s, true));
    s.Data->AfterScroll = nullptr;
    s.Data->First();
    benchmark::DoNotOptimize(scrolls);
}

// --- a click on a row's box, from the mouse message until the desktop is idle

void Click(benchmark::State& State, bool OtherRow)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    THeadlessBackend& desktop = THeadlessBackend::Current();
    s.Data->First();
    desktop.PumpUntilIdle();
    long long painted = 0;
    bool upper = false;
    for (auto _ : State) {
        upper = OtherRow ? !upper : upper;
        const long long before = s.Grid->PaintedCells;
        desktop.Click(s.Grid->ClientToScreen(s.Grid->CellCenter(0, upper ? 3 : 5)));
        desktop.PumpUntilIdle();
        painted += s.Grid->PaintedCells - before;
        // Past the double-click time, so that the next click is a click of its own.
        State.PauseTiming();
        desktop.AdvanceClock(1000);
        State.ResumeTiming();
    }
    State.counters["cells"] = static_cast<double>(painted) / static_cast<double>(State.iterations());
    s.Grid->SelectAllRecords();
    desktop.PumpUntilIdle();
}

void ClickOtherRow(benchmark::State& State) { Click(State, true); }
void ClickCurrentRow(benchmark::State& State) { Click(State, false); }

void AllSizes(benchmark::internal::Benchmark* B)
{
    for (int n : Sizes)
        if (n <= Largest())
            B->Arg(n);
    B->Unit(benchmark::kMicrosecond);
}

void UpToMillion(benchmark::internal::Benchmark* B)
{
    for (int n : Sizes)
        if (n <= std::min(Largest(), 1000000))
            B->Arg(n);
    B->Unit(benchmark::kMicrosecond);
}

BENCHMARK(IsSelected)->Apply(AllSizes)->Unit(benchmark::kNanosecond);
BENCHMARK(IsSelectedFloor)->Apply(AllSizes)->Unit(benchmark::kNanosecond);
BENCHMARK(SelectAll)->Apply(AllSizes);
BENCHMARK(SelectAllFloor)->Apply(AllSizes);
BENCHMARK(SalarySum)->Apply(AllSizes);
BENCHMARK(SalarySumFloor)->Apply(AllSizes);
BENCHMARK(SalaryControlsOn)->Apply(AllSizes);
BENCHMARK(SalaryDerived)->Apply(UpToMillion);
BENCHMARK(SalaryScrollHandler)->Apply(UpToMillion);
BENCHMARK(ClickOtherRow)->Apply(UpToMillion);
BENCHMARK(ClickCurrentRow)->Apply(UpToMillion);

// --- what is measured in fresh processes, before any benchmark makes a table here

struct TProcessRow {
    double BuildRatio = 0;
    double BuildMs = 0;
    double PeakMiB = 0;
    double FloorPeakMiB = 0;
    std::optional<double> InstructionsPerRecord;   // none where the machine cannot count them
};

std::map<int, TProcessRow>& ProcessRows()
{
    static auto* rows = new std::map<int, TProcessRow>;
    return *rows;
}

void MeasureProcesses()
{
    for (int n : Sizes) {
        if (n > Largest())
            continue;
        std::vector<double> build, floorBuild, peak, floorPeak, instructions;
        for (int k = 0; k < (n >= 10000000 ? 3 : BuildProcesses); ++k) {
            const TProcessMeasure table = MeasureInChild([n] {
                Pool(0), Pool(1), Pool(2);
                auto data = NewTable();
                const double start = CpuNow();
                TInstructionCount instructions;
                Fill(*data, n);
                ReportInstructions(instructions.Stop());
                const double spent = CpuNow() - start;
                InstallDesktop();
                TScene scene(std::move(data), 0);
                scene.Grid->SelectAllRecords();
                THeadlessBackend::Current().PumpUntilIdle();
                return spent;
            });
            const TProcessMeasure plain = MeasureInChild([n] {
                Pool(0), Pool(1), Pool(2);
                const double start = CpuNow();
                std::vector<TRow> rows = FloorBuild(n);
                const double spent = CpuNow() - start;
                std::vector<long long> selected;
                for (const TRow& row : rows)
                    selected.push_back(row.EmpNo);
                benchmark::DoNotOptimize(selected.data());
                return spent;
            });
            build.push_back(table.CpuNs);
            floorBuild.push_back(plain.CpuNs);
            peak.push_back(table.PeakMiB);
            floorPeak.push_back(plain.PeakMiB);
            if (table.Instructions >= 0)
                instructions.push_back(table.Instructions / n);
        }
        ProcessRows()[n] = {Median(build) / Median(floorBuild), Median(build) / 1e6, Median(peak), Median(floorPeak),
                            instructions.empty() ? std::nullopt : std::optional<double>(Median(instructions))};
    }
}

// --- the table

struct TLine {
    const char* Step;
    const char* Target;
    // The value at a size, empty where it was not measured, and whether it meets the target.
    std::function<std::optional<double>(int)> Value;
    std::function<bool(int, double)> Meets;
    const char* Unit = "x";
};

void PrintTable(const TRatioReporter& Reporter)
{
    auto ratio = [&Reporter](const char* Step, const char* Floor) {
        return [&Reporter, Step, Floor](int N) { return Reporter.Ratio(Step, Floor, N); };
    };
    auto atMost = [](double Limit) { return [Limit](int, double V) { return V <= Limit; }; };
    auto cells = [&Reporter](const char* Name) {
        return [&Reporter, Name](int N) -> std::optional<double> {
            const auto it = Reporter.Counters.find(StrCat(Name, "/", std::to_string(N)));
            if (it == Reporter.Counters.end() || !it->second.count("cells"))
                return std::nullopt;
            return it->second.at("cells");
        };
    };
    auto process = [](double TProcessRow::*Field) {
        return [Field](int N) -> std::optional<double> {
            const auto it = ProcessRows().find(N);
            if (it == ProcessRows().end())
                return std::nullopt;
            return it->second.*Field;
        };
    };
    auto perRecord = [](int N) -> std::optional<double> {
        const auto it = ProcessRows().find(N);
        return it == ProcessRows().end() ? std::nullopt : it->second.InstructionsPerRecord;
    };
    auto micros = [&Reporter](const char* Name) {
        return [&Reporter, Name](int N) -> std::optional<double> {
            const auto it = Reporter.Times.find(StrCat(Name, "/", std::to_string(N)));
            if (it == Reporter.Times.end())
                return std::nullopt;
            return it->second;
        };
    };
    auto any = [](int, double) { return true; };
    const int columns = Scene(1000).Grid->ColCount();
    const std::vector<TLine> lines = {
        {"build by Append/Post, fresh process", "1x", process(&TProcessRow::BuildRatio), atMost(1.0)},
        {"  (its time in ms, median)", "", process(&TProcessRow::BuildMs), any, "ms"},
        {"  (instructions a record, user space, median)", "600", perRecord, atMost(600), ""},
        {"click on another row's box: cells painted", "cells", cells("ClickOtherRow"),
         [columns](int, double V) { return V <= columns + 2; }, ""},
        {"  (its time in us, until idle)", "", micros("ClickOtherRow"), any, "us"},
        {"click on the current row's box: cells painted", "cells", cells("ClickCurrentRow"),
         [columns](int, double V) { return V <= columns; }, ""},
        {"  (its time in us, until idle)", "", micros("ClickCurrentRow"), any, "us"},
        {"is-selected, visible rows, drawing path", "2x", ratio("IsSelected", "IsSelectedFloor"), atMost(2.0)},
        {"SelectAllRecords", "1x", ratio("SelectAll", "SelectAllFloor"), atMost(1.0)},
        {"salary sum through the selected bookmarks", "3x", ratio("SalarySum", "SalarySumFloor"), atMost(3.0)},
        {"  the same, controls left enabled", "3x", ratio("SalaryControlsOn", "SalarySum"), atMost(3.0)},
        {"  the same, a derived data set", "1.1x", ratio("SalaryDerived", "SalarySum"), atMost(1.1)},
        {"  the same, an AfterScroll handler", "1.1x", ratio("SalaryScrollHandler", "SalarySum"), atMost(1.1)},
        {"peak memory of the process, all selected", "100M", process(&TProcessRow::PeakMiB),
         [](int N, double V) { return N < 10000000 ? V <= 100 : V <= 1.5 * ProcessRows()[N].FloorPeakMiB; }, "M"},
        {"  the floor's peak", "", process(&TProcessRow::FloorPeakMiB), any, "M"},
    };
    std::printf("\n%-48s", "step, as a multiple of its floor");
    for (const char* name : SizeNames)
        std::printf(" %9s", name);
    std::printf(" %7s\n", "target");
    for (const TLine& line : lines) {
        std::printf("%-48s", line.Step);
        // The targets hold from a million records on; the smaller tables show how each ratio
        // grows, and a size above its target is named beside the verdict.
        std::string missed, above;
        bool judged = false;
        for (std::size_t k = 0; k < std::size(Sizes); ++k) {
            const std::optional<double> v = line.Value(Sizes[k]);
            if (!v) {
                std::printf(" %9s", "-");
                continue;
            }
            std::printf(" %8.*f%s", *v < 10 ? 2 : 0, *v, *line.Unit ? line.Unit : " ");
            const bool large = Sizes[k] >= 1000000;
            judged = judged || large;
            if (!line.Meets(Sizes[k], *v))
                (large ? missed : above) += StrCat((large ? missed : above).empty() ? "" : ", ", SizeNames[k]);
        }
        std::string verdict;
        if (*line.Target && judged)
            verdict = missed.empty() ? " met" : StrCat(" NOT MET at ", missed);
        if (*line.Target && !above.empty())
            verdict += StrCat(" (above at ", above, ")");
        std::printf(" %7s%s\n", line.Target, verdict.c_str());
    }
    std::printf("(cells: at most the ticked row's %d and the old row's indicator and focus cell; "
                "peak at 10M: at most 1.5x the floor's)\n", columns);
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything here holds a table, which a child would inherit and count; skipped
    // when listing, or when a filter leaves out the row named "Build".
    bool measure = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--benchmark_list_tests"))
            measure = false;
        else if (arg.starts_with("--benchmark_filter="))
            measure = std::regex_search("Build", std::regex(arg.substr(std::strlen("--benchmark_filter="))));
    }
    if (measure)
        MeasureProcesses();
    return RunThenPrint(argc, argv, PrintTable);
}
