// The edit's layout and painting: lines in the formatting rectangle, scrolled so that the
// caret shows; per shown line its text, then the selected part over a highlight, then the
// caret. Disabled edits show grey text on the button face.

#include "TCustomEdit.h"

#include "Gdi.h"
#include "ScopeGuard.h"
#include "TStyleManager.h"
#include "WinApi.h"

#include <algorithm>

// Lays out the shown text, maps between text positions and client points, keeps the caret in view
// and paints. Everything starts from LayoutText, the displayed text with any composition inserted
// at the caret, so positions in the shown lines differ from buffer positions after the caret while
// composing. Lines() caches the line breaks until the layout is invalidated or the formatting
// width changes, and painting, hit testing and scrolling all read that cache. Widths are measured
// with the control's current font, so a change of font or text must invalidate the layout before
// any of them runs.
int TCustomEdit::MeasureText(std::u16string_view Text) const
{
    if (Text.empty())
        return 0;
    FCanvas->SetFont(Font());
    return FCanvas->TextWidth(String(Text));
}

// At least 1, because hit testing, scrolling and painting divide by it.
int TCustomEdit::LineHeight() const
{
    FCanvas->SetFont(Font());
    return std::max(1, FCanvas->TextHeight(u"Wg"));
}

TRect TCustomEdit::FormatRect() const
{
    // A rectangle set by message is used as it stands, without margins or centring.
    if (FHasFormatRect)
        return FFormatRect;
    TRect r = ClientRect();
    InflateRect(r, -2, -1);
    // The margins can turn a very small client area inside out; it is then collapsed to zero size,
    // never negative.
    if (r.Right < r.Left)
        r.Right = r.Left;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    // A single-line edit centres its line in the height it has.
    if (!IsMultiline()) {
        // With a client height of 24 the margins leave 22; a 16 pixel line has 6 to spare, so Top
        // moves from 1 to 4. Bottom stays where it is.
        const int spare = r.Height() - LineHeight();
        if (spare > 0)
            r.Top += spare / 2;
    }
    return r;
}

const std::vector<TEditLine>& TCustomEdit::Lines() const
{
    SyncBuffer();
    const int width = FormatRect().Width();
    // The returned reference is to the cache itself, so a later rebuild replaces the lines behind
    // it.
    if (!FLinesValid || width != FLayoutWidth) {
        FLines = LayoutEditLines(LayoutText(), IsMultiline(), Wraps(), width,
                                 [this](std::u16string_view T) { return MeasureText(T); });
        // -1 marks a width not measured yet. The list is resized together with the lines, so one
        // index serves both.
        FLineWidths.assign(FLines.size(), -1);
        FLinesValid = true;
        FLayoutWidth = width;
    }
    return FLines;
}

int TCustomEdit::LineWidth(int Index) const
{
    // Lines() has to come first, as it may rebuild the width list indexed below. Index must be a
    // valid line; it is not checked.
    const auto& lines = Lines();
    int& width = FLineWidths[static_cast<std::size_t>(Index)];
    if (width < 0) {
        const TEditLine& line = lines[static_cast<std::size_t>(Index)];
        const String text = LayoutText();
        width = MeasureText(std::u16string_view(text).substr(static_cast<std::size_t>(line.Start), static_cast<std::size_t>(line.Length)));
    }
    return width;
}

int TCustomEdit::LineOffset(const TEditLine& Line) const
{
    const DWORD align = EditStyle() & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT)
        return 0;
    const int width = LineWidth(EditLineOf(Lines(), Line.Start));
    // One pixel stays free for the caret after the last character.
    const int spare = FormatRect().Width() - 1 - width;
    // A line wider than the rectangle starts at its left edge whatever the alignment. Otherwise,
    // with a width of 100 and a line of 40, spare is 59: right alignment starts at 59, centring at
    // 29.
    if (spare <= 0)
        return 0;
    return align == ES_RIGHT ? spare : spare / 2;
}

TPoint TCustomEdit::PosToClient(int Pos) const
{
    return ShownPosToClient(ShownPos(Pos));
}

TPoint TCustomEdit::ShownPosToClient(int Pos) const
{
    const auto& lines = Lines();
    const int index = EditLineOf(lines, Pos);
    const TEditLine& line = lines[static_cast<std::size_t>(index)];
    const String text = LayoutText();
    const int from = line.Start;
    // A position beyond the line's own text, such as one in its break, is placed at the line's
    // end.
    const int to = std::clamp(Pos, line.Start, line.Start + line.Length);
    const int x = MeasureText(std::u16string_view(text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    const TRect fr = FormatRect();
    // The point is not limited to the rectangle: a line above FTopLine gets a Y above its top.
    return {fr.Left + LineOffset(line) + x - FScrollX, fr.Top + (index - FTopLine) * LineHeight()};
}

int TCustomEdit::ClientToPos(TPoint P) const
{
    const auto& lines = Lines();
    const TRect fr = FormatRect();
    const int lh = LineHeight();
    const int dy = P.Y - fr.Top;
    // Rounds down for points above the rectangle too. With 16 pixel lines a dy of -1 gives row -1,
    // where plain division would give 0, so a point just above the top aims at the line before.
    const int row = dy >= 0 ? dy / lh : -((-dy + lh - 1) / lh);
    const int index = std::clamp(FTopLine + row, 0, static_cast<int>(lines.size()) - 1);
    const TEditLine& line = lines[static_cast<std::size_t>(index)];
    const int x = P.X - fr.Left - LineOffset(line) + FScrollX;
    const int shown = EditPosFromX(LayoutText(), line, x, [this](std::u16string_view T) { return MeasureText(T); });
    // A point inside the composing text is at the caret the composition stands at.
    const int caret = FBuffer.Caret();
    const int length = static_cast<int>(FComposition.size());
    // Undoes ShownPos. With the caret at 3 and two composing units, shown positions 3 to 5 all
    // give 3, and 6 gives 4.
    return shown <= caret ? shown : shown <= caret + length ? caret : shown - length;
}

void TCustomEdit::ScrollCaretIntoView()
{
    const auto& lines = Lines();
    const TRect fr = FormatRect();
    const int caret = ShownCaret();
    const int index = EditLineOf(lines, caret);
    const int count = static_cast<int>(lines.size());

    if (IsMultiline()) {
        const int visible = std::max(1, fr.Height() / LineHeight());
        FTopLine = std::clamp(FTopLine, 0, std::max(0, count - visible));
        if (index < FTopLine)
            FTopLine = index;
        else if (index >= FTopLine + visible)
            FTopLine = index - visible + 1;
    } else {
        FTopLine = 0;
    }

    // Wrapped lines are broken to fit the width, so there is nothing to scroll sideways.
    if (Wraps()) {
        FScrollX = 0;
        return;
    }
    const String text = LayoutText();
    const TEditLine& line = lines[static_cast<std::size_t>(index)];
    const int offset = LineOffset(line);
    const int caretX = offset + MeasureText(std::u16string_view(text).substr(static_cast<std::size_t>(line.Start),
                                                                             static_cast<std::size_t>(caret - line.Start)));
    const int width = std::max(1, fr.Width());
    int widest = 0;
    // The widest line of the whole text sets the limit, not just the caret's line, since all lines
    // share one horizontal scroll.
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, LineOffset(lines[static_cast<std::size_t>(i)]) + LineWidth(i));
    // Never scrolled further than the text needs (it may have become shorter).
    FScrollX = std::clamp(FScrollX, 0, std::max(0, widest + 1 - width));
    // A caret at 120 in a width of 100 gives a scroll of 21, which puts it on the last pixel
    // column, 99.
    if (caretX - FScrollX >= width)
        FScrollX = caretX - width + 1;
    else if (caretX < FScrollX)
        FScrollX = caretX;
}

// The composition goes into a copy and never into the buffer. The clamp keeps the insertion valid
// if DisplayText returns something shorter than the caret position.
String TCustomEdit::LayoutText() const
{
    String text = DisplayText();
    if (!FComposition.empty())
        text.insert(static_cast<std::size_t>(std::clamp(FBuffer.Caret(), 0, static_cast<int>(text.size()))), FComposition);
    return text;
}

// A position at the caret stays in front of the composition; only later ones move. With the caret
// at 3 and two composing units, 3 stays 3 and 4 becomes 6.
int TCustomEdit::ShownPos(int Pos) const
{
    return Pos > FBuffer.Caret() ? Pos + static_cast<int>(FComposition.size()) : Pos;
}

TRect TCustomEdit::CompositionRect() const
{
    const TPoint from = ShownPosToClient(FBuffer.Caret());
    // Only the horizontal distance is used. If the composition wraps, its end may lie left of its
    // start, and the width then falls back to 1.
    const int width = FComposition.empty() ? 1 : std::max(1, ShownPosToClient(FBuffer.Caret() + static_cast<int>(FComposition.size())).X - from.X);
    return Bounds(from.X, from.Y, width, LineHeight());
}

void TCustomEdit::PaintWindow(HDC DC)
{
    FCanvas->BeginPaint(DC);
    // The guard ends the canvas painting even if Paint, which descendants can override, throws.
    TScopeGuard end([&] { FCanvas->EndPaint(); });
    Paint();
}

void TCustomEdit::Paint()
{
    TCanvas& canvas = *FCanvas;
    canvas.SetFont(Font());
    HDC dc = canvas.Handle();
    const bool enabled = Enabled();
    const TCustomStyleServices& style = StyleServices();
    const TColor background = enabled ? Color() : clBtnFace;
    const TColor textColor = enabled ? Font()->Color() : clGrayText;
    ::FillRect(dc, ClientRect(), style.GetSystemColor(background));

    const auto& lines = Lines();
    const String text = LayoutText();
    const TRect fr = FormatRect();
    const int lh = LineHeight();
    const bool focused = Focused();
    const DWORD editStyle = EditStyle();
    const bool showSelection = FBuffer.HasSelection() && (focused || !FHideSelection || (editStyle & ES_NOHIDESEL));
    const int selFrom = ShownPos(FBuffer.SelStart());
    const int selTo = ShownPos(FBuffer.SelStart() + FBuffer.SelLength());
    const int compFrom = FBuffer.Caret();
    const int compTo = compFrom + static_cast<int>(FComposition.size());

    // The clipping, background mode and text colours set below are undone on leaving, so they do
    // not leak into later drawing on the same DC.
    const int saved = SaveDC(dc);
    TScopeGuard restore([&] { RestoreDC(dc, saved); });
    // The caret may stand one pixel right of the last character; glyphs that reach below
    // the line (underscores, descenders) may use the client area's bottom margin.
    const TRect client = ClientRect();
    IntersectClipRect(dc, fr.Left, std::max(client.Top, fr.Top - 1), fr.Right + 1, client.Bottom);
    SetBkMode(dc, TRANSPARENT);

    // The division counts whole lines; the extra ones cover a line cut off at the bottom.
    const int visible = fr.Height() / lh + 2;
    const int last = std::min(static_cast<int>(lines.size()), FTopLine + visible);
    for (int i = FTopLine; i < last; ++i) {
        const TEditLine& line = lines[static_cast<std::size_t>(i)];
        const int x0 = fr.Left + LineOffset(line) - FScrollX;
        const int y = fr.Top + (i - FTopLine) * lh;
        const std::u16string_view view = std::u16string_view(text).substr(static_cast<std::size_t>(line.Start), static_cast<std::size_t>(line.Length));
        SetTextColor(dc, style.GetSystemColor(textColor));
        if (!view.empty())
            TextOutW(dc, x0, y, view.data(), static_cast<int>(view.size()));
        // The composing text is marked as desktop edits mark it: underlined, in the text's
        // colour, one pixel above the line's bottom.
        if (const int a = std::max(compFrom, line.Start), b = std::min(compTo, line.Start + line.Length); a < b) {
            // Both ends are measured from the start of the line, as in ShownPosToClient, so the
            // underline meets the caret position.
            const int xa = x0 + MeasureText(view.substr(0, static_cast<std::size_t>(a - line.Start)));
            const int xb = x0 + MeasureText(view.substr(0, static_cast<std::size_t>(b - line.Start)));
            ::FillRect(dc, TRect{xa, y + lh - 2, xb, y + lh - 1}, style.GetSystemColor(textColor));
        }
        if (!showSelection)
            continue;
        // Cuts the selection to this line's text. For a line at 10 with length 5 and a selection
        // from 12 to 20, 12 to 15 is highlighted; the line break is not.
        const int a = std::max(selFrom, line.Start);
        const int b = std::min(selTo, line.Start + line.Length);
        if (a >= b)
            continue;
        const int xa = x0 + MeasureText(view.substr(0, static_cast<std::size_t>(a - line.Start)));
        const int xb = x0 + MeasureText(view.substr(0, static_cast<std::size_t>(b - line.Start)));
        const TColor highlight = focused ? clHighlight : clBtnFace;
        const TColor highlightText = focused ? clHighlightText : clWindowText;
        ::FillRect(dc, TRect{xa, y, xb, y + lh}, style.GetSystemColor(highlight));
        SetTextColor(dc, style.GetSystemColor(enabled ? highlightText : clGrayText));
        const std::u16string_view selected = view.substr(static_cast<std::size_t>(a - line.Start), static_cast<std::size_t>(b - a));
        // Drawn over the full line painted above, so the highlight has to be filled first.
        TextOutW(dc, xa, y, selected.data(), static_cast<int>(selected.size()));
    }

    // Comes last so that neither text nor highlight covers the caret. During a composition
    // ShownCaret places it inside the composing text.
    if (focused && FCaretOn && enabled) {
        const TPoint c = ShownPosToClient(ShownCaret());
        ::FillRect(dc, TRect{c.X, c.Y, c.X + 1, c.Y + lh}, style.GetSystemColor(clWindowText));
    }
}
