// DrawTextW and the other text calls: prefix handling, line breaking, alignment, clipping,
// ellipsis and measuring, on top of the cached pango lines of TextEngine.cpp.

#include "Gdi.h"

#include "Exceptions.h"
#include "GraphicsInternal.h"

#include <algorithm>

using namespace GraphicsInternal;

namespace {

// Text after prefix handling, with the underlined positions counted in that shorter text. "&File
// && E&xit" becomes "File & Exit" with positions 0 and 8.
struct TPrepared {
    std::u16string Text;
    std::vector<int> Underlined; // indices into Text
};

// '&' marks the next character for underlining, "&&" is one '&'; a '&' at the end vanishes.
TPrepared StripPrefixes(std::u16string_view Text, bool Process)
{
    TPrepared r;
    if (!Process) {
        r.Text.assign(Text);
        return r;
    }
    r.Text.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'&') {
            if (i + 1 < Text.size() && Text[i + 1] == u'&') {
                r.Text += u'&';
                ++i;
            } else if (i + 1 < Text.size()) {
                // The marked character is not appended yet, so the current size is the index it
                // will get on the next turn.
                r.Underlined.push_back(static_cast<int>(r.Text.size()));
            }
            continue;
        }
        r.Text += Text[i];
    }
    return r;
}

// Start and Length refer to the prepared text, while Width measures Shown, so alignment follows
// what is really drawn.
struct TLine {
    int Start;
    int Length;
    std::u16string Shown; // the text drawn (differs from the source when ellipsized)
    int Width;
};

const std::u16string Ellipsis = u"...";

// The longest start of Text that fits Width with "..." after it.
std::u16string Ellipsize(const TFont& Font, std::u16string_view Text, int Width)
{
    // Binary search for the number of characters to keep. Rounding mid up matters: with lo = 0 and
    // hi = 1, rounding down would test 0 again and never finish. If no character fits, lo stays 0
    // and the result is the bare "...", even where that is wider than Width.
    int lo = 0, hi = static_cast<int>(Text.size());
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        std::u16string t(Text.substr(0, static_cast<size_t>(mid)));
        t += Ellipsis;
        if (LineWidth(Font, t) <= Width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Never split a surrogate pair.
    if (lo > 0 && Text[static_cast<size_t>(lo - 1)] >= 0xD800 && Text[static_cast<size_t>(lo - 1)] < 0xDC00)
        --lo;
    std::u16string r(Text.substr(0, static_cast<size_t>(lo)));
    r += Ellipsis;
    return r;
}

std::vector<TLine> BreakLines(const TFont& Font, const std::u16string& Text, unsigned Format, int Width)
{
    std::vector<TLine> lines;
    auto add = [&](int Start, int Length) { lines.push_back({Start, Length, {}, 0}); };
    if (Format & DT_SINGLELINE) {
        add(0, static_cast<int>(Text.size()));
    } else {
        size_t start = 0;
        // Runs one past the last character so that the end of the text closes the last paragraph.
        // Without DT_WORDBREAK, empty text thus gives one empty line, and "a\n" gives "a" and an
        // empty line.
        for (size_t i = 0; i <= Text.size(); ++i) {
            bool end = i == Text.size();
            if (!end && Text[i] != u'\r' && Text[i] != u'\n')
                continue;
            std::u16string_view para(Text.data() + start, i - start);
            if (Format & DT_WORDBREAK) {
                for (auto [s, n] : WrapParagraph(Font, para, Width, (Format & DT_EDITCONTROL) != 0))
                    add(static_cast<int>(start) + s, n);
            } else {
                add(static_cast<int>(start), static_cast<int>(para.size()));
            }
            // Skips the second half of a "\r\n" pair, which would otherwise add an empty line.
            if (!end && Text[i] == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    for (auto& l : lines) {
        std::u16string_view src(Text.data() + l.Start, static_cast<size_t>(l.Length));
        l.Shown.assign(src);
        // One blank replaces one break character, which keeps the length and so the underline
        // positions.
        if (Format & DT_SINGLELINE)
            std::replace_if(l.Shown.begin(), l.Shown.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
        l.Width = LineWidth(Font, l.Shown);
        if ((Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && l.Width > Width) {
            l.Shown = Ellipsize(Font, l.Shown, Width);
            l.Width = LineWidth(Font, l.Shown);
        }
    }
    return lines;
}

} // namespace

// Lays out all lines first, then derives the height and result, records the call, and paints
// unless DT_CALCRECT asks for measuring only. Measuring calls are therefore traced too.
int DrawTextW(HDC DC, const char16_t* Text, int Count, TRect* Rect, unsigned Format)
{
    TDeviceContext& dc = CheckDC(DC, "DrawTextW");
    if (!Rect)
        throw EInvalidOperation(u"DrawTextW: no rectangle");
    if (!Text && Count != 0)
        throw EInvalidOperation(u"DrawTextW: no text");
    // A negative Count means the text ends at its terminating zero. Null text gets this far only
    // with a Count of 0, so length() is not given a null pointer.
    size_t n = Count >= 0 ? static_cast<size_t>(Count) : std::char_traits<char16_t>::length(Text);
    std::u16string_view source(Text ? Text : u"", n);
    // A copy, since DT_CALCRECT changes *Rect before the trace record is made from the rectangle
    // as it was passed in.
    const TRect given = *Rect;
    const TFont& font = dc.Font();
    TTextMetrics metrics = FontMetrics(font);
    int lh = metrics.Height();

    TPrepared prepared = StripPrefixes(source, !(Format & DT_NOPREFIX));
    std::vector<TLine> lines = BreakLines(font, prepared.Text, Format, given.Width());
    bool single = (Format & DT_SINGLELINE) != 0;

    // Limits only the painting; height and result still count every line. With a rectangle 50 high
    // and lines of 16, the edit-control rule below shows 50 / 16 = 3 lines.
    int shown = static_cast<int>(lines.size());
    // Like a multi-line edit control: a line that would be cut at the bottom is not shown.
    if ((Format & DT_EDITCONTROL) && !single && !(Format & DT_CALCRECT))
        shown = std::min(shown, lh > 0 ? std::max(0, given.Height() / lh) : 0);

    int widest = 0;
    for (const auto& l : lines)
        widest = std::max(widest, l.Width);
    int height = static_cast<int>(lines.size()) * lh;

    int top = given.Top;
    if (single && (Format & DT_VCENTER))
        top = given.Top + (given.Height() - lh) / 2;
    else if (single && (Format & DT_BOTTOM))
        top = given.Bottom - lh;
    // For a centred or bottom-aligned single line, the distance from the rectangle's top to the
    // text's bottom. In a rectangle 40 high with a line of 16, DT_VCENTER puts top 12 down and the
    // result is 28.
    int result = single && (Format & (DT_VCENTER | DT_BOTTOM)) ? top - given.Top + lh : height;

    if (Format & DT_CALCRECT) {
        // Left and Top stay as given. Right comes from the widest line, so it can move inwards as
        // well as outwards.
        Rect->Right = given.Left + widest;
        Rect->Bottom = given.Top + height;
    }

    if (TDrawTrace::Active()) {
        TDrawCall c = MakeCall(dc, "DrawTextW", given);
        c.Flags = Format;
        c.Text.assign(source);
        c.Color = dc.TextColor();
        c.Result = result;
        TDrawTrace::Record(c);
    }
    if (Format & DT_CALCRECT)
        return result;

    const TRect* clip = (Format & DT_NOCLIP) ? nullptr : &given;
    for (int i = 0; i < shown; ++i) {
        const TLine& l = lines[static_cast<size_t>(i)];
        int y = top + i * lh;
        int x = given.Left;
        if (Format & DT_CENTER)
            x = given.Left + (given.Width() - l.Width) / 2;
        else if (Format & DT_RIGHT)
            x = given.Right - l.Width;
        // Fills only the cell behind this line's text, and must come before DrawLine or it would
        // cover the glyphs.
        if (dc.BkMode() == OPAQUE && l.Width > 0) {
            TRect back{x, y, x + l.Width, y + lh};
            TPixelPainter(dc).Fill(clip ? IntersectRect(back, *clip) : back, dc.BkColor());
        }
        std::vector<int> underlined;
        if (!(Format & DT_HIDEPREFIX))
            for (int u : prepared.Underlined)
                if (u >= l.Start && u < l.Start + l.Length && l.Shown.size() == static_cast<size_t>(l.Length))
                    underlined.push_back(u - l.Start);
        DrawLine(dc, font, l.Shown, x, y, dc.TextColor(), underlined, clip);
    }
    return result;
}

// Works on a copy, so with DT_CALCRECT the caller gets the height but not the computed rectangle.
int DrawTextW(HDC DC, const char16_t* Text, int Count, const TRect& Rect, unsigned Format)
{
    TRect r = Rect;
    return DrawTextW(DC, Text, Count, &r, Format);
}

// Passes the length along, so a zero character inside the string does not end the text.
int DrawTextW(HDC DC, const String& Text, TRect* Rect, unsigned Format)
{
    return DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), Rect, Format);
}

int DrawTextW(HDC DC, const String& Text, const TRect& Rect, unsigned Format)
{
    TRect r = Rect;
    return DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), &r, Format);
}

// Paints in layers: the whole Rect for ETO_OPAQUE, then the text's own cell for an opaque
// background mode, then the glyphs. ETO_CLIPPED limits the last two to Rect; without either option
// Rect affects only the trace record.
bool ExtTextOutW(HDC DC, int X, int Y, unsigned Options, const TRect* Rect, const char16_t* Text, int Count)
{
    TDeviceContext& dc = CheckDC(DC, "ExtTextOutW");
    if (!Text && Count > 0)
        throw EInvalidOperation(u"ExtTextOutW: no text");
    size_t n = Count >= 0 ? static_cast<size_t>(Count) : std::char_traits<char16_t>::length(Text);
    std::u16string_view text(Text ? Text : u"", n);
    const TFont& font = dc.Font();
    int lh = FontMetrics(font).Height();
    int w = LineWidth(font, text);
    TRect box{X, Y, X + w, Y + lh};
    if (TDrawTrace::Active()) {
        TDrawCall c = MakeCall(dc, "ExtTextOutW", Rect ? *Rect : box);
        c.Flags = Options;
        c.Text.assign(text);
        c.Color = dc.TextColor();
        TDrawTrace::Record(c);
    }
    const TRect* clip = (Rect && (Options & ETO_CLIPPED)) ? Rect : nullptr;
    if (Rect && (Options & ETO_OPAQUE))
        TPixelPainter(dc).Fill(*Rect, dc.BkColor());
    if (dc.BkMode() == OPAQUE && w > 0)
        TPixelPainter(dc).Fill(clip ? IntersectRect(box, *clip) : box, dc.BkColor());
    DrawLine(dc, font, text, X, Y, dc.TextColor(), {}, clip);
    return true;
}

bool TextOutW(HDC DC, int X, int Y, const char16_t* Text, int Count)
{
    return ExtTextOutW(DC, X, Y, 0, nullptr, Text, Count);
}

// A Count of zero or less measures empty text, but the height is still a full line of the font.
bool GetTextExtentPoint32W(HDC DC, const char16_t* Text, int Count, TSize* Size)
{
    TDeviceContext& dc = CheckDC(DC, "GetTextExtentPoint32W");
    if (!Size || (!Text && Count > 0))
        throw EInvalidOperation(u"GetTextExtentPoint32W: no text or no size");
    std::u16string_view text(Text ? Text : u"", Count > 0 ? static_cast<size_t>(Count) : 0);
    *Size = {LineWidth(dc.Font(), text), FontMetrics(dc.Font()).Height()};
    return true;
}
