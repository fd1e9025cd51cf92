#pragma once
// The text of an edit control without a window: the characters, the selection (an anchor
// and the caret), the editing operations the keys map onto, and the breaking of the text
// into the lines a multi-line edit shows. Line breaks are stored as "\r\n"; a lone '\n' or
// '\r' read from outside also breaks a line. Positions count UTF-16 code units and never
// fall inside a "\r\n" pair or a surrogate pair.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// Width in pixels of a run of text in the edit's font.
using TTextMeasure = std::function<int(std::u16string_view)>;

// One line as shown: Text[Start, Start + Length) without its break; the next line starts at
// Next (after the break, or at the wrap point).
struct TICKROW_API TEditLine {
    int Start = 0;
    int Length = 0;
    int Next = 0;
    friend bool operator==(const TEditLine&, const TEditLine&) = default;
};

// Breaks Text into shown lines. A single-line edit shows one line; a multi-line one breaks
// at line breaks and, when Wrap is set, also wraps words at Width (a word wider than Width is
// cut between characters; spaces after a word stay on its line).
TICKROW_API std::vector<TEditLine> LayoutEditLines(std::u16string_view Text, bool Multiline, bool Wrap, int Width,
                                       const TTextMeasure& Measure);
// The shown line that holds Pos: a wrap point belongs to the line it starts.
TICKROW_API int EditLineOf(const std::vector<TEditLine>& Lines, int Pos);
// The position on Line nearest to the pixel offset X from the line's start.
TICKROW_API int EditPosFromX(std::u16string_view Text, const TEditLine& Line, int X, const TTextMeasure& Measure);

class TICKROW_API TCustomEditBuffer {
public:
    const String& Text() const { return FText; }
    // Replaces the whole text (line breaks normalised to "\r\n" in a multi-line buffer, the
    // text cut at its first break in a single-line one) and puts the caret at the start.
    void SetText(const String& Value);
    int TextLength() const { return static_cast<int>(FText.size()); }

    bool Multiline() const { return FMultiline; }
    void SetMultiline(bool Value) { FMultiline = Value; }
    // 0 means no limit. A smaller limit does not cut existing text, as on the platform.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }

    int Anchor() const { return FAnchor; }
    int Caret() const { return FCaret; }
    int SelStart() const { return std::min(FAnchor, FCaret); }
    int SelLength() const { return std::max(FAnchor, FCaret) - SelStart(); }
    String SelText() const { return FText.substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength())); }
    bool HasSelection() const { return FAnchor != FCaret; }

    // The edit message's selection rule: Start -1 removes the selection (caret stays), End
    // negative means the end of the text; Start may exceed End, the caret goes to End.
    void SetSel(int Start, int End);
    // Anchor and caret, clamped to the text and snapped to character boundaries.
    void Select(int AAnchor, int ACaret);
    // Caret to Pos; Extend keeps the anchor (Shift held), otherwise the selection collapses.
    void MoveTo(int Pos, bool Extend);
    void SelectAll() { Select(0, TextLength()); }

    // Replaces the selection with Value, cut to fit MaxLength (a single-line buffer also cuts
    // it at its first line break); the caret ends after the inserted text. False when
    // nothing changed.
    bool ReplaceSelection(const String& Value);
    // Backspace and Delete: the selection if there is one, else the character (Word: the
    // word) before or after the caret.
    bool DeleteBackward(bool Word);
    bool DeleteForward(bool Word);

    int NextCharPos(int Pos) const;
    int PrevCharPos(int Pos) const;
    // Ctrl+Right: past the word (or run of punctuation) and the spaces after it.
    int NextWordPos(int Pos) const;
    // Ctrl+Left: to the start of the word before Pos.
    int PrevWordPos(int Pos) const;
    // The run of word characters, punctuation or spaces at Pos (double click).
    std::pair<int, int> WordAt(int Pos) const;
    // Start and end of the stored line (between breaks) holding Pos.
    int ParagraphStart(int Pos) const;
    int ParagraphEnd(int Pos) const;

    // One level of undo, as the platform's edit keeps: the state before the last change.
    bool CanUndo() const { return FHasUndo; }
    bool Undo();

private:
    int Snap(int Pos) const;
    void SaveUndo();

    String FText;
    int FAnchor = 0;
    int FCaret = 0;
    int FMaxLength = 0;
    bool FMultiline = false;

    bool FHasUndo = false;
    String FUndoText;
    int FUndoAnchor = 0;
    int FUndoCaret = 0;
};
