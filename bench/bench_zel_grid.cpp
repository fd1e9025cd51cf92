// The extended grid's repaint: a page costs the same with a thousand records as with a million
// (nothing per frame grows with the data set or the selection), and a page of check-box or
// button cells costs about what a page of text cells of the same size does.

#include "Headless.h"
#include "TBenchHost.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "zelDBGrid.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

namespace {

using namespace zelDBGrid;

struct TScene {
    std::unique_ptr<TBenchHost> Host;
    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    TZelDBGrid* Grid = nullptr;

    explicit TScene(int Records)
    {
        Data = std::make_unique<TClientDataSet>(nullptr);
        Data->FieldDefs().Add(u"EmpNo", ftInteger);
        Data->FieldDefs().Add(u"Flag", ftString, 4);
        Data->FieldDefs().Add(u"Name", ftString, 20);
        Data->SetDefaultOrder(u"EmpNo");
        Data->SetPrimaryKey(u"EmpNo");
        Data->CreateDataSet();
        Data->DisableControls();
        for (int i = 1; i <= Records; ++i) {
            Data->Append();
            Data->FieldByName(u"EmpNo")->SetAsInteger(i);
            Data->FieldByName(u"Flag")->SetAsString(i % 3 == 0 ? u"1" : i % 3 == 1 ? u"0" : u"?");
            Data->FieldByName(u"Name")->SetAsString(u"Name " + IntToStr(i));
            Data->Post();
        }
        Data->First();
        Data->EnableControls();
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TBenchHost>();
        Grid = new TZelDBGrid(Host.get());
        Grid->SetOptions(Grid->Options() + dgMultiSelect);
        Host->ShowGrid(*Grid, *Source);
    }

    // Every column shows the same kind of cell, with the same width.
    void ShowAs(zelDBGrid::TControlStyle Style)
    {
        for (int i = 0; i < Grid->Columns()->Count(); ++i) {
            auto* column = static_cast<TZelColumn*>(Grid->Columns()->Items(i));
            column->SetControlStyle(Style);
            column->SetWidth(120);
        }
        THeadlessBackend::Current().PumpUntilIdle();
    }
};

TScene& Scene(int Records)
{
    static bool installed = [] {
        THeadlessBackend::Install();
        return true;
    }();
    (void)installed;
    // Kept until the process ends: torn down after the desktop, they would outlive its windows.
    static auto* scenes = new std::map<int, std::unique_ptr<TScene>>;
    auto& scene = (*scenes)[Records];
    if (!scene)
        scene = std::make_unique<TScene>(Records);
    return *scene;
}

// range(0): records; range(1): the cells' TControlStyle; range(2): 1 with every other record
// selected (selection colours on half the rows).
void BM_ZelRepaint(benchmark::State& State)
{
    TScene& s = Scene(static_cast<int>(State.range(0)));
    s.ShowAs(static_cast<zelDBGrid::TControlStyle>(State.range(1)));
    s.Grid->SelectedRows()->Clear();
    if (State.range(2) != 0) {
        s.Data->DisableControls();
        for (s.Data->First(); !s.Data->EOF(); s.Data->MoveBy(2))
            s.Grid->SelectedRows()->SetCurrentRowSelected(true);
        s.Data->First();
        s.Data->EnableControls();
    }
    THeadlessBackend::Current().PumpUntilIdle();
    for (auto _ : State)
        s.Grid->Repaint();
    State.counters["selected"] = s.Grid->SelectedRows()->Count();
}
BENCHMARK(BM_ZelRepaint)
    ->ArgsProduct({{1000, 1000000}, {csNone, csCheckBox, csButton}, {0, 1}})
    ->ArgNames({"records", "style", "every_other_selected"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
