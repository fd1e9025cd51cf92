/*
 * Joins a text buffer, which holds text, selection and undo, to a window with its styles, caret
 * and clipboard. Typed and pasted text goes through EditInsert and deletions through EditDelete;
 * both bring the buffer in line with the window style, change it and end in TextChanged, which
 * marks the edit modified, drops the layout, moves the caret into view and notifies. SetTextBuf
 * replaces the whole text instead and leaves the edit unmodified, yet notifies as well. EditStyle
 * answers the style questions, from the live window when there is one.
 */
#include "TCustomEdit.h"

#include "TEditAccessible.h"

#include "Exceptions.h"
#include "TClipboard.h"
#include "WinApi.h"

#include <algorithm>

namespace {
constexpr UINT CaretBlinkMs = 530;
} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner) : Inherited(AOwner), FCanvas(std::make_unique<TControlCanvas>(this))
{
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetCursor(crIBeam);
}

TCustomEdit::~TCustomEdit() = default;

// ---- style -----------------------------------------------------------------------------------

void TCustomEdit::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
    if (FReadOnly)
        Params.Style |= ES_READONLY;
    if (!FHideSelection)
        Params.Style |= ES_NOHIDESEL;
    if (FCharCase == ecUpperCase)
        Params.Style |= ES_UPPERCASE;
    else if (FCharCase == ecLowerCase)
        Params.Style |= ES_LOWERCASE;
    if (FPasswordChar != 0)
        Params.Style |= ES_PASSWORD;
    // Without this class style Windows sends the window no double-click messages.
    Params.WindowClassStyle |= CS_DBLCLKS;
}

void TCustomEdit::CreateWnd()
{
    Inherited::CreateWnd();
    // The new window's style may break lines differently (ES_MULTILINE, ES_AUTOHSCROLL).
    SyncBuffer();
    InvalidateLayout();
    FTopLine = 0;
    FScrollX = 0;
}

DWORD TCustomEdit::EditStyle() const
{
    auto* self = const_cast<TCustomEdit*>(this);
    // The live window comes first, since its style can differ from the fields.
    if (HandleAllocated())
        return static_cast<DWORD>(GetWindowLong(self->Handle(), GWL_STYLE));
    // CreateParams asks the parent for its window: only ask it when that creates nothing.
    if (!Parent() || Parent()->HandleAllocated()) {
        TCreateParams params;
        self->CreateParams(params);
        return params.Style;
    }
    // Until there is a window to ask, the edit's own settings; CreateWnd settles the rest.
    DWORD style = ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    // The case and password styles are missing from this answer; ConvertCase, DisplayText and
    // CopyToClipboard therefore test the fields too.
    if (FReadOnly)
        style |= ES_READONLY;
    if (!FHideSelection)
        style |= ES_NOHIDESEL;
    return style;
}

void TCustomEdit::SyncBuffer() const
{
    const bool multiline = IsMultiline();
    if (multiline != FBuffer.Multiline()) {
        // Normalise the stored text to the line breaks of the new kind of window.
        const int anchor = FBuffer.Anchor();
        const int caret = FBuffer.Caret();
        const String text = FBuffer.Text();
        FBuffer.SetMultiline(multiline);
        FBuffer.SetText(text);
        // Anchor and caret are restored as a pair, not as start and length, so a selection made
        // backwards keeps its direction.
        FBuffer.Select(anchor, caret);
        FLinesValid = false;
    }
}

bool TCustomEdit::Wraps() const
{
    // CreateParams here sets ES_AUTOHSCROLL, so being multiline is not enough to wrap: that bit
    // must also be gone.
    const DWORD style = EditStyle();
    return (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
}

// ---- properties ------------------------------------------------------------------------------

void TCustomEdit::SetSelStart(int Value)
{
    // Setting the start drops the selection, so the order matters: SelStart = 3 and then SelLength
    // = 4 calls Select(3, 7), while the other way round ends with nothing selected.
    FBuffer.Select(Value, Value);
    FGoalX = -1;
    CaretMoved();
}

void TCustomEdit::SetSelLength(int Value)
{
    const int start = FBuffer.SelStart();
    FBuffer.Select(start, start + std::max(0, Value));
    FGoalX = -1;
    CaretMoved();
}

void TCustomEdit::SetSelText(const String& Value)
{
    SyncBuffer();
    // Goes straight to the buffer: the read-only test, the case conversion and the width limit of
    // typed text do not apply.
    if (FBuffer.ReplaceSelection(Value))
        TextChanged();
}

void TCustomEdit::SelectAll()
{
    FBuffer.SelectAll();
    CaretMoved();
}

void TCustomEdit::ClearSelection()
{
    // The selection test keeps a backward delete from taking the character before a bare caret.
    if (FBuffer.HasSelection() && EditCanModify())
        EditDelete(true, false);
}

void TCustomEdit::Clear()
{
    SetText(String());
}

void TCustomEdit::CopyToClipboard()
{
    // Hidden text stays off the clipboard whether it is hidden by the property or by the window's
    // style.
    if (FBuffer.HasSelection() && FPasswordChar == 0 && !(EditStyle() & ES_PASSWORD))
        Clipboard()->SetAsText(FBuffer.SelText());
}

void TCustomEdit::CutToClipboard()
{
    if (!FBuffer.HasSelection())
        return;
    if (!EditCanModify()) {
        MessageBeep(0);
        return;
    }
    CopyToClipboard();
    EditDelete(true, false);
}

void TCustomEdit::PasteFromClipboard()
{
    if (!EditCanModify()) {
        MessageBeep(0);
        return;
    }
    // Without this test an empty clipboard would replace the selection with nothing.
    if (Clipboard()->HasText())
        EditInsert(Clipboard()->AsText());
}

void TCustomEdit::Undo()
{
    if (!EditCanModify())
        return;
    if (FBuffer.Undo())
        TextChanged();
}

void TCustomEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    // The bit has to follow the field in the live window, because EditCanModify tests both: a bit
    // left behind would keep the edit locked after SetReadOnly(false).
    if (HandleAllocated()) {
        const DWORD style = static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE));
        SetWindowLong(Handle(), GWL_STYLE, static_cast<LONG>(Value ? style | ES_READONLY : style & ~DWORD{ES_READONLY}));
    }
    Invalidate();
}

void TCustomEdit::SetMaxLength(int Value)
{
    if (Value < 0)
        throw EInvalidOperation(u"MaxLength must not be negative (" + IntToStr(Value) + u") in " + (Name().empty() ? ClassName() : Name()));
    FBuffer.SetMaxLength(Value);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The border is decided in CreateParams, so an existing window has to be made again.
    if (HandleAllocated())
        RecreateWnd();
    Invalidate();
}

void TCustomEdit::SetHideSelection(bool Value)
{
    if (FHideSelection == Value)
        return;
    FHideSelection = Value;
    if (HandleAllocated()) {
        const DWORD style = static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE));
        // The bit says the opposite of the property: ES_NOHIDESEL is set when Value is false.
        SetWindowLong(Handle(), GWL_STYLE, static_cast<LONG>(Value ? style & ~DWORD{ES_NOHIDESEL} : style | ES_NOHIDESEL));
    }
    Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase Value)
{
    if (FCharCase == Value)
        return;
    FCharCase = Value;
    // The platform converts the text already there, too.
    String text = FBuffer.Text();
    for (char16_t& c : text)
        c = ConvertCase(c);
    if (text != FBuffer.Text())
        SetText(text);
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char16_t Value)
{
    if (FPasswordChar == Value)
        return;
    FPasswordChar = Value;
    // The characters shown change and with them their widths, so a repaint alone would use stale
    // positions.
    InvalidateLayout();
    Invalidate();
}

char16_t TCustomEdit::ConvertCase(char16_t Ch) const
{
    const DWORD style = EditStyle();
    // Only the letters of ASCII are converted: u'a' is 97, and 97 - 32 = 65 is u'A'. An accented
    // letter comes back as it was.
    if ((FCharCase == ecUpperCase || (style & ES_UPPERCASE)) && Ch >= u'a' && Ch <= u'z')
        return static_cast<char16_t>(Ch - 32);
    if ((FCharCase == ecLowerCase || (style & ES_LOWERCASE)) && Ch >= u'A' && Ch <= u'Z')
        return static_cast<char16_t>(Ch + 32);
    return Ch;
}

// ---- text ------------------------------------------------------------------------------------

void TCustomEdit::SetTextBuf(const String& Value)
{
    // Comes first so that SetText breaks lines for the kind of window there is now.
    SyncBuffer();
    FBuffer.SetText(Value);
    FModified = false;
    FTopLine = 0;
    FScrollX = 0;
    FGoalX = -1;
    InvalidateLayout();
    Invalidate();
    Change();
}

void TCustomEdit::Change()
{
    // Uses the accessible object only if one was already made; the cast gives null for none or for
    // another kind. It is told before OnChange runs, since the handler may do anything, even set
    // the text again.
    if (auto* accessible = dynamic_cast<TEditAccessible*>(AccessibleIfMade()))
        accessible->TextMayHaveChanged();
    if (OnChange)
        OnChange(this);
}

bool TCustomEdit::EditCanModify()
{
    return !FReadOnly && !(EditStyle() & ES_READONLY);
}

bool TCustomEdit::EditInsert(const String& Value)
{
    SyncBuffer();
    String converted = Value;
    for (char16_t& c : converted)
        c = ConvertCase(c);
    const DWORD style = EditStyle();
    const bool limitToWidth = !(style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
    // Whether the text fits can be measured only once it is in the buffer, so a full copy is kept;
    // putting it back restores the selection along with the text.
    const TCustomEditBuffer before = FBuffer;
    if (!FBuffer.ReplaceSelection(converted))
        return false;
    // Without ES_AUTOHSCROLL a single-line edit takes only what fits its width.
    if (limitToWidth && MeasureText(DisplayText()) > FormatRect().Width()) {
        FBuffer = before;
        MessageBeep(0);
        return false;
    }
    TextChanged();
    return true;
}

// Does not ask whether the edit may be changed: callers test EditCanModify first, as
// ClearSelection and CutToClipboard do.
bool TCustomEdit::EditDelete(bool Backward, bool Word)
{
    SyncBuffer();
    const bool changed = Backward ? FBuffer.DeleteBackward(Word) : FBuffer.DeleteForward(Word);
    if (changed)
        TextChanged();
    return changed;
}

String TCustomEdit::DisplayText() const
{
    // PasswordChar wins over the style's asterisk. The result has one mark per character, so
    // positions in it match those in the buffer: "abc" under ES_PASSWORD alone gives "***". A
    // multiline edit shows its text plainly.
    const char16_t pc = FPasswordChar ? FPasswordChar : (EditStyle() & ES_PASSWORD) ? u'*' : 0;
    if (pc != 0 && !IsMultiline())
        return String(FBuffer.Text().size(), pc);
    return FBuffer.Text();
}

void TCustomEdit::TextChanged()
{
    FModified = true;
    // The layout is dropped before the caret is scrolled into view, which needs the new text's
    // positions, and Change comes last so that handlers find everything up to date.
    InvalidateLayout();
    CaretMoved();
    Change();
}

void TCustomEdit::CaretMoved()
{
    ScrollCaretIntoView();
    // Switched on and given a fresh blink period, so the caret stays visible while it is moving.
    FCaretOn = true;
    if (Focused())
        SetCaretTimer(true);
    Invalidate();
    TellCaretRect();
}

void TCustomEdit::SetCaretTimer(bool On)
{
    // No window, no timer; asking for Handle() here could create one.
    if (!HandleAllocated())
        return;
    if (On)
        SetTimer(Handle(), CaretTimerID, CaretBlinkMs);   // restarts the period
    else
        KillTimer(Handle(), CaretTimerID);
}
