// The steps that walk records, each beside a floor of plain C++ doing the same work on plain
// vectors in this process, at 1,000, 100,000 and 1,000,000 records. The table at the end
// gives each step as a multiple of its floor, beside the multiple it must stay within, so the
// growth from 1k to 1M shows at a glance and a slower or faster machine changes nothing.

#include "Db.h"
#include "Headless.h"
#include "Rtl.h"
#include "TBenchHost.h"
#include "TRatioReporter.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRecordPool.h"
#include "Tickrow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int VisibleRows = 25;

// The rows every table is built from, made once per size so that neither the step nor its
// floor pays for making the texts.
struct TRows {
    std::vector<long long> Keys;
    std::vector<String> Names;
    std::vector<double> Salaries;
};

const TRows& Rows(int Count)
{
    static auto* rows = new std::map<int, TRows>;
    TRows& r = (*rows)[Count];
    if (r.Keys.empty())
        for (int i = 0; i < Count; ++i) {
            r.Keys.push_back(2LL * i + 2);
            r.Names.push_back(u"Name " + IntToStr(i % 1000));
            r.Salaries.push_back(20000.0 + i % 5000 + 0.25);
        }
    return r;
}

std::unique_ptr<TClientDataSet> NewTable()
{
    auto data = std::make_unique<TClientDataSet>(nullptr);
    data->FieldDefs().Add(u"EmpNo", ftInteger);
    data->FieldDefs().Add(u"LastName", ftString, 20);
    data->FieldDefs().Add(u"Salary", ftFloat);
    data->SetDefaultOrder(u"EmpNo");
    data->SetPrimaryKey(u"EmpNo");
    data->CreateDataSet();
    return data;
}

// Append and Post, field by name, as a program fills a table.
void Fill(TClientDataSet& Data, const TRows& R)
{
    Data.DisableControls();
    for (std::size_t i = 0; i < R.Keys.size(); ++i) {
        Data.Append();
        Data.FieldByName(u"EmpNo")->SetAsInteger(R.Keys[i]);
        Data.FieldByName(u"LastName")->SetAsString(R.Names[i]);
        Data.FieldByName(u"Salary")->SetAsFloat(R.Salaries[i]);
        Data.Post();
    }
    Data.First();
    Data.EnableControls();
}

class TCountingGrid : public Tickrow::TDBGrid {
public:
    using Tickrow::TDBGrid::TDBGrid;
    int PaintedCells = 0;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++PaintedCells;
        Tickrow::TDBGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

// Bytes the allocator has handed out, small blocks and mapped ones, and the blocks the
// tables' records live in, which they map themselves.
std::size_t HeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + TRecordPool::MappedBytes();
}

// One table and check-box grid per size, built once, every record selected.
struct TScene {
    std::unique_ptr<TBenchHost> Host;
    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    TCountingGrid* Grid = nullptr;
    double BytesAllSelected = 0;

    explicit TScene(int Records)
    {
        const TRows& rows = Rows(Records);
        const std::size_t before = HeapBytes();
        Data = NewTable();
        Fill(*Data, rows);
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TBenchHost>();
        Grid = new TCountingGrid(Host.get());
        Host->ShowGrid(*Grid, *Source);
        Grid->SelectAllRecords();
        THeadlessBackend::Current().PumpUntilIdle();
        BytesAllSelected = static_cast<double>(HeapBytes() - before);
    }
};

std::map<int, std::unique_ptr<TScene>>& Scenes()
{
    // Kept until the process ends: torn down after the desktop, they would outlive its windows.
    static auto* scenes = new std::map<int, std::unique_ptr<TScene>>;
    return *scenes;
}

TScene& Scene(int Records)
{
    static bool installed = [] {
        THeadlessBackend::Install();
        return true;
    }();
    (void)installed;
    auto& scene = Scenes()[Records];
    if (!scene)
        scene = std::make_unique<TScene>(Records);
    return *scene;
}

// Bookmarks of VisibleRows records in the middle of the table, as painting asks for them.
std::vector<TBookmark> MiddleBookmarks(TClientDataSet& Data)
{
    std::vector<TBookmark> marks;
    Data.DisableControls();
    Data.SetRecNo(std::max<long long>(1, Data.RecordCount() / 2));
    for (int i = 0; i < VisibleRows && !Data.EOF(); ++i, Data.Next())
        marks.push_back(Data.GetBookmark());
    Data.First();
    Data.EnableControls();
    return marks;
}

// --- is-selected for the visible rows, all selected

void IsSelected(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    const std::vector<TBookmark> marks = MiddleBookmarks(*s.Data);
    TBookmarkList* rows = s.Grid->SelectedRows();
    int index = 0;
    for (auto _ : State)
        for (const TBookmark& mark : marks)
            benchmark::DoNotOptimize(rows->Find(mark, index));
}

void IsSelectedFloor(benchmark::State& State)
{
    const TRows& r = Rows(static_cast<int>(State.range(0)));
    const std::vector<long long>& sorted = r.Keys;
    const std::size_t from = sorted.size() / 2;
    for (auto _ : State)
        for (std::size_t i = from; i < std::min(sorted.size(), from + VisibleRows); ++i)
            benchmark::DoNotOptimize(std::binary_search(sorted.begin(), sorted.end(), sorted[i]));
}

// --- selecting every record: the grid's walk against a walk filling a sorted vector

void SelectAll(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    for (auto _ : State)
        s.Grid->SelectAllRecords();
}

// A plain C++ table keyed by EmpNo (a std::map of the rows), walked in order, each key
// appended to a sorted vector at its place.
void SelectAllFloor(benchmark::State& State)
{
    const TRows& r = Rows(static_cast<int>(State.range(0)));
    std::map<long long, std::pair<String, double>> table;
    for (std::size_t i = 0; i < r.Keys.size(); ++i)
        table.emplace(r.Keys[i], std::make_pair(r.Names[i], r.Salaries[i]));
    for (auto _ : State) {
        std::vector<long long> selected;
        for (const auto& row : table)
            if (selected.empty() || selected.back() < row.first)
                selected.push_back(row.first);
            else
                selected.insert(std::lower_bound(selected.begin(), selected.end(), row.first), row.first);
        benchmark::DoNotOptimize(selected.data());
    }
}

// --- the demonstration's salary sum: to each selected record, read its salary

void SalarySum(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    TBookmarkList& selected = *s.Grid->SelectedRows();
    TClientDataSet& data = *s.Data;
    for (auto _ : State) {
        double total = 0;
        data.DisableControls();
        const int count = selected.Count();
        for (int i = 0; i < count; ++i) {
            data.GotoBookmark(selected.Items(i));
            total += data.FieldByName(u"Salary")->AsFloat();
        }
        data.EnableControls();
        benchmark::DoNotOptimize(total);
    }
    data.First();
}

void SalarySumFloor(benchmark::State& State)
{
    const TRows& r = Rows(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        double total = 0;
        for (double salary : r.Salaries)
            total += salary;
        benchmark::DoNotOptimize(total);
    }
}

// --- building a table by Append and Post against appending the rows to a vector

void Build(benchmark::State& State)
{
    const TRows& r = Rows(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        auto data = NewTable();
        Fill(*data, r);
        State.PauseTiming();
        data.reset();
        State.ResumeTiming();
    }
}

void BuildFloor(benchmark::State& State)
{
    struct TRow {
        long long Key;
        String Name;
        double Salary;
    };
    const TRows& r = Rows(static_cast<int>(State.range(0)));
    for (auto _ : State) {
        std::vector<TRow> table;
        for (std::size_t i = 0; i < r.Keys.size(); ++i)
            table.push_back({r.Keys[i], r.Names[i], r.Salaries[i]});
        benchmark::DoNotOptimize(table.data());
        State.PauseTiming();
        table = {};
        State.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* B)
{
    B->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(IsSelected)->Apply(Sizes)->Unit(benchmark::kNanosecond);
BENCHMARK(IsSelectedFloor)->Apply(Sizes)->Unit(benchmark::kNanosecond);
BENCHMARK(SelectAll)->Apply(Sizes);
BENCHMARK(SelectAllFloor)->Apply(Sizes);
BENCHMARK(SalarySum)->Apply(Sizes);
BENCHMARK(SalarySumFloor)->Apply(Sizes);
BENCHMARK(Build)->Apply(Sizes);
BENCHMARK(BuildFloor)->Apply(Sizes);


struct TTarget {
    const char* Step;
    const char* Name;
    double Target;
};

// A click on another row's box inside the visible window: the cells painted afterwards.
int CellsPaintedByAClick(TScene& S)
{
    THeadlessBackend& desktop = THeadlessBackend::Current();
    // Every scene's window stands at the same place: only this one may show.
    for (auto& [records, other] : Scenes())
        other->Host->SetVisible(other.get() == &S);
    S.Data->First();
    desktop.PumpUntilIdle();
    const int before = S.Grid->PaintedCells;
    desktop.Click(S.Grid->ClientToScreen(S.Grid->CellCenter(0, 5)));
    desktop.PumpUntilIdle();
    return S.Grid->PaintedCells - before;
}

void PrintTable(const TRatioReporter& Reporter)
{
    // The targets hold at a million records; the smaller tables show how each ratio grows,
    // and a size above its target is named beside the verdict.
    static const TTarget targets[] = {
        {"is-selected, 25 visible rows, all selected", "IsSelected", 3},
        {"SelectAllRecords", "SelectAll", 2},
        {"salary sum (GotoBookmark + FieldByName)", "SalarySum", 15},
        {"building by Append/Post", "Build", 3},
    };
    static const int sizes[] = {1000, 100000, 1000000};
    static const char* const sizeNames[] = {"1k", "100k", "1M"};
    std::printf("\n%-44s %9s %9s %9s %8s\n", "step, as a multiple of its floor", "1k", "100k", "1M", "target");
    for (const TTarget& t : targets) {
        std::printf("%-44s", t.Step);
        std::string above;
        std::optional<double> atMillion;
        for (std::size_t k = 0; k < std::size(sizes); ++k) {
            const std::optional<double> ratio = Reporter.Ratio(t.Name, std::string(t.Name) + "Floor", sizes[k]);
            if (!ratio) {
                std::printf(" %9s", "-");
                continue;
            }
            std::printf(" %8.1fx", *ratio);
            if (sizes[k] == 1000000)
                atMillion = ratio;
            else if (*ratio > t.Target)
                above += std::string(above.empty() ? " (above at " : ", ") + sizeNames[k];
        }
        if (!above.empty())
            above += ")";
        std::printf(" %7.0fx %s%s\n", t.Target, !atMillion ? "" : *atMillion <= t.Target ? "met" : "NOT MET",
                    above.c_str());
    }
    // Is-selected must also stay flat: its time at a million records against a thousand.
    const auto small = Reporter.Times.find("IsSelected/1000");
    const auto large = Reporter.Times.find("IsSelected/1000000");
    if (small != Reporter.Times.end() && large != Reporter.Times.end())
        std::printf("%-44s %8.0fns %9s %7.0fns %8s %s\n", "is-selected time, 25 rows", small->second, "",
                    large->second, "flat", large->second <= 2 * small->second ? "met" : "NOT MET");
    const int columns = Scene(1000).Grid->ColCount();
    const int cells = CellsPaintedByAClick(Scene(1000));
    std::printf("%-44s %9d %9s %9s %8d %s\n", "cells painted by a click on another row", cells, "", "",
                2 * columns + 1, cells <= 2 * columns + 1 ? "met" : "NOT MET");
    if (Reporter.Times.count("SelectAll/1000000")) {
        const double mib = Scene(1000000).BytesAllSelected / (1024.0 * 1024.0);
        std::printf("%-44s %9s %9s %8.0fM %7dM %s\n", "memory, table and grid, all selected", "", "", mib, 100,
                    mib <= 100 ? "met" : "NOT MET");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunThenPrint(argc, argv, PrintTable);
}
