// One frame of a grid-like scene, 594 x 402 pixels: a title row, 22 data rows of 7 columns
// of short text, grid lines and a check box in each row's indicator cell, drawn into an
// image surface the way the grid paints through its canvas; beside it the floor, the same
// frame drawn by a few lines of plain cairo and pango. The table at the end gives the frame
// of the same page and of a new page (texts not drawn a moment ago) as multiples of it.

#include "Graphics.h"
#include "TRatioReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <optional>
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

// --- the floor: plain cairo and pango, one layout reused for every cell

struct TFloorCanvas {
    cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    cairo_t* Cr = cairo_create(Surface);
    PangoLayout* Layout = pango_cairo_create_layout(Cr);

    TFloorCanvas()
    {
        PangoFontDescription* font = pango_font_description_from_string("Tahoma");
        pango_font_description_set_absolute_size(font, 11 * PANGO_SCALE);
        pango_layout_set_font_description(Layout, font);
        pango_font_description_free(font);
    }
    ~TFloorCanvas()
    {
        g_object_unref(Layout);
        cairo_destroy(Cr);
        cairo_surface_destroy(Surface);
    }
    TFloorCanvas(const TFloorCanvas&) = delete;
    TFloorCanvas& operator=(const TFloorCanvas&) = delete;

    void Fill(int L, int T, int R, int B, double Grey)
    {
        cairo_set_source_rgb(Cr, Grey, Grey, Grey);
        cairo_rectangle(Cr, L, T, R - L, B - T);
        cairo_fill(Cr);
    }
    void Text(const std::string& Utf8, int L, int T, int R, bool Right)
    {
        pango_layout_set_text(Layout, Utf8.data(), static_cast<int>(Utf8.size()));
        int w = 0, h = 0;
        pango_layout_get_pixel_size(Layout, &w, &h);
        cairo_set_source_rgb(Cr, 0, 0, 0);
        cairo_move_to(Cr, Right ? R - w : L, T);
        pango_cairo_show_layout(Cr, Layout);
    }
};

std::vector<std::string> Utf8Texts(int Salt)
{
    std::vector<std::string> t;
    for (const String& s : CellTexts(Salt))
        t.push_back(StringToUTF8(s));
    return t;
}

void DrawFloorFrame(TFloorCanvas& C, const std::vector<std::string>& Texts)
{
    static const std::string titles[Cols] = {"EmpNo", "FirstName", "LastName", "PhoneExt", "HireDate", "Salary", "Dept"};
    C.Fill(0, 0, Width, Height, 1.0);
    for (int row = -1; row < Rows; ++row) {
        const int top = row < 0 ? 0 : TitleHeight + 1 + row * (RowHeight + 1);
        const int bottom = top + (row < 0 ? TitleHeight : RowHeight);
        C.Fill(0, top, IndicatorWidth, bottom, 0.94);
        if (row >= 0) {
            // The check box: a frame, and a tick in the checked ones.
            const double l = IndicatorWidth / 2 - 6.5, t = top + RowHeight / 2 - 6.5;
            cairo_set_source_rgb(C.Cr, 0.3, 0.3, 0.3);
            cairo_set_line_width(C.Cr, 1);
            cairo_rectangle(C.Cr, l, t, 12, 12);
            cairo_stroke(C.Cr);
            if (row % 4 == 1) {
                cairo_move_to(C.Cr, l + 3, t + 6);
                cairo_line_to(C.Cr, l + 5, t + 9);
                cairo_line_to(C.Cr, l + 9, t + 3);
                cairo_stroke(C.Cr);
            }
        }
        int left = IndicatorWidth + 1;
        for (int col = 0; col < Cols; ++col) {
            const int right = left + ColWidths[col];
            C.Fill(left, top, right, bottom, row < 0 ? 0.94 : row % 4 == 1 ? 0.85 : 1.0);
            const bool alignRight = (col == 0 || col == 3 || col == 5) && row >= 0;
            C.Text(row < 0 ? titles[col] : Texts[static_cast<std::size_t>(row * Cols + col)], left + 2, top + 2, right - 2, alignRight);
            left = right + 1;
        }
    }
    cairo_set_source_rgb(C.Cr, 0.75, 0.75, 0.75);
    for (int row = 0; row <= Rows; ++row) {
        const double y = TitleHeight + row * (RowHeight + 1) + 0.5;
        cairo_move_to(C.Cr, 0, y);
        cairo_line_to(C.Cr, Width, y);
    }
    double x = IndicatorWidth + 0.5;
    for (int col = 0; col <= Cols; ++col) {
        cairo_move_to(C.Cr, x, 0);
        cairo_line_to(C.Cr, x, Height);
        if (col < Cols)
            x += ColWidths[col] + 1;
    }
    cairo_stroke(C.Cr);
    cairo_surface_flush(C.Surface);
}

// The floor of BM_GridFrameClassic: the same page drawn again and again.
void BM_GridFrameClassicFloor(benchmark::State& State)
{
    TFloorCanvas canvas;
    const std::vector<std::string> texts = Utf8Texts(0);
    for (auto _ : State)
        DrawFloorFrame(canvas, texts);
}

// The floor of BM_GridFrameScrolling: a new page every frame, its texts made outside the
// timing.
void BM_GridFrameScrollingFloor(benchmark::State& State)
{
    TFloorCanvas canvas;
    int salt = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const std::vector<std::string> texts = Utf8Texts(salt += Rows);
        State.ResumeTiming();
        DrawFloorFrame(canvas, texts);
    }
}

// Each with the rows drawn as its argument, which names the pairs for the table.
BENCHMARK(BM_GridFrameClassicFloor)->Arg(Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFrameScrollingFloor)->Arg(Rows)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_GridFrameClassic)->Arg(Rows)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_GridFrameScrolling)->Arg(Rows)->Unit(benchmark::kMicrosecond);


void PrintTable(const TRatioReporter& Reporter)
{
    struct TStep {
        const char* Label;
        const char* Name;
        const char* Target;
        bool Below;   // below 1x, else at most 1x
    } steps[] = {
        {"a frame of the same page", "BM_GridFrameClassic", "below 1x", true},
        {"a frame of a new page", "BM_GridFrameScrolling", "at most 1x", false},
    };
    std::printf("\n%-52s %9s %12s\n", "frame, as a multiple of plain cairo and pango", "ratio", "target");
    for (const TStep& s : steps) {
        const std::optional<double> ratio = Reporter.Ratio(s.Name, std::string(s.Name) + "Floor", Rows);
        if (!ratio) {
            std::printf("%-52s %9s %12s\n", s.Label, "-", s.Target);
            continue;
        }
        const bool met = s.Below ? *ratio < 1.0 : *ratio <= 1.0;
        std::printf("%-52s %8.2fx %12s %s\n", s.Label, *ratio, s.Target, met ? "met" : "NOT MET");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunThenPrint(argc, argv, PrintTable);
}
