// The data grid with many records: a repaint must cost the same with 42 records as with a
// million, also with every record or every other record selected; toggling, finding and
// selecting everything must stay O(log n) per record.

#include "Grids.h"
#include "Headless.h"
#include "TBenchHost.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

class TBenchGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;
    using TCustomDBGrid::SelectAll;
    int PaintedCells = 0;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++PaintedCells;
        TDBGrid::DrawCell(ACol, ARow, ARect, AState);
    }
};

// One table, grid and host per record count, built once.
struct TScene {
    std::unique_ptr<TBenchHost> Host;
    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    TBenchGrid* Grid = nullptr;

    explicit TScene(int Records)
    {
        Data = std::make_unique<TClientDataSet>(nullptr);
        Data->FieldDefs().Add(u"EmpNo", ftInteger);
        Data->FieldDefs().Add(u"LastName", ftString, 20);
        Data->FieldDefs().Add(u"Salary", ftFloat);
        Data->SetDefaultOrder(u"EmpNo");
        Data->SetPrimaryKey(u"EmpNo");
        Data->CreateDataSet();
        Data->DisableControls();
        for (int i = 1; i <= Records; ++i) {
            Data->Append();
            Data->FieldByName(u"EmpNo")->SetAsInteger(i);
            Data->FieldByName(u"LastName")->SetAsString(u"Name " + IntToStr(i));
            Data->FieldByName(u"Salary")->SetAsFloat(1000.0 + i);
            Data->Post();
        }
        Data->First();
        Data->EnableControls();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TBenchHost>();
        Grid = new TBenchGrid(Host.get());
        Grid->SetOptions(Grid->Options() + dgMultiSelect);
        Host->ShowGrid(*Grid, *Source);
    }

    void SelectEveryOther()
    {
        Grid->SelectedRows()->Clear();
        Data->DisableControls();
        Data->First();
        for (bool pick = true; !Data->EOF(); pick = !pick) {
            if (pick)
                Grid->SelectedRows()->SetCurrentRowSelected(true);
            Data->Next();
        }
        Data->First();
        Data->EnableControls();
    }
};

TScene& Scene(int Records)
{
    [[maybe_unused]] static bool installed = [] {
        THeadlessBackend::Install();
        return true;
    }();
    // Kept until the process ends: torn down after the desktop, they would outlive its windows.
    static auto* scenes = new std::map<int, std::unique_ptr<TScene>>;
    auto& scene = (*scenes)[Records];
    if (!scene)
        scene = std::make_unique<TScene>(Records);
    return *scene;
}

enum class TSelection { None, All, EveryOther };

void Prepare(TScene& S, TSelection Selection)
{
    switch (Selection) {
    case TSelection::None: S.Grid->SelectedRows()->Clear(); break;
    case TSelection::All: S.Grid->SelectAll(); break;
    case TSelection::EveryOther: S.SelectEveryOther(); break;
    }
    THeadlessBackend::Current().PumpUntilIdle();
}

void BM_Repaint(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    Prepare(s, static_cast<TSelection>(State.range(1)));
    const int before = s.Grid->PaintedCells;
    for (auto _ : State)
        s.Grid->Repaint();
    State.counters["selected"] = s.Grid->SelectedRows()->Count();
    State.counters["cells_per_paint"] = static_cast<double>(s.Grid->PaintedCells - before) / State.iterations();
}
BENCHMARK(BM_Repaint)
    ->ArgsProduct({{42, 1000000}, {0, 1, 2}})
    ->ArgNames({"records", "selection"})
    ->Unit(benchmark::kMicrosecond);

// Toggling the middle record twice, with every other record selected.
void BM_ToggleMiddle(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    Prepare(s, TSelection::EveryOther);
    s.Data->SetRecNo(s.Data->RecordCount() / 2);
    TBookmarkList* rows = s.Grid->SelectedRows();
    for (auto _ : State) {
        rows->SetCurrentRowSelected(!rows->CurrentRowSelected());
        rows->SetCurrentRowSelected(!rows->CurrentRowSelected());
    }
    s.Data->First();
}
BENCHMARK(BM_ToggleMiddle)->Arg(42)->Arg(1000000)->ArgName("records");

// Find of a listed and of an unlisted bookmark (different bookmarks, so no remembered answer).
void BM_Find(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    Prepare(s, TSelection::EveryOther);
    s.Data->First();
    const TBookmark hit = s.Data->GetBookmark();
    s.Data->Next();
    const TBookmark miss = s.Data->GetBookmark();
    s.Data->First();
    TBookmarkList* rows = s.Grid->SelectedRows();
    int index = 0;
    for (auto _ : State) {
        benchmark::DoNotOptimize(rows->Find(hit, index));
        benchmark::DoNotOptimize(rows->Find(miss, index));
    }
}
BENCHMARK(BM_Find)->Arg(42)->Arg(1000000)->ArgName("records");

// Selecting every record in record order, with the bytes held per selected record.
void BM_SelectAll(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    for (auto _ : State)
        s.Grid->SelectAll();
    State.SetItemsProcessed(State.iterations() * s.Data->RecordCount());
    State.counters["bytes_per_selected"] =
        static_cast<double>(s.Grid->SelectedRows()->Footprint()) / std::max(1, s.Grid->SelectedRows()->Count());
}
BENCHMARK(BM_SelectAll)->Arg(42)->Arg(1000000)->ArgName("records")->Unit(benchmark::kMillisecond);

} // namespace
