// Costs of the client data set's steps at 42, 100,000 and 1,000,000 records. Each step
// should cost O(1) or O(log n): the time per step may grow slowly with n, never in step.

#include "Db.h"
#include "Rtl.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

// One table per size, built once: EmpNo (key), a name, a salary.
TClientDataSet& Table(long long Count)
{
    // Kept for the whole run, because the library calls a benchmark function several times while
    // it settles the iteration count. Edits made by one benchmark therefore stay visible to the
    // next one of the same size.
    static std::map<long long, std::unique_ptr<TClientDataSet>> tables;
    auto& slot = tables[Count];
    if (!slot) {
        std::string text = "TICKROW-DATA 1\nFIELD\tEmpNo\tInteger\nFIELD\tLastName\tString\t20\nFIELD\tSalary\tFloat\n"
                           "PROPERTY\tDEFAULT_ORDER\tEmpNo\nPROPERTY\tPRIMARY_KEY\tEmpNo\nPROPERTY\tLCID\t1033\nRECORDS\t";
        text += std::to_string(Count);
        text += '\n';
        for (long long i = 0; i < Count; ++i) {
            text += "R\t";
            // Keys are even, which leaves a free odd number after each one for PostAnEditedRecord.
            // Record i = 1003 gets key 2006, Name3 and salary 21003.
            text += std::to_string(i * 2);
            text += "\tName";
            text += std::to_string(i % 1000);
            text += '\t';
            text += std::to_string(20000 + i % 5000);
            text += '\n';
        }
        text += "END\n";
        slot = std::make_unique<TClientDataSet>(nullptr);
        slot->SetData(text);
        slot->Open();
    }
    // Only the position is reset on each call; the contents stay as earlier benchmarks left them.
    slot->First();
    return *slot;
}

long long RandomRecNo(std::mt19937& Rng, long long Count)
{
    // Record numbers start at 1, so the remainder 0 to Count - 1 is shifted up by one: with Count
    // 42, a draw of 83 gives 41 and then record 42. Count must not be zero.
    return static_cast<long long>(Rng() % static_cast<unsigned long long>(Count)) + 1;
}

void WalkFirstToEof(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    TField* salary = ds.FieldByName(u"Salary");
    double sum = 0;
    for (auto _ : State) {
        sum += salary->AsFloat();
        ds.Next();
        // Wrapping round lets the iteration count exceed the table size; the jump back to the
        // first record is part of the timed cost.
        if (ds.EOF())
            ds.First();
    }
    benchmark::DoNotOptimize(sum);
    State.SetItemsProcessed(State.iterations());
}

void GetAndGotoBookmark(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    // A fixed seed gives the same sequence of positions on every run, so results can be compared.
    std::mt19937 rng(1);
    std::vector<TBookmark> marks;
    for (int i = 0; i < 1024; ++i) {
        ds.SetRecNo(RandomRecNo(rng, ds.RecordCount()));
        marks.push_back(ds.GetBookmark());
    }
    std::size_t i = 0;
    for (auto _ : State) {
        // The mask wraps the index at the 1024 marks and works only because that is a power of
        // two; change both together.
        ds.GotoBookmark(marks[i++ & 1023]);
        benchmark::DoNotOptimize(ds.GetBookmark());
    }
}

void CompareBookmarks(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    std::mt19937 rng(2);
    std::vector<TBookmark> marks;
    for (int i = 0; i < 1024; ++i) {
        ds.SetRecNo(RandomRecNo(rng, ds.RecordCount()));
        marks.push_back(ds.GetBookmark());
    }
    std::size_t i = 0;
    int total = 0;
    for (auto _ : State) {
        // The two indexes differ by 6i + 3, which is odd and so never a multiple of 1024: a mark
        // is never compared with its own slot. The first pairs are 0 with 3 and 1 with 10.
        total += ds.CompareBookmarks(marks[i & 1023], marks[(i * 7 + 3) & 1023]);
        ++i;
    }
    benchmark::DoNotOptimize(total);
}

void RecNoReadWrite(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    std::mt19937 rng(3);
    long long total = 0;
    for (auto _ : State) {
        ds.SetRecNo(RandomRecNo(rng, ds.RecordCount()));
        total += ds.RecNo() + ds.RecordCount() + (ds.IsEmpty() ? 1 : 0);
    }
    benchmark::DoNotOptimize(total);
}

// A grid of 40 rows: move the current record, then paint the window's rows.
void MoveLinkWindow(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    TDataSource source(nullptr);
    source.SetDataSet(&ds);
    TDataLink link;
    link.SetBufferCount(40);
    link.SetDataSource(&source);
    TField* empNo = ds.FieldByName(u"EmpNo");
    std::mt19937 rng(4);
    long long total = 0;
    for (auto _ : State) {
        // The remainder 0 to 120 becomes a move of -60 to 60, so some moves stay inside the 40-row
        // window and others leave it. The cast comes before the subtraction because the
        // generator's result is unsigned and would wrap below zero.
        ds.MoveBy(static_cast<int>(rng() % 121) - 60);
        // Field reads follow the link's active row, so the loop can read each row without moving
        // the data set. The saved row must be put back before the next move.
        int saved = link.ActiveRecord();
        for (int row = 0; row < link.RecordCount(); ++row) {
            link.SetActiveRecord(row);
            total += empNo->AsInteger();
        }
        link.SetActiveRecord(saved);
    }
    benchmark::DoNotOptimize(total);
    link.SetDataSource(nullptr);
}

void DeleteFromTheMiddle(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    TField* empNo = ds.FieldByName(u"EmpNo");
    TField* name = ds.FieldByName(u"LastName");
    TField* salary = ds.FieldByName(u"Salary");
    for (auto _ : State) {
        // With 42 records this is record 22, which has 21 before it.
        ds.SetRecNo(ds.RecordCount() / 2 + 1);
        long long key = empNo->AsInteger();
        ds.Delete();
        // The deleted key is added again outside the timing, so each iteration finds the same
        // count and the same key in the middle. The name and salary are not restored.
        State.PauseTiming();
        ds.Append();
        empNo->SetAsInteger(key);
        name->SetAsString(u"Again");
        salary->SetAsFloat(1);
        ds.Post();
        State.ResumeTiming();
    }
}

// The key change swaps a key with its neighbour in the same even and odd pair: 6 becomes 7, and 7
// becomes 6. Each pair holds one record, so the new key cannot collide with another.
void PostAnEditedRecord(benchmark::State& State)
{
    TClientDataSet& ds = Table(State.range(0));
    TField* salary = ds.FieldByName(u"Salary");
    TField* empNo = ds.FieldByName(u"EmpNo");
    std::mt19937 rng(5);
    for (auto _ : State) {
        ds.SetRecNo(RandomRecNo(rng, ds.RecordCount()));
        ds.Edit();
        salary->SetAsFloat(salary->AsFloat() + 1);
        // Every other post changes the key too, which moves the record in the index.
        if (rng() & 1)
            empNo->SetAsInteger(empNo->AsInteger() + 1 - 2 * (empNo->AsInteger() & 1));
        ds.Post();
    }
}

void Sizes(benchmark::internal::Benchmark* B)
{
    B->Arg(42)->Arg(100000)->Arg(1000000);
}

} // namespace

// Benchmarks run in the order registered by default, so the two that modify the shared tables come
// after those that only read them.
BENCHMARK(WalkFirstToEof)->Apply(Sizes);
BENCHMARK(GetAndGotoBookmark)->Apply(Sizes);
BENCHMARK(CompareBookmarks)->Apply(Sizes);
BENCHMARK(RecNoReadWrite)->Apply(Sizes);
BENCHMARK(MoveLinkWindow)->Apply(Sizes);
BENCHMARK(DeleteFromTheMiddle)->Apply(Sizes);
BENCHMARK(PostAnEditedRecord)->Apply(Sizes);
