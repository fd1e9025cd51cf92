// A full repaint of a 594 x 402 grid showing 22 rows: the cost does not depend on how many
// rows the grid has, because only the cells in view are visited.

#include "Controls.h"
#include "Grids.h"
#include "Headless.h"
#include "StrCat.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class TBenchGrid : public TCustomGrid {
public:
    using Inherited = TCustomGrid;
    using TCustomGrid::TCustomGrid;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        Inherited::DrawCell(ACol, ARow, ARect, AState);
        TRect r = ARect;
        r.Left += 2;
        const String text = UTF8ToString(StrCat("R", std::to_string(ARow), "C", std::to_string(ACol)));
        SetBkMode(Canvas()->Handle(), TRANSPARENT);
        DrawTextW(Canvas()->Handle(), text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
};

// An invisible top-level window, unlike the shared TBenchHost: nothing reaches the screen.
class TInvisibleHost : public TCustomControl {
public:
    TInvisibleHost() : TCustomControl(nullptr)
    {
        SetVisible(false);
        SetBounds(0, 0, 640, 480);
    }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TCustomControl::CreateParams(Params);
        Params.Style = (Params.Style & ~DWORD{WS_CHILD}) | WS_POPUP;
    }
};

void FullRepaint(benchmark::State& State)
{
    THeadlessBackend::Install();
    auto host = std::make_unique<TInvisibleHost>();
    auto grid = std::make_unique<TBenchGrid>(nullptr);
    grid->SetParent(host.get());
    grid->SetBounds(0, 0, 594, 402);
    grid->SetScrollBars(gsbNone);
    grid->SetColCount(8);
    grid->SetDefaultColWidth(73);
    // A title row and 22 data rows of 16 pixels (17 with the line) fit in 402 pixels.
    grid->SetDefaultRowHeight(16);
    grid->SetRowCount(static_cast<int>(State.range(0)));
    host->Show();
    host->HandleNeeded();
    grid->SetTopRow(grid->RowCount() / 2);
    if (grid->VisibleRowCount() != 22)
        State.SkipWithError("the grid does not show 22 rows");
    for (auto _ : State) {
        grid->Invalidate();
        grid->Update();
    }
    State.counters["rows"] = static_cast<double>(State.range(0));
    grid.reset();
    host.reset();
}

} // namespace

BENCHMARK(FullRepaint)->Arg(50)->Arg(1000000)->Unit(benchmark::kMicrosecond);
