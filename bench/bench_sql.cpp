// The grid over a SQLite table beside the same grid over the in-memory table: opening, a
// repaint, a thumb jump to the middle, selecting every record and the salary loop. Over SQL
// each must cost about what it costs in memory, and a repaint or a jump must not grow with the
// table (1,000,000 and 10,000,000 rows; the in-memory table at 1,000,000).

#include "Grids.h"
#include "Headless.h"
#include "Sql.h"
#include "StrCat.h"
#include "TBenchHost.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class TEngineKind { Memory, Sqlite };

class TBenchGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;
    using TCustomDBGrid::SelectAll;
};

fs::path SqliteFile(long long Records)
{
    const fs::path file = fs::temp_directory_path() / ("tickrow-bench-" + std::to_string(Records) + ".db");
    if (fs::exists(file))
        return file;
    const fs::path partial = file.string() + ".part";
    std::ofstream(partial).close();
    {
        TSQLConnection c(nullptr);
        c.SetConnectionString(u"sqlite:" + UTF8ToString(partial.string()));
        c.Open();
        auto d = c.Driver();
        d->Execute("CREATE TABLE employee (EmpNo INTEGER PRIMARY KEY, LastName VARCHAR(20), Salary DOUBLE PRECISION)", {});
        d->Execute("INSERT INTO employee WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                       std::to_string(Records) + ") SELECT i, 'Name ' || i, 1000.0 + i FROM n",
                   {});
    }
    fs::rename(partial, file);
    return file;
}

struct TScene {
    std::unique_ptr<TBenchHost> Host;
    std::unique_ptr<TDataSet> Data;
    std::unique_ptr<TSQLConnection> Connection;
    std::unique_ptr<TDataSource> Source;
    TBenchGrid* Grid = nullptr;

    TScene(TEngineKind Kind, long long Records)
    {
        if (Kind == TEngineKind::Memory) {
            auto data = std::make_unique<TClientDataSet>(nullptr);
            data->FieldDefs().Add(u"EmpNo", ftInteger);
            data->FieldDefs().Add(u"LastName", ftString, 20);
            data->FieldDefs().Add(u"Salary", ftFloat);
            data->SetDefaultOrder(u"EmpNo");
            data->SetPrimaryKey(u"EmpNo");
            data->CreateDataSet();
            for (long long i = 1; i <= Records; ++i) {
                data->Append();
                data->FieldByName(u"EmpNo")->SetAsInteger(i);
                data->FieldByName(u"LastName")->SetAsString(u"Name " + IntToStr(i));
                data->FieldByName(u"Salary")->SetAsFloat(1000.0 + static_cast<double>(i));
                data->Post();
            }
            Data = std::move(data);
        } else {
            Connection = std::make_unique<TSQLConnection>(nullptr);
            Connection->SetConnectionString(u"sqlite:" + UTF8ToString(SqliteFile(Records).string()));
            auto data = std::make_unique<TSQLDataSet>(nullptr);
            data->SetConnection(Connection.get());
            data->SetTableName(u"employee");
            Data = std::move(data);
        }
        Data->Open();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TBenchHost>();
        Grid = new TBenchGrid(Host.get());
        Grid->SetOptions(Grid->Options() + dgMultiSelect);
        Host->ShowGrid(*Grid, *Source);
    }
};

TScene& Scene(benchmark::State& State)
{
    static bool installed = [] {
        THeadlessBackend::Install();
        return true;
    }();
    benchmark::DoNotOptimize(installed);
    // Kept until the process ends: torn down after the desktop, they would outlive its windows.
    static auto* scenes = new std::map<std::pair<long long, long long>, std::unique_ptr<TScene>>;
    auto& scene = (*scenes)[{State.range(0), State.range(1)}];
    if (!scene)
        scene = std::make_unique<TScene>(static_cast<TEngineKind>(State.range(0)), State.range(1));
    State.SetLabel(State.range(0) == 0 ? "memory" : "sqlite");
    return *scene;
}

void Sizes(benchmark::internal::Benchmark* B)
{
    B->Args({0, 1000000})->Args({1, 1000000})->Args({1, 10000000})->ArgNames({"sql", "records"});
}

void BM_Open(benchmark::State& State)
{
    TScene& s = Scene(State);
    for (auto _ : State) {
        s.Data->Close();
        s.Data->Open();
    }
}
BENCHMARK(BM_Open)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_Repaint(benchmark::State& State)
{
    TScene& s = Scene(State);
    for (auto _ : State)
        s.Grid->Repaint();
}
BENCHMARK(BM_Repaint)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// A drop of the thumb in the middle, then back to the top: each lands on rows not fetched.
// Over SQL the places learned so far (by the jumps before, or in idle time) are kept; the
// first jump after opening is BM_FirstFarJump, and what a jump cost when it skipped from the
// table's start every time is BM_ThumbDropFromTheStart.
void BM_ThumbJumpAndRepaint(benchmark::State& State)
{
    TScene& s = Scene(State);
    const long long middle = s.Data->RecordCount() / 2;
    bool down = true;
    for (auto _ : State) {
        s.Data->SetRecNo(down ? middle + (State.iterations() % 1000) * 1000 : 1);
        s.Grid->Repaint();
        down = !down;
    }
}
BENCHMARK(BM_ThumbJumpAndRepaint)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The first far jump after opening, before anything was learned: it skips from the nearer end
// of the table, in strides that leave places behind.
void BM_FirstFarJump(benchmark::State& State)
{
    TScene& s = Scene(State);
    const long long middle = s.Data->RecordCount() / 2;
    for (auto _ : State) {
        State.PauseTiming();
        s.Data->Close();
        s.Data->Open();
        State.ResumeTiming();
        s.Data->SetRecNo(static_cast<int>(middle + State.iterations() % 1000));
        s.Grid->Repaint();
    }
}
BENCHMARK(BM_FirstFarJump)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// The jump of BM_ThumbJumpAndRepaint as it was before places were learned: the first key of
// the page found by skipping from the table's start (ORDER BY key LIMIT 1 OFFSET n), then the
// page, then the repaint of the rows already fetched.
void BM_ThumbDropFromTheStart(benchmark::State& State)
{
    TScene& s = Scene(State);
    if (!s.Connection) {
        State.SkipWithError("over SQL only");
        return;
    }
    auto driver = s.Connection->Driver();
    const long long middle = s.Data->RecordCount() / 2;
    for (auto _ : State) {
        const long long rank = middle + (State.iterations() % 1000) * 1000;
        auto rows = driver->Query("SELECT EmpNo, LastName, Salary FROM employee WHERE EmpNo >= (SELECT EmpNo FROM employee ORDER BY EmpNo "
                                  "LIMIT 1 OFFSET ?) ORDER BY EmpNo LIMIT 200",
                                  {TFieldValue(rank)});
        benchmark::DoNotOptimize(rows);
        s.Grid->Repaint();
    }
}
BENCHMARK(BM_ThumbDropFromTheStart)->Args({1, 1000000})->Args({1, 10000000})->ArgNames({"sql", "records"})->Unit(benchmark::kMicrosecond);

// Learning every place in idle time, from opening to done: the sum of the short steps.
void BM_LearnAllPlaces(benchmark::State& State)
{
    TScene& s = Scene(State);
    auto* data = dynamic_cast<TSQLDataSet*>(s.Data.get());
    if (!data) {
        State.SkipWithError("over SQL only");
        return;
    }
    long long steps = 0;
    for (auto _ : State) {
        State.PauseTiming();
        data->Close();
        data->Open();
        State.ResumeTiming();
        while (data->LearnPlaces())
            ++steps;
    }
    State.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LearnAllPlaces)->Args({1, 1000000})->Args({1, 10000000})->ArgNames({"sql", "records"})->Unit(benchmark::kMillisecond);

// A thumb drop anywhere once the places are learned.
void BM_ThumbDropAfterLearning(benchmark::State& State)
{
    TScene& s = Scene(State);
    if (auto* data = dynamic_cast<TSQLDataSet*>(s.Data.get()))
        while (data->LearnPlaces()) {
        }
    const long long count = s.Data->RecordCount();
    long long at = 1;
    for (auto _ : State) {
        at = (at * 7919 + 104729) % count + 1; // spread over the whole table
        s.Data->SetRecNo(static_cast<int>(at));
        s.Grid->Repaint();
    }
}
BENCHMARK(BM_ThumbDropAfterLearning)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_SelectAll(benchmark::State& State)
{
    TScene& s = Scene(State);
    for (auto _ : State)
        s.Grid->SelectAll();
    State.SetItemsProcessed(State.iterations() * s.Data->RecordCount());
}
BENCHMARK(BM_SelectAll)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The demonstration's loop over every selected record.
void BM_SalaryLoop(benchmark::State& State)
{
    TScene& s = Scene(State);
    if (s.Grid->SelectedRows()->Count() != s.Data->RecordCount())
        s.Grid->SelectAll();
    TBookmarkList& rows = *s.Grid->SelectedRows();
    double total = 0;
    for (auto _ : State) {
        s.Data->DisableControls();
        for (int i = 0; i < rows.Count(); ++i) {
            s.Data->GotoBookmark(rows.Items(i));
            total += s.Data->FieldByName(u"Salary")->AsFloat();
        }
        s.Data->EnableControls();
    }
    benchmark::DoNotOptimize(total);
    State.SetItemsProcessed(State.iterations() * rows.Count());
}
BENCHMARK(BM_SalaryLoop)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

// The demonstration's loop over 1,000 ticks spread evenly over the table (each far from the
// last), beside the SQL floor: one SELECT sum(...) over the same rows. "x_sql_floor" is the
// loop's time over the floor's, measured in the same run.
void BM_ScatteredTickSum(benchmark::State& State)
{
    TScene& s = Scene(State);
    const long long count = s.Data->RecordCount();
    constexpr long long Ticks = 1000;
    std::vector<TBookmark> ticks;
    std::string keys;
    for (long long i = 0; i < Ticks; ++i) {
        s.Data->SetRecNo(static_cast<int>(1 + i * (count / Ticks)));
        ticks.push_back(s.Data->Bookmark());
        keys += StrCat(i ? "," : "", std::to_string(s.Data->FieldByName(u"EmpNo")->AsInteger()));
    }
    const std::string floor = StrCat("SELECT sum(Salary) FROM employee WHERE EmpNo IN (", keys, ")");
    double total = 0;
    std::chrono::nanoseconds loop{0}, sql{0};
    for (auto _ : State) {
        const auto start = std::chrono::steady_clock::now();
        s.Data->DisableControls();
        for (const TBookmark& b : ticks) {
            s.Data->GotoBookmark(b);
            total += s.Data->FieldByName(u"Salary")->AsFloat();
        }
        s.Data->EnableControls();
        const auto walked = std::chrono::steady_clock::now();
        loop += walked - start;
        if (s.Connection) {
            State.PauseTiming();
            const auto from = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(s.Connection->Driver()->Query(floor, {}));
            sql += std::chrono::steady_clock::now() - from;
            State.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(total);
    if (sql.count() > 0)
        State.counters["x_sql_floor"] = static_cast<double>(loop.count()) / static_cast<double>(sql.count());
    State.SetItemsProcessed(State.iterations() * Ticks);
}
BENCHMARK(BM_ScatteredTickSum)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace
