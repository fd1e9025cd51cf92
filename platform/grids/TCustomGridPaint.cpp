// TCustomGrid painting: only the cells in view are visited, fixed ones first, each through
// DrawCell with its state; then the grid lines, then the focus rectangle.

#include "TCustomGrid.h"

#include "TInplaceEdit.h"

#include <algorithm>

namespace {

TColor Blend(TColor From, TColor To, int Step, int Steps)
{
    // System colours such as clHighlight have to become real RGB values before their channels can
    // be mixed.
    const TColor a = ColorToRGB(From);
    const TColor b = ColorToRGB(To);
    // Step 0 gives From and Step equal to Steps gives To; a channel going from 200 to 100 at step
    // 1 of 2 becomes 150. The max avoids a division by zero for a gradient of a single line, where
    // Steps is 0.
    auto mix = [&](int x, int y) { return static_cast<std::uint8_t>(x + (y - x) * Step / std::max(Steps, 1)); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// Lines between scrolling cells, and the darker ones between fixed cells, per look.
TColor LineColor(TGridDrawingStyle Style, bool Fixed)
{
    // An active custom style overrides the drawing style, so its own colours are used whichever
    // look is set.
    if (TStyleManager::IsCustomStyleActive())
        return StyleServices().GetSystemColor(Fixed ? clBtnShadow : clBtnFace);
    switch (Style) {
    case gdsClassic: return Fixed ? clBlack : clSilver;
    case gdsThemed: return Fixed ? RGB(0xB0, 0xB0, 0xB0) : RGB(0xE0, 0xE0, 0xE0);
    case gdsGradient: return Fixed ? RGB(0xA0, 0xA0, 0xA0) : RGB(0xE0, 0xE0, 0xE0);
    }
    return clSilver;
}

} // namespace

TGridDrawState TCustomGrid::CellState(int ACol, int ARow) const
{
    TGridDrawState state;
    // Fixed cells return early and so never carry the focused or selected states, even when they
    // share the current row in row select.
    if (ACol < FFixedCols || ARow < FFixedRows) {
        state << gdFixed;
        if (FHotTrackCell == TGridCoord{ACol, ARow})
            state << gdHotTrack;
        if (FPressedCell == TGridCoord{ACol, ARow})
            state << gdPressed;
        return state;
    }
    const bool current = FCurrent == TGridCoord{ACol, ARow};
    const bool active = IsActiveControl();
    if (current && active)
        state << gdFocused;
    // This depends on the current row alone, not on the selection or the focus.
    if (FOptions.Contains(goRowSelect) && ARow == FCurrent.Y)
        state << gdRowSelected;
    // In a selected block of an active grid the current cell therefore stays plain while its
    // neighbours are highlighted. Once the grid loses the focus, that cell is highlighted too.
    if (Selection().Contains(ACol, ARow)) {
        // The focused cell shows its focus rectangle rather than the highlight, unless asked.
        const bool plainFocus = current && active && !FOptions.Contains(goDrawFocusSelected) && !FOptions.Contains(goRowSelect);
        if (!plainFocus)
            state << gdSelected;
    }
    return state;
}

void TCustomGrid::Paint()
{
    TCanvas* canvas = Canvas();
    const TRect clip = canvas->ClipRect();
    const TAxisView h = HorzView();
    const TAxisView v = VertView();
    const int width = ClientWidth();
    const int height = ClientHeight();

    // The visible cells of each axis with their start pixels: fixed ones, then from First on.
    struct TSpan { int Index; int Start; };
    // The fixed cells come first, then those from First on, without a gap for the ones scrolled
    // away. With one fixed column, First at 5, widths of 64 and lines of 1, column 0 starts at 0,
    // column 5 at 65 and column 6 at 130. The walk ends at the client edge.
    auto visible = [](const TAxisView& a, std::vector<TSpan>& Out) {
        long long pos = 0;
        for (int i = 0; i < a.FixedCount && i < a.Count() && pos < a.ClientExtent; ++i) {
            Out.push_back({i, static_cast<int>(pos)});
            pos += a.Sizes->Size(i) + a.LineWidth;
        }
        for (int i = std::max(a.First, a.FixedCount); i < a.Count() && pos < a.ClientExtent; ++i) {
            Out.push_back({i, static_cast<int>(pos)});
            pos += a.Sizes->Size(i) + a.LineWidth;
        }
        // The returned end includes the last cell's line and is cut to the client area, so Paint
        // can tell whether an empty strip remains.
        return static_cast<int>(std::min<long long>(pos, a.ClientExtent));
    };
    std::vector<TSpan> cols;
    std::vector<TSpan> rows;
    cols.reserve(32);
    rows.reserve(64);
    const int gridRight = visible(h, cols);
    const int gridBottom = visible(v, rows);

    // Beyond the last column and row: the grid's colour.
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    // The right strip takes the full height and the bottom one stops at gridRight, so the two do
    // not overlap.
    if (gridRight < width)
        canvas->FillRect({gridRight, 0, width, height});
    if (gridBottom < height)
        canvas->FillRect({0, gridBottom, gridRight, height});

    for (const TSpan& r : rows) {
        const int rh = FRowHeights.Size(r.Index);
        // The line after a cell counts as part of it in this test. Rows wholly outside the clip
        // are skipped, which keeps small repaints cheap.
        if (r.Start >= clip.Bottom || r.Start + rh + v.LineWidth <= clip.Top)
            continue;
        for (const TSpan& c : cols) {
            const int cw = FColWidths.Size(c.Index);
            if (c.Start >= clip.Right || c.Start + cw + h.LineWidth <= clip.Left)
                continue;
            // The rectangle leaves out the separator lines; DrawGridLines fills those gaps
            // afterwards.
            PaintCell(c.Index, r.Index, {c.Start, r.Start, c.Start + cw, r.Start + rh});
        }
    }

    DrawGridLines(clip);

    // A visible editor covers the current cell and shows the focus itself, so no rectangle is
    // drawn around it.
    if (FDefaultDrawing && IsActiveControl() && !(FInplaceEdit && FEditorMode && FInplaceEdit->Visible())) {
        TRect focus = CellRect(FCurrent.X, FCurrent.Y);
        // In row select the rectangle spans the scrolling cells of the row, from the fixed columns
        // to just before the last line. An empty CellRect, for a current cell out of view, stays
        // empty and nothing is drawn.
        if (FOptions.Contains(goRowSelect) && !focus.IsEmpty()) {
            focus.Left = FixedWidth();
            focus.Right = gridRight - h.LineWidth;
        }
        if (!focus.IsEmpty() && !FOptions.Contains(goDrawFocusSelected)) {
            // The colours are set again because the last painted cell may have left its highlight
            // colours on the canvas.
            canvas->Font()->SetColor(clWindowText);
            canvas->Brush()->SetColor(Color());
            canvas->DrawFocusRect(focus);
        }
    }
}

void TCustomGrid::PaintCell(int ACol, int ARow, const TRect& Where)
{
    const TGridDrawState state = CellState(ACol, ARow);
    TCanvas* canvas = Canvas();
    // Each cell starts from the grid's own font. Otherwise the highlight text colour of a selected
    // cell would carry over to the cells painted after it.
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsSolid);
    if (state.Contains(gdFixed)) {
        canvas->Brush()->SetColor(FFixedColor);
    } else if (state.Contains(gdSelected)) {
        canvas->Brush()->SetColor(clHighlight);
        canvas->Font()->SetColor(clHighlightText);
    } else {
        canvas->Brush()->SetColor(Color());
    }
    // Brush and font are ready before this call, so an override of DrawCell finds the colours for
    // the state already chosen, even when default drawing is off.
    DrawCell(ACol, ARow, Where, state);
}

void TCustomGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (!FDefaultDrawing)
        return;
    if (AState.Contains(gdFixed))
        DrawCellBackground(ARect, FFixedColor, AState, ACol, ARow);
    else if (AState.Contains(gdSelected))
        DrawCellHighlight(ARect, AState, ACol, ARow);
    else
        DrawCellBackground(ARect, Color(), AState, ACol, ARow);
    // The raised edges need both fixed line options, and FixedCellEdgesShown limits them to the
    // classic look.
    if (AState.Contains(gdFixed) && FOptions.Contains(goFixedVertLine) && FOptions.Contains(goFixedHorzLine)
        && FixedCellEdgesShown(AState))
        DrawFixedCellEdges(ARect);
}

bool TCustomGrid::FixedCellEdgesShown(TGridDrawState State) const
{
    // A pressed cell loses its raised edges, which is what makes it look pushed in.
    return DrawingStyleInEffect() == gdsClassic && !State.Contains(gdPressed) && !TStyleManager::IsCustomStyleActive();
}

void TCustomGrid::DrawFixedCellEdges(const TRect& ARect)
{
    const HDC dc = Canvas()->Handle();
    DrawEdge(dc, ARect, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    DrawEdge(dc, ARect, BDR_RAISEDINNER, BF_TOPLEFT);
}

void TCustomGrid::DrawCellBackground(const TRect& ARect, TColor AColor, TGridDrawState AState, int, int)
{
    TCanvas* canvas = Canvas();
    const TGridDrawingStyle style = DrawingStyleInEffect();
    if (AState.Contains(gdFixed) && style == gdsThemed) {
        // Pressed wins over hot when a cell is both, as a header is while the mouse holds it down.
        const TThemedGrid part = AState.Contains(gdPressed) ? tgFixedCellPressed
                                 : AState.Contains(gdHotTrack) ? tgFixedCellHot
                                                               : tgFixedCellNormal;
        // When the theme cannot draw the part, the code falls through to the flat fill below.
        if (StyleServices().DrawElement(canvas->Handle(), StyleServices().GetElementDetails(part), ARect, &ARect))
            return;
    }
    if (AState.Contains(gdFixed) && style == gdsGradient) {
        // Top to bottom from the start colour to the end colour; reversed while pressed, a
        // shade lighter while hot.
        TColor from = FGradientStartColor;
        TColor to = FGradientEndColor;
        if (AState.Contains(gdPressed))
            std::swap(from, to);
        else if (AState.Contains(gdHotTrack))
            to = Blend(to, clWhite, 1, 2);
        // One line is filled for each pixel of height. At a height of 20 the steps run from 0 to
        // 19 out of 19, so the first line has exactly the start colour and the last exactly the
        // end colour.
        const int steps = std::max(ARect.Height(), 1);
        for (int y = ARect.Top; y < ARect.Bottom; ++y) {
            canvas->Brush()->SetColor(Blend(from, to, y - ARect.Top, steps - 1));
            canvas->FillRect({ARect.Left, y, ARect.Right, y + 1});
        }
        // The brush is left with the cell's plain colour rather than that of the last gradient
        // line, for whatever is drawn next.
        canvas->Brush()->SetColor(AColor);
        return;
    }
    // AColor is a copy, so mapping it to the style's colour does not affect the caller.
    if (TStyleManager::IsCustomStyleActive())
        AColor = StyleServices().GetSystemColor(AColor);
    canvas->Brush()->SetColor(AColor);
    canvas->FillRect(ARect);
}

void TCustomGrid::DrawCellHighlight(const TRect& ARect, TGridDrawState AState, int ACol, int ARow)
{
    TCanvas* canvas = Canvas();
    if (DrawingStyleInEffect() == gdsThemed) {
        // A failed theme drawing ends in the flat highlight at the end of the method, because the
        // gradient branch is for another style.
        if (StyleServices().DrawElement(canvas->Handle(), StyleServices().GetElementDetails(tgCellSelected), ARect, &ARect))
            return;
    }
    if (DrawingStyleInEffect() == gdsGradient) {
        const TColor base = clHighlight;
        const int steps = std::max(ARect.Height(), 1);
        for (int y = ARect.Top; y < ARect.Bottom; ++y) {
            // The gradient starts a third of the way to white and ends at the highlight colour
            // itself. A channel of 0 starts at 85 and falls to 0 at the bottom.
            canvas->Brush()->SetColor(Blend(Blend(base, clWhite, 1, 3), base, y - ARect.Top, steps - 1));
            canvas->FillRect({ARect.Left, y, ARect.Right, y + 1});
        }
        canvas->Brush()->SetColor(clHighlight);
        return;
    }
    // DrawCell comes here only for cells that are not fixed, so the themed and gradient branches
    // for fixed cells are passed by and a flat fill remains.
    DrawCellBackground(ARect, clHighlight, AState, ACol, ARow);
}

void TCustomGrid::DrawGridLines(const TRect& Clip)
{
    const TAxisView h = HorzView();
    const TAxisView v = VertView();
    if (h.LineWidth == 0 && v.LineWidth == 0)
        return;
    TCanvas* canvas = Canvas();
    const HDC dc = canvas->Handle();
    const TGridDrawingStyle style = DrawingStyleInEffect();
    const TColor fixedLine = LineColor(style, true);
    const TColor line = LineColor(style, false);
    const int fixedWidth = static_cast<int>(h.FixedExtent());
    const int fixedHeight = static_cast<int>(v.FixedExtent());

    // Extent of the grid along each axis (end of the last visible line).
    auto extent = [](const TAxisView& a) {
        // This walk must add up sizes and lines just as Paint does for its cells, or the lines
        // would end before or beyond the painted grid.
        long long pos = 0;
        for (int i = 0; i < a.FixedCount && i < a.Count() && pos < a.ClientExtent; ++i)
            pos += a.Sizes->Size(i) + a.LineWidth;
        for (int i = std::max(a.First, a.FixedCount); i < a.Count() && pos < a.ClientExtent; ++i)
            pos += a.Sizes->Size(i) + a.LineWidth;
        return static_cast<int>(std::min<long long>(pos, a.ClientExtent));
    };
    const int right = extent(h);
    const int bottom = extent(v);
    const bool fixedVert = FOptions.Contains(goFixedVertLine);
    const bool vert = FOptions.Contains(goVertLine);
    const bool fixedHorz = FOptions.Contains(goFixedHorzLine);
    const bool horz = FOptions.Contains(goHorzLine);
    const TColor back = Color();

    // Fills a line segment with the line colour when its option is set, else with the colour of
    // the cells it separates, so that an unset option leaves no stray pixels.
    auto segment = [&](const TRect& R, bool Drawn, TColor LineCol, TColor Back) {
        // Empty rectangles are expected here, for example the part below the fixed rows when the
        // client area is too low to show any of it.
        if (R.IsEmpty() || IntersectRect(R, Clip).IsEmpty())
            return;
        FillRect(dc, R, Drawn ? LineCol : Back);
    };

    if (h.LineWidth > 0) {
        // The lambda shares pos with the loops below, and their end condition relies on it moving
        // pos forward. It passes the cell, draws its line, then passes the line: a width of 64
        // puts the line at 64 and the next column at 65.
        long long pos = 0;
        auto column = [&](int i) {
            pos += h.Sizes->Size(i);
            const int x = static_cast<int>(pos);
            const bool fixedCol = i < h.FixedCount;
            // Each vertical line has two parts. Beside the fixed rows it follows the fixed line
            // option and colour, whatever the column; below them it does so only for a fixed
            // column. The min stops the first part at the grid's end when the fixed rows do not
            // fit.
            segment({x, 0, x + h.LineWidth, std::min(fixedHeight, bottom)}, fixedVert, fixedLine, FFixedColor);
            segment({x, fixedHeight, x + h.LineWidth, bottom}, fixedCol ? fixedVert : vert, fixedCol ? fixedLine : line,
                    fixedCol ? FFixedColor : back);
            pos += h.LineWidth;
        };
        for (int i = 0; i < h.FixedCount && i < h.Count() && pos < h.ClientExtent; ++i)
            column(i);
        // As in Paint, the cells between the fixed ones and First are left out, so the lines fall
        // into the gaps between the painted cells.
        for (int i = std::max(h.First, h.FixedCount); i < h.Count() && pos < h.ClientExtent; ++i)
            column(i);
    }
    if (v.LineWidth > 0) {
        long long pos = 0;
        auto row = [&](int i) {
            pos += v.Sizes->Size(i);
            const int y = static_cast<int>(pos);
            const bool fixedRow = i < v.FixedCount;
            // Horizontal lines are split in the same way, at the right edge of the fixed columns
            // instead of the lower edge of the fixed rows.
            segment({0, y, std::min(fixedWidth, right), y + v.LineWidth}, fixedHorz, fixedLine, FFixedColor);
            segment({fixedWidth, y, right, y + v.LineWidth}, fixedRow ? fixedHorz : horz, fixedRow ? fixedLine : line,
                    fixedRow ? FFixedColor : back);
            pos += v.LineWidth;
        };
        for (int i = 0; i < v.FixedCount && i < v.Count() && pos < v.ClientExtent; ++i)
            row(i);
        for (int i = std::max(v.First, v.FixedCount); i < v.Count() && pos < v.ClientExtent; ++i)
            row(i);
    }

    // Where a column is being moved to: a bar at the left edge of the target column.
    if (FGridState == gsColMoving && FMovePos >= 0 && FMovePos != FMoveIndex) {
        const long long x = h.Start(FMovePos);
        // A target that is not in view has a negative start and gets no bar.
        if (x >= 0) {
            // The side depends on the direction. For a target starting at 200 with a width of 64,
            // the bar is at 264 when the column moves right and at 200 when it moves left. It is
            // three pixels wide, from at - 1 to at + 1, and is cut at the left edge of the window.
            const int at = FMovePos > FMoveIndex ? static_cast<int>(x) + FColWidths.Size(FMovePos) : static_cast<int>(x);
            FillRect(dc, {std::max(at - 1, 0), 0, at + 2, bottom}, clHighlight);
        }
    }
}
