/*
 * Keeps an edit's text with an anchor and a caret, and works out which lines it shows. The free
 * functions do the layout: text is split at its breaks, each paragraph is wrapped by asking the
 * measuring callback for widths, and the resulting lines turn a position into a line or a pixel
 * offset into a position. Edits made at the selection meet in ReplaceSelection, which trims the
 * new text, saves the undo state and then splices; the delete methods first select what they will
 * remove. Lines are not cached here, so a caller must lay them out again after the text changes.
 */
#include "TCustomEditBuffer.h"

namespace {

enum class TCharClass { Break, Space, Word, Punct };

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x3000; }
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Spaces are tested before words because two of them lie above 0x80 and would otherwise count as
// word characters. Both halves of a surrogate pair fall in Word, so a run of one class never ends
// inside a pair.
TCharClass ClassOf(char16_t c)
{
    if (IsBreak(c))
        return TCharClass::Break;
    if (IsSpace(c))
        return TCharClass::Space;
    if (c >= 0x80 || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return TCharClass::Word;
    return TCharClass::Punct;
}

// The length of the break at Pos: 2 for "\r\n", 1 for a lone '\r' or '\n', else 0.
int BreakLength(std::u16string_view Text, std::size_t Pos)
{
    if (Pos >= Text.size() || !IsBreak(Text[Pos]))
        return 0;
    return Text[Pos] == u'\r' && Pos + 1 < Text.size() && Text[Pos + 1] == u'\n' ? 2 : 1;
}

// Each break, in any of its three forms, comes out as one "\r\n": "a\nb\rc" becomes "a\r\nb\r\nc".
// Text that is already normalised comes out unchanged.
String NormaliseBreaks(std::u16string_view Text)
{
    String out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();) {
        const int b = BreakLength(Text, i);
        if (b) {
            out += u"\r\n";
            i += static_cast<std::size_t>(b);
        } else {
            out += Text[i++];
        }
    }
    return out;
}

int Width(std::u16string_view Text, int From, int To, const TTextMeasure& Measure)
{
    return Measure(Text.substr(static_cast<std::size_t>(From), static_cast<std::size_t>(To - From)));
}

// Wraps Text[Start, End), which holds no break; Next goes to the last line, so that it leads past
// the paragraph's break. With 10 pixels a character and MaxWidth 80, "hello world" fits 8
// characters, backs up to the space and gives {0, 6, 6}, then "world" as {6, 5, Next}.
void WrapParagraph(std::u16string_view Text, int Start, int End, int Next, int MaxWidth, const TTextMeasure& Measure,
                   std::vector<TEditLine>& Lines)
{
    int p = Start;
    for (;;) {
        if (Width(Text, p, End, Measure) <= MaxWidth) {
            Lines.push_back({p, End - p, Next});
            return;
        }
        // The longest prefix that fits: widths only grow with more text.
        int lo = p, hi = End;
        // Binary search: lo is the longest prefix known to fit (or p, untested) and hi one known
        // not to. lo stays below End, so Text[fit] can be read below.
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (Width(Text, p, mid, Measure) <= MaxWidth)
                lo = mid;
            else
                hi = mid;
        }
        int fit = lo;
        // A cut in front of a low surrogate would split the pair, so it moves back one unit.
        if (fit > p && IsLow(Text[static_cast<std::size_t>(fit)]))
            --fit;
        int lineEnd = 0;
        // The word ends exactly at the limit. The spaces after it are taken onto this line even
        // though they overhang MaxWidth, so the next line starts with a word.
        if (IsSpace(Text[static_cast<std::size_t>(fit)])) {
            lineEnd = fit;
            while (lineEnd < End && IsSpace(Text[static_cast<std::size_t>(lineEnd)]))
                ++lineEnd;
        } else {
            int k = fit;
            while (k > p && !IsSpace(Text[static_cast<std::size_t>(k - 1)]))
                --k;
            if (k > p) {
                lineEnd = k;
            } else {
                // One word wider than the line: cut it, but never below one character.
                lineEnd = fit;
                // Not even one character fits. Taking one anyway, both units of a pair, moves p
                // forward and so lets the loop end.
                if (lineEnd == p)
                    lineEnd = p + (IsHigh(Text[static_cast<std::size_t>(p)]) && p + 1 < End ? 2 : 1);
            }
        }
        // Trailing spaces reached the end of the paragraph. Without this exit the loop would add
        // an empty line after them.
        if (lineEnd >= End) {
            Lines.push_back({p, End - p, Next});
            return;
        }
        Lines.push_back({p, lineEnd - p, lineEnd});
        p = lineEnd;
    }
}

} // namespace

// The result has at least one line, even for empty text. Text ending in a break gets an empty last
// line: "a\r\n" gives {0, 1, 3} and {3, 0, 3}.
std::vector<TEditLine> LayoutEditLines(std::u16string_view Text, bool Multiline, bool Wrap, int Width,
                                       const TTextMeasure& Measure)
{
    std::vector<TEditLine> lines;
    const int length = static_cast<int>(Text.size());
    if (!Multiline) {
        lines.push_back({0, length, length});
        return lines;
    }
    int s = 0;
    for (;;) {
        int e = s;
        while (e < length && !IsBreak(Text[static_cast<std::size_t>(e)]))
            ++e;
        const int b = BreakLength(Text, static_cast<std::size_t>(e));
        if (Wrap && Width > 0 && e > s)
            WrapParagraph(Text, s, e, e + b, Width, Measure, lines);
        else
            lines.push_back({s, e - s, e + b});
        if (b == 0)
            break;
        s = e + b;
    }
    return lines;
}

int EditLineOf(const std::vector<TEditLine>& Lines, int Pos)
{
    auto it = std::upper_bound(Lines.begin(), Lines.end(), Pos, [](int P, const TEditLine& L) { return P < L.Start; });
    return it == Lines.begin() ? 0 : static_cast<int>(it - Lines.begin()) - 1;
}

int EditPosFromX(std::u16string_view Text, const TEditLine& Line, int X, const TTextMeasure& Measure)
{
    int end = Line.Start + Line.Length;
    // The end of a wrapped line is the start of the next one; stay on this line.
    if (Line.Next == end && Line.Length > 0 && end < static_cast<int>(Text.size()))
        end -= IsLow(Text[static_cast<std::size_t>(end - 1)]) && Line.Length > 1 ? 2 : 1;
    if (X <= 0)
        return Line.Start;
    int prevPos = Line.Start;
    int prevWidth = 0;
    // Grows the prefix a character at a time until it reaches X, then picks the nearer edge. With
    // 10 pixels a character, X = 14 gives position 1 and X = 16 gives 2; a tie at 15 goes to the
    // left.
    for (int q = Line.Start; q < end;) {
        q += IsHigh(Text[static_cast<std::size_t>(q)]) && q + 1 < end ? 2 : 1;
        const int w = Width(Text, Line.Start, q, Measure);
        if (w >= X)
            return (X - prevWidth) <= (w - X) ? prevPos : q;
        prevPos = q;
        prevWidth = w;
    }
    return end;
}

// The undo slot is dropped too, since it describes the text that was replaced.
void TCustomEditBuffer::SetText(const String& Value)
{
    FText = FMultiline ? NormaliseBreaks(Value) : Value;
    FAnchor = FCaret = 0;
    FHasUndo = false;
}

// Clamps Pos to the text and moves it back one unit when it falls inside a "\r\n" or a surrogate
// pair. In "a\r\nb", 2 becomes 1.
int TCustomEditBuffer::Snap(int Pos) const
{
    const int length = TextLength();
    if (Pos <= 0)
        return 0;
    if (Pos >= length)
        return length;
    const char16_t before = FText[static_cast<std::size_t>(Pos - 1)];
    const char16_t at = FText[static_cast<std::size_t>(Pos)];
    if ((before == u'\r' && at == u'\n') || (IsHigh(before) && IsLow(at)))
        return Pos - 1;
    return Pos;
}

void TCustomEditBuffer::SetSel(int Start, int End)
{
    // Tested before the clamp below, which would turn -1 into 0 and select from the start.
    // SetSel(0, -1) selects everything.
    if (Start == -1) {
        Select(FCaret, FCaret);
        return;
    }
    if (End < 0)
        End = TextLength();
    if (Start < 0)
        Start = 0;
    Select(Start, End);
}

void TCustomEditBuffer::Select(int AAnchor, int ACaret)
{
    FAnchor = Snap(AAnchor);
    FCaret = Snap(ACaret);
}

void TCustomEditBuffer::MoveTo(int Pos, bool Extend)
{
    FCaret = Snap(Pos);
    if (!Extend)
        FAnchor = FCaret;
}

// Typing, pasting and deleting can all use this; an empty Value deletes the selection. A
// replacement equal to the selected text returns false, leaves the selection standing and keeps
// the earlier undo state.
bool TCustomEditBuffer::ReplaceSelection(const String& Value)
{
    String insert = FMultiline ? NormaliseBreaks(Value) : Value;
    if (!FMultiline) {
        const std::size_t cut = insert.find_first_of(u"\r\n");
        if (cut != String::npos)
            insert.erase(cut);
    }
    const int start = SelStart();
    const int length = SelLength();
    if (FMaxLength > 0) {
        // The selected text is about to go, so its length counts as free: limit 10, text 8 and
        // selection 3 leave room for 5. Existing text may already exceed the limit, hence the
        // floor of 0.
        const int room = std::max(0, FMaxLength - (TextLength() - length));
        if (static_cast<int>(insert.size()) > room) {
            std::size_t keep = static_cast<std::size_t>(room);
            // The cut must not leave a '\r' without its '\n' or half a surrogate pair, so it gives
            // up one more unit.
            if (keep > 0 && (insert[keep - 1] == u'\r' || IsHigh(insert[keep - 1])))
                --keep;
            insert.erase(keep);
        }
    }
    if (insert.empty() && length == 0)
        return false;
    if (insert == SelText())
        return false;
    // Must come before the splice, as it copies the current text and selection.
    SaveUndo();
    FText.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), insert);
    FAnchor = FCaret = start + static_cast<int>(insert.size());
    return true;
}

// With no selection, the range to remove is selected first. SaveUndo therefore records it as
// selected, and Undo brings the text back highlighted.
bool TCustomEditBuffer::DeleteBackward(bool Word)
{
    if (!HasSelection()) {
        const int from = Word ? PrevWordPos(FCaret) : PrevCharPos(FCaret);
        if (from == FCaret)
            return false;
        Select(from, FCaret);
    }
    return ReplaceSelection(String());
}

bool TCustomEditBuffer::DeleteForward(bool Word)
{
    if (!HasSelection()) {
        const int to = Word ? NextWordPos(FCaret) : NextCharPos(FCaret);
        if (to == FCaret)
            return false;
        Select(FCaret, to);
    }
    return ReplaceSelection(String());
}

// A break counts as one character, so the caret crosses "\r\n" in one step.
int TCustomEditBuffer::NextCharPos(int Pos) const
{
    Pos = Snap(Pos);
    if (Pos >= TextLength())
        return TextLength();
    const int b = BreakLength(FText, static_cast<std::size_t>(Pos));
    if (b)
        return Pos + b;
    const bool pair = IsHigh(FText[static_cast<std::size_t>(Pos)]) && Pos + 1 < TextLength() && IsLow(FText[static_cast<std::size_t>(Pos + 1)]);
    return Pos + (pair ? 2 : 1);
}

int TCustomEditBuffer::PrevCharPos(int Pos) const
{
    Pos = Snap(Pos);
    if (Pos <= 0)
        return 0;
    // Snap does the rest of the step: when Pos - 1 falls inside a pair, it moves back to the
    // pair's start.
    return Snap(Pos - 1);
}

// In "foo, bar" the stops from 0 are 3, then 5 (the comma and its space), then 8. A break is a
// stop of its own, and the skipping of spaces does not cross it.
int TCustomEditBuffer::NextWordPos(int Pos) const
{
    const int length = TextLength();
    int p = Snap(Pos);
    if (p >= length)
        return length;
    const TCharClass cls = ClassOf(FText[static_cast<std::size_t>(p)]);
    if (cls == TCharClass::Break)
        return NextCharPos(p);
    if (cls != TCharClass::Space)
        while (p < length && ClassOf(FText[static_cast<std::size_t>(p)]) == cls)
            ++p;
    while (p < length && IsSpace(FText[static_cast<std::size_t>(p)]))
        ++p;
    return p;
}

// Skips spaces leftwards, then the run before them: in "foo  bar" 8 goes to 5 and 5 goes to 0.
// Right after a break it crosses just that break, and leading spaces lead to the start of the
// line.
int TCustomEditBuffer::PrevWordPos(int Pos) const
{
    int p = Snap(Pos);
    if (p <= 0)
        return 0;
    if (IsBreak(FText[static_cast<std::size_t>(p - 1)]))
        return PrevCharPos(p);
    while (p > 0 && IsSpace(FText[static_cast<std::size_t>(p - 1)]))
        --p;
    if (p == 0 || IsBreak(FText[static_cast<std::size_t>(p - 1)]))
        return p;
    const TCharClass cls = ClassOf(FText[static_cast<std::size_t>(p - 1)]);
    while (p > 0 && ClassOf(FText[static_cast<std::size_t>(p - 1)]) == cls)
        --p;
    return p;
}

std::pair<int, int> TCustomEditBuffer::WordAt(int Pos) const
{
    const int length = TextLength();
    int i = Snap(Pos);
    // At the end of the text or of a line there is no character under Pos, so the one to its left
    // is used: in "foo bar" position 7 gives {4, 7}. An empty line gives an empty range.
    if ((i >= length || IsBreak(FText[static_cast<std::size_t>(i)])) && i > 0 && !IsBreak(FText[static_cast<std::size_t>(i - 1)]))
        --i;
    if (i >= length || IsBreak(FText[static_cast<std::size_t>(i)]))
        return {Snap(Pos), Snap(Pos)};
    const TCharClass cls = ClassOf(FText[static_cast<std::size_t>(i)]);
    int from = i, to = i;
    while (from > 0 && ClassOf(FText[static_cast<std::size_t>(from - 1)]) == cls)
        --from;
    while (to < length && ClassOf(FText[static_cast<std::size_t>(to)]) == cls)
        ++to;
    return {from, to};
}

int TCustomEditBuffer::ParagraphStart(int Pos) const
{
    int p = Snap(Pos);
    while (p > 0 && !IsBreak(FText[static_cast<std::size_t>(p - 1)]))
        --p;
    return p;
}

int TCustomEditBuffer::ParagraphEnd(int Pos) const
{
    int p = Snap(Pos);
    while (p < TextLength() && !IsBreak(FText[static_cast<std::size_t>(p)]))
        ++p;
    return p;
}

// Overwrites the single slot, so just the latest change can be undone.
void TCustomEditBuffer::SaveUndo()
{
    FHasUndo = true;
    FUndoText = FText;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
}

bool TCustomEditBuffer::Undo()
{
    if (!FHasUndo)
        return false;
    // Undoing twice redoes, as the platform's one-level undo does.
    std::swap(FText, FUndoText);
    // The text is swapped before the positions are snapped, because Snap reads FText and must see
    // the restored text. FHasUndo stays true so that the next call can swap back.
    std::swap(FAnchor, FUndoAnchor);
    std::swap(FCaret, FUndoCaret);
    FAnchor = Snap(FAnchor);
    FCaret = Snap(FCaret);
    return true;
}
