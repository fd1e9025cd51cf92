// One frame of a grid-like scene, 594 x 402 pixels: a title row, 22 data rows of 7 columns
// of short text, grid lines and a check box in each row's indicator cell, drawn into an
// image surface the way the grid paints through its canvas.

#include "Graphics.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int Width = 594, Height = 402, Rows = 22, Cols = 7;
constexpr int IndicatorWidth = 24, TitleHeight = 17, RowHeight = 18;
constexpr int ColWidths[Cols] = {48, 90, 90, 64, 96, 88, 80};

std::vector<String> CellTexts(int Salt)
{
    const char16_t* first[] = {u"Robert", u"Bruce", u"Kim", u"Leslie", u"Phil", u"K. J.", u"Terri", u"Stewart"};
    const char16_t* last[] = {u"Nelson", u"Young", u"Lambert", u"Johnson", u"Forest", u"Weston", u"Lee", u"Hall"};
    std::vector<String> t;
    for (int r = 0; r < Rows; ++r) {
        int k = r + Salt;
        t.push_back(IntToStr(2 + k * 3));
        t.push_back(first[k % 8]);
        t.push_back(last[(k * 5) % 8]);
        t.push_back(IntToStr(200 + (k * 37) % 700));
        t.push_back(u"19" + IntToStr(88 + k % 10) + u"-0" + IntToStr(1 + k % 9) + u"-1" + IntToStr(k % 10));
        t.push_back(IntToStr(40000 + (k * 7919) % 60000) + u".00");
        t.push_back(k % 3 ? u"Sales" : u"Engineering");
    }
    return t;
}

void DrawFrame(TCanvas& C, const std::vector<String>& Texts, bool Themed)
{
    // Cells cover the grid; only the area right of the last column needs its own fill.
    int used = IndicatorWidth + 1;
    for (int w : ColWidths)
        used += w + 1;
    C.Brush()->SetColor(clWindow);
    C.FillRect({used, 0, Width, Height});
    HDC dc = C.Handle();
    auto& style = TStyleManager::ActiveStyle();
    const char16_t* titles[Cols] = {u"EmpNo", u"FirstName", u"LastName", u"PhoneExt", u"HireDate", u"Salary", u"Dept"};
    for (int row = -1; row < Rows; ++row) {
        int top = row < 0 ? 0 : TitleHeight + 1 + row * (RowHeight + 1);
        int bottom = top + (row < 0 ? TitleHeight : RowHeight);
        // Indicator cell: a fixed cell with a check box and raised edges.
        TRect cell{0, top, IndicatorWidth, bottom};
        C.Brush()->SetColor(clBtnFace);
        C.FillRect(cell);
        if (row >= 0) {
            unsigned state = DFCS_BUTTONCHECK | (row % 4 == 1 ? DFCS_CHECKED : 0u);
            if (Themed) {
                auto details = style.GetElementDetails(row % 4 == 1 ? tbCheckBoxCheckedNormal : tbCheckBoxUncheckedNormal);
                style.DrawElement(C.Handle(), details, {cell.Left + 1, cell.Top, cell.Right, cell.Bottom});
            } else {
                int l = cell.Left + cell.Width() / 2 - 7, t = cell.Top + cell.Height() / 2 - 7;
                DrawFrameControl(C.Handle(), TRect{l, t, l + 14, t + 14}, DFC_BUTTON, state);
                DrawEdge(C.Handle(), cell, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
                DrawEdge(C.Handle(), cell, BDR_RAISEDINNER, BF_TOPLEFT);
            }
        }
        int left = IndicatorWidth + 1;
        for (int col = 0; col < Cols; ++col) {
            TRect r{left, top, left + ColWidths[col], bottom};
            if (row < 0) {
                C.Brush()->SetColor(clBtnFace);
                C.FillRect(r);
                DrawEdge(C.Handle(), r, BDR_RAISEDINNER, BF_RECT);
            } else {
                C.Brush()->SetColor(row % 4 == 1 ? TColor(16702938) : clWindow);
                C.FillRect(r);
            }
            TRect t = r;
            InflateRect(t, -2, -2);
            unsigned align = (col == 0 || col == 3 || col == 5) && row >= 0 ? DT_RIGHT : DT_LEFT;
            const String& text = row < 0 ? String(titles[col]) : Texts[static_cast<size_t>(row * Cols + col)];
            DrawTextW(C.Handle(), text.c_str(), -1, &t, align | DT_NOPREFIX);
            left = r.Right + 1;
        }
        dc = C.Handle();
    }
    // Grid lines: one pixel wide, after the cells, as the grid draws them.
    C.Pen()->SetColor(clSilver);
    for (int row = 0; row <= Rows; ++row) {
        int y = TitleHeight + row * (RowHeight + 1);
        C.MoveTo(0, y);
        C.LineTo(Width, y);
    }
    int x = IndicatorWidth;
    for (int col = 0; col <= Cols; ++col) {
        C.MoveTo(x, 0);
        C.LineTo(x, Height);
        if (col < Cols)
            x += ColWidths[col] + 1;
    }
    benchmark::DoNotOptimize(dc);
}

void BM_GridFrameClassic(benchmark::State& State)
{
    TStyleManager::SetVisualStylesEnabled(false);
    TBitmap surface(Width, Height);
    std::vector<String> texts = CellTexts(0);
    for (auto _ : State)
        DrawFrame(*surface.Canvas(), texts, false);
    TStyleManager::SetVisualStylesEnabled(true);
    State.SetItemsProcessed(State.iterations() * Rows * Cols);
}
BENCHMARK(BM_GridFrameClassic)->Unit(benchmark::kMicrosecond);

void BM_GridFrameThemed(benchmark::State& State)
{
    TBitmap surface(Width, Height);
    std::vector<String> texts = CellTexts(0);
    for (auto _ : State)
        DrawFrame(*surface.Canvas(), texts, true);
    State.SetItemsProcessed(State.iterations() * Rows * Cols);
}
BENCHMARK(BM_GridFrameThemed)->Unit(benchmark::kMicrosecond);

// Scrolling: every frame shows records not drawn a moment ago, so layouts are new.
void BM_GridFrameScrolling(benchmark::State& State)
{
    TStyleManager::SetVisualStylesEnabled(false);
    TBitmap surface(Width, Height);
    int salt = 0;
    for (auto _ : State) {
        State.PauseTiming();
        std::vector<String> texts = CellTexts(salt += Rows);
        State.ResumeTiming();
        DrawFrame(*surface.Canvas(), texts, false);
    }
    TStyleManager::SetVisualStylesEnabled(true);
    State.SetItemsProcessed(State.iterations() * Rows * Cols);
}
BENCHMARK(BM_GridFrameScrolling)->Unit(benchmark::kMicrosecond);

} // namespace
