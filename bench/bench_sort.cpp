// A re-sort of the in-memory table by IndexFieldNames, as a title click asks for it, beside a
// floor of std::sort over the same keys in plain vectors: by a text field (the user's
// language's order against the floor's code-unit order) and by a number. The table at the end
// gives each as a multiple of its floor at 1,000, 100,000 and 1,000,000 records.

#include "Db.h"
#include "Rtl.h"
#include "TClientDataSet.h"
#include "TRatioReporter.h"
#include "TextLocale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Two parallel vectors: Names[i] and Salaries[i] belong to the same record, so they must grow
// together.
struct TRows {
    std::vector<String> Names;
    std::vector<double> Salaries;
};

// Makes the keys for a size on the first call and keeps them under N, so the table and both floors
// sort the same data. An empty Names marks a size not made yet. The returned reference stays valid
// when other sizes are added, since std::map does not move its elements.
const TRows& Rows(int N)
{
    static std::map<int, TRows> made;
    TRows& rows = made[N];
    if (rows.Names.empty()) {
        // The fixed seed gives the same names and salaries on every run with the same standard
        // library, so runs stay comparable.
        std::mt19937 random(7);
        const String letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZäöüéÄÖÉ";
        std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
        std::uniform_int_distribution<int> length(4, 12);
        std::uniform_real_distribution<double> salary(10000, 90000);
        for (int i = 0; i < N; ++i) {
            String name;
            // The length is drawn once per name, as the loop's start value. At most 12 letters
            // come out, which fits the table's Name field of 20.
            for (int k = length(random); k > 0; --k)
                name.push_back(letters[letter(random)]);
            rows.Names.push_back(std::move(name));
            rows.Salaries.push_back(salary(random));
        }
    }
    return rows;
}

// Builds the table for a size once and hands the same one to ByName and BySalary. Both call it
// ahead of their timed loop, so filling it is not measured.
TClientDataSet& Table(int N)
{
    static std::map<int, std::unique_ptr<TClientDataSet>> made;
    auto& table = made[N];
    if (!table) {
        SetTextLocale("de_DE");
        table = std::make_unique<TClientDataSet>(nullptr);
        table->FieldDefs().Add(u"Id", ftInteger);
        table->FieldDefs().Add(u"Name", ftString, 20);
        table->FieldDefs().Add(u"Salary", ftFloat);
        table->SetDefaultOrder(u"Id");
        table->CreateDataSet();
        const TRows& rows = Rows(N);
        // The fields are looked up once and serve every record, which spares three lookups by name
        // in each pass.
        TField* id = table->FieldByName(u"Id");
        TField* name = table->FieldByName(u"Name");
        TField* salary = table->FieldByName(u"Salary");
        for (int i = 0; i < N; ++i) {
            table->Append();
            id->SetAsInteger(i);
            name->SetAsString(rows.Names[static_cast<std::size_t>(i)]);
            salary->SetAsFloat(rows.Salaries[static_cast<std::size_t>(i)]);
            table->Post();
        }
    }
    return *table;
}

// Each iteration sorts the other way round, so that every one is a full re-sort.
void Resort(benchmark::State& State, const String& Field)
{
    TClientDataSet& table = Table(static_cast<int>(State.range(0)));
    bool descending = false;
    for (auto _ : State) {
        // The first pass sorts descending, the second ascending, and so on.
        descending = !descending;
        table.SetIndexFieldNames(descending ? Field + u" DESC" : Field);
        benchmark::DoNotOptimize(table.RecNo());
    }
    table.SetIndexFieldNames(u"");
}

// Sorts a copy of Keys in each iteration, because std::sort works in place and a second pass over
// the same vector would start from sorted keys. The copy is made while the timer is paused, so
// only the sort counts.
template <typename T>
void SortFloor(benchmark::State& State, const std::vector<T>& Keys)
{
    bool descending = false;
    for (auto _ : State) {
        State.PauseTiming();
        std::vector<T> keys = Keys;
        State.ResumeTiming();
        descending = !descending;
        if (descending)
            std::sort(keys.begin(), keys.end(), [](const T& A, const T& B) { return B < A; });
        else
            std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}

void ByName(benchmark::State& State) { Resort(State, u"Name"); }
void ByNameFloor(benchmark::State& State) { SortFloor(State, Rows(static_cast<int>(State.range(0))).Names); }
void BySalary(benchmark::State& State) { Resort(State, u"Salary"); }
void BySalaryFloor(benchmark::State& State) { SortFloor(State, Rows(static_cast<int>(State.range(0))).Salaries); }

// These sizes have to match the ones PrintTable asks for, as a ratio is looked up by benchmark
// name and size.
void Sizes(benchmark::internal::Benchmark* B)
{
    B->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ByName)->Apply(Sizes);
BENCHMARK(ByNameFloor)->Apply(Sizes);
BENCHMARK(BySalary)->Apply(Sizes);
BENCHMARK(BySalaryFloor)->Apply(Sizes);

void PrintTable(const TRatioReporter& Reporter)
{
    static const struct {
        const char* Step;
        const char* Name;
    } steps[] = {
        {"re-sort by a text field (IndexFieldNames)", "ByName"},
        {"re-sort by a number field", "BySalary"},
    };
    static const int sizes[] = {1000, 100000, 1000000};
    std::printf("\n%-44s %9s %9s %9s\n", "step, as a multiple of std::sort", "1k", "100k", "1M");
    for (const auto& s : steps) {
        std::printf("%-44s", s.Step);
        for (const int n : sizes) {
            // The floor is found by name: "ByName" is divided by "ByNameFloor", so a new step
            // needs a floor registered under its own name plus "Floor".
            const std::optional<double> ratio = Reporter.Ratio(s.Name, std::string(s.Name) + "Floor", n);
            // Without a ratio, the column shows a dash. Both formats fill ten characters, 1 + 8 +
            // 1 with the "x" and 1 + 9 without, so the columns stay aligned.
            if (ratio)
                std::printf(" %8.1fx", *ratio);
            else
                std::printf(" %9s", "-");
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunThenPrint(argc, argv, PrintTable);
}
