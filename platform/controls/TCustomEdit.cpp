/*
 * Implements an edit that keeps its text and selection in FBuffer and answers the edit messages
 * itself from that buffer. Typed, pasted and deleted text goes through EditInsert and EditDelete;
 * each successful change ends in TextChanged, which marks the edit modified, drops the line
 * layout, moves the view to the caret and fires OnChange. A mere selection change goes through
 * CaretMoved alone. The window style has a say in read-only, case, password and line mode, so
 * EditStyle is asked along with the fields, and SyncBuffer runs before text changes to give the
 * buffer the window's line mode.
 */
#include "TCustomEdit.h"

#include "TClipboard.h"
#include "WinApi.h"

#include <algorithm>

namespace {
// SetCaretTimer starts and stops the timer under this ID, and WMTimer ignores other IDs.
constexpr std::uintptr_t CaretTimerID = 1;
// Half a blink: WMTimer flips the caret at each tick, so it shows for 530 ms and is hidden for 530
// ms.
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
    // With ES_AUTOHSCROLL set, Wraps answers false and EditInsert has no width limit, unless an
    // override of CreateParams takes the bit out again.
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
    // A window whose class lacks CS_DBLCLKS gets no double-click messages, only further presses.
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

// Answers from the live window if there is one, else from a trial run of CreateParams, else from
// the fields. The last answer carries no ES_MULTILINE, so Wraps is false until a better source
// exists. HandleAllocated is tested before Handle so that a mere question does not create the
// window.
DWORD TCustomEdit::EditStyle() const
{
    auto* self = const_cast<TCustomEdit*>(this);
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
        // Anchor and caret go back as two ends, not as start and length, so a selection made
        // backwards keeps its moving end.
        FBuffer.Select(anchor, caret);
        FLinesValid = false;
    }
}

// A missing ES_AUTOHSCROLL means wrapping only in a multi-line edit; in a single-line one it means
// the width limit in EditInsert.
bool TCustomEdit::Wraps() const
{
    const DWORD style = EditStyle();
    return (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
}

// ---- properties ------------------------------------------------------------------------------

void TCustomEdit::SetSelStart(int Value)
{
    FBuffer.Select(Value, Value);
    FGoalX = -1;
    CaretMoved();
}

// Keeps the start and puts the caret at the far end: with the start at 3, a Value of 4 selects 3
// to 7. A negative Value counts as 0.
void TCustomEdit::SetSelLength(int Value)
{
    const int start = FBuffer.SelStart();
    FBuffer.Select(start, start + std::max(0, Value));
    FGoalX = -1;
    CaretMoved();
}

// Does not ask EditCanModify, so the program, and EM_REPLACESEL which comes here, can change a
// read-only edit.
void TCustomEdit::SetSelText(const String& Value)
{
    SyncBuffer();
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
    if (FBuffer.HasSelection() && EditCanModify())
        EditDelete(true, false);
}

void TCustomEdit::Clear()
{
    SetText(String());
}

// Does nothing for a password edit, whether the mask comes from the field or from the window
// style.
void TCustomEdit::CopyToClipboard()
{
    if (FBuffer.HasSelection() && FPasswordChar == 0 && !(EditStyle() & ES_PASSWORD))
        Clipboard()->SetAsText(FBuffer.SelText());
}

void TCustomEdit::CutToClipboard()
{
    if (!FBuffer.HasSelection())
        return;
    // Nothing selected is passed over in silence above; a refused change beeps.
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
    if (Clipboard()->HasText())
        EditInsert(Clipboard()->AsText());
}

void TCustomEdit::Undo()
{
    if (!EditCanModify())
        return;
    // A step taken back is a change too: through TextChanged it sets FModified and fires OnChange.
    if (FBuffer.Undo())
        TextChanged();
}

// EditCanModify looks at both the field and the style bit, so both change together here; clearing
// the field alone would leave a live edit locked.
void TCustomEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    if (HandleAllocated()) {
        const DWORD style = static_cast<DWORD>(GetWindowLong(Handle(), GWL_STYLE));
        SetWindowLong(Handle(), GWL_STYLE, static_cast<LONG>(Value ? style | ES_READONLY : style & ~DWORD{ES_READONLY}));
    }
    Invalidate();
}

void TCustomEdit::SetMaxLength(int Value)
{
    FBuffer.SetMaxLength(Value);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The border bits are chosen in CreateParams, so a live window is made again to get them.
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
        // The bit has the opposite sense of the property: hiding the selection clears
        // ES_NOHIDESEL.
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
    // Text already in the wanted case is left alone: under ecUpperCase "AB1" causes no SetText,
    // while "Ab1" does.
    if (text != FBuffer.Text())
        SetText(text);
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char16_t Value)
{
    if (FPasswordChar == Value)
        return;
    FPasswordChar = Value;
    // Masked and plain text differ in width, so the old layout no longer fits.
    InvalidateLayout();
    Invalidate();
}

// Converts ASCII letters only, whose two cases lie 32 apart: 97 (a) becomes 65 (A). Accented and
// other letters pass unchanged. The length stays the same, so callers can convert in place.
char16_t TCustomEdit::ConvertCase(char16_t Ch) const
{
    const DWORD style = EditStyle();
    if ((FCharCase == ecUpperCase || (style & ES_UPPERCASE)) && Ch >= u'a' && Ch <= u'z')
        return static_cast<char16_t>(Ch - 32);
    if ((FCharCase == ecLowerCase || (style & ES_LOWERCASE)) && Ch >= u'A' && Ch <= u'Z')
        return static_cast<char16_t>(Ch + 32);
    return Ch;
}

// ---- text ------------------------------------------------------------------------------------

void TCustomEdit::SetTextBuf(const String& Value)
{
    // The line mode must be right before the buffer takes the text, because the mode decides how
    // line breaks are stored.
    SyncBuffer();
    FBuffer.SetText(Value);
    // Text set as a whole counts as unmodified, though OnChange still fires below; TextChanged
    // sets the flag instead.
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
    if (OnChange)
        OnChange(this);
}

// Either the field or the style bit is enough to refuse, so a window made read-only by its style
// alone is respected too.
bool TCustomEdit::EditCanModify()
{
    return !FReadOnly && !(EditStyle() & ES_READONLY);
}

// Replaces the selection with the case-converted text. The result's width is known only after the
// insert, so the insert is made first and taken back if it does not fit. True means the text
// changed and OnChange was fired.
bool TCustomEdit::EditInsert(const String& Value)
{
    SyncBuffer();
    String converted = Value;
    for (char16_t& c : converted)
        c = ConvertCase(c);
    const DWORD style = EditStyle();
    const bool limitToWidth = !(style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
    // A copy of the whole buffer, so that a refused insert gets back its selection as well as its
    // text.
    const TCustomEditBuffer before = FBuffer;
    if (!FBuffer.ReplaceSelection(converted))
        return false;
    // Without ES_AUTOHSCROLL a single-line edit takes only what fits its width.
    if (limitToWidth && MeasureText(DisplayText()) > FormatRect().Width()) {
        // TextChanged has not run yet, so neither FModified nor OnChange learns of the refused
        // attempt.
        FBuffer = before;
        MessageBeep(0);
        return false;
    }
    TextChanged();
    return true;
}

// Answers false, with no notification, when the buffer found nothing to delete.
bool TCustomEdit::EditDelete(bool Backward, bool Word)
{
    SyncBuffer();
    const bool changed = Backward ? FBuffer.DeleteBackward(Word) : FBuffer.DeleteForward(Word);
    if (changed)
        TextChanged();
    return changed;
}

// Gives one mask character for each stored char16_t, so positions in the shown text match
// positions in the buffer: "abc" with the mask # shows as ###. FPasswordChar goes before the
// asterisk that ES_PASSWORD alone brings, and a multi-line edit is not masked.
String TCustomEdit::DisplayText() const
{
    const char16_t pc = FPasswordChar ? FPasswordChar : (EditStyle() & ES_PASSWORD) ? u'*' : 0;
    if (pc != 0 && !IsMultiline())
        return String(FBuffer.Text().size(), pc);
    return FBuffer.Text();
}

// The layout is dropped before CaretMoved, which scrolls by the new text. Change comes last, so an
// OnChange handler finds the edit up to date.
void TCustomEdit::TextChanged()
{
    FModified = true;
    InvalidateLayout();
    CaretMoved();
    Change();
}

// Shows the caret at once and restarts its timer, so it stays visible while it moves instead of
// vanishing in the middle of a blink.
void TCustomEdit::CaretMoved()
{
    ScrollCaretIntoView();
    FCaretOn = true;
    if (Focused())
        SetCaretTimer(true);
    Invalidate();
}

void TCustomEdit::SetCaretTimer(bool On)
{
    if (!HandleAllocated())
        return;
    if (On)
        SetTimer(Handle(), CaretTimerID, CaretBlinkMs);   // restarts the period
    else
        KillTimer(Handle(), CaretTimerID);
}

// ---- messages --------------------------------------------------------------------------------

void TCustomEdit::WndProc(TMessage& Message)
{
    // The messages listed here end in EditMessage and do not reach the inherited WndProc. A new
    // case in EditMessage needs its label here as well.
    switch (Message.Msg) {
    case WM_TIMER: WMTimer(reinterpret_cast<TWMTimer&>(Message)); return;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_GETRECT:
    case EM_SETRECT:
    case EM_SETRECTNP:
    case EM_SCROLLCARET:
    case EM_GETMODIFY:
    case EM_SETMODIFY:
    case EM_GETLINECOUNT:
    case EM_LIMITTEXT:
    case EM_GETLIMITTEXT:
    case EM_REPLACESEL:
    case EM_CANUNDO:
    case EM_UNDO:
    case EM_SETREADONLY:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        EditMessage(Message);
        return;
    }
    Inherited::WndProc(Message);
}

void TCustomEdit::EditMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char16_t*>(Message.LParam);
        const std::size_t room = static_cast<std::size_t>(Message.WParam);
        // A room of 0 must leave here, since room - 1 below is unsigned and would wrap to a huge
        // count.
        if (!out || room == 0) {
            Message.Result = 0;
            return;
        }
        // The room includes the closing null: with room for 4, "Hello" is copied as "Hel" plus the
        // null, and the result is 3.
        const std::size_t n = std::min(FBuffer.Text().size(), room - 1);
        std::copy_n(FBuffer.Text().data(), n, out);
        out[n] = 0;
        Message.Result = static_cast<LRESULT>(n);
        return;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = FBuffer.TextLength();
        return;
    case EM_GETSEL: {
        const DWORD start = static_cast<DWORD>(FBuffer.SelStart());
        const DWORD end = static_cast<DWORD>(FBuffer.SelStart() + FBuffer.SelLength());
        if (Message.WParam)
            *reinterpret_cast<DWORD*>(Message.WParam) = start;
        if (Message.LParam)
            *reinterpret_cast<DWORD*>(Message.LParam) = end;
        // The packed result has 16 bits for each end, so larger offsets are held at 65535: a
        // selection from 70000 to 70010 gives 65535 twice. The two pointers receive the full
        // values.
        Message.Result = static_cast<LRESULT>(MakeLong(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)),
                                                       static_cast<WORD>(std::min<DWORD>(end, 0xFFFF))));
        return;
    }
    case EM_SETSEL:
        // WParam is unsigned; the way through LPARAM keeps a start of -1 as -1 for SetSel.
        FBuffer.SetSel(static_cast<int>(static_cast<LPARAM>(Message.WParam)), static_cast<int>(Message.LParam));
        FGoalX = -1;
        CaretMoved();
        Message.Result = 1;
        return;
    case EM_GETRECT:
        if (Message.LParam)
            *reinterpret_cast<TRect*>(Message.LParam) = FormatRect();
        return;
    case EM_SETRECT:
    case EM_SETRECTNP:
        // A null rectangle gives up the custom one set earlier.
        if (Message.LParam) {
            FFormatRect = *reinterpret_cast<const TRect*>(Message.LParam);
            FHasFormatRect = true;
        } else {
            FHasFormatRect = false;
        }
        InvalidateLayout();
        ScrollCaretIntoView();
        Invalidate();
        return;
    case EM_SCROLLCARET:
        ScrollCaretIntoView();
        Invalidate();
        Message.Result = 1;
        return;
    case EM_GETMODIFY:
        Message.Result = FModified ? 1 : 0;
        return;
    case EM_SETMODIFY:
        FModified = Message.WParam != 0;
        return;
    case EM_GETLINECOUNT:
        Message.Result = static_cast<LRESULT>(Lines().size());
        return;
    case EM_LIMITTEXT:
        // Limited before the cast, since a larger value could turn negative as an int.
        SetMaxLength(static_cast<int>(std::min<WPARAM>(Message.WParam, 0x7FFFFFFE)));
        return;
    case EM_GETLIMITTEXT:
        // A MaxLength of 0 means no limit and is reported as the largest value EM_LIMITTEXT
        // accepts.
        Message.Result = MaxLength() == 0 ? 0x7FFFFFFE : MaxLength();
        return;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const char16_t*>(Message.LParam);
        // Null text acts as an empty string, so the selection is replaced by nothing.
        SetSelText(text ? String(text) : String());
        return;
    }
    case EM_CANUNDO:
        Message.Result = CanUndo() ? 1 : 0;
        return;
    case EM_UNDO:
    case WM_UNDO:
        // Asked before Undo, which may change the answer.
        Message.Result = CanUndo() ? 1 : 0;
        Undo();
        return;
    case EM_SETREADONLY:
        SetReadOnly(Message.WParam != 0);
        Message.Result = 1;
        return;
    case WM_CUT:
        CutToClipboard();
        return;
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_PASTE:
        PasteFromClipboard();
        return;
    case WM_CLEAR:
        ClearSelection();
        return;
    }
}

void TCustomEdit::WMSetText(TWMSetText& Message)
{
    // Unlike a plain control, the edit takes the text even when it is the same: the caret
    // goes to the start and Modified is cleared, as the platform's edit does.
    SetTextBuf(Message.Text() ? String(Message.Text()) : String());
    Message.Result = 1;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomEdit::WMTimer(TWMTimer& Message)
{
    if (Message.TimerID() != CaretTimerID)
        return;
    FCaretOn = !FCaretOn;
    Invalidate();
}

void TCustomEdit::WMGetDlgCode(TMessage& Message)
{
    // Characters and arrows stay with the edit rather than moving the focus in a dialog. Only a
    // multi-line edit claims the remaining keys; in a single-line one Enter and Escape are left to
    // the dialog.
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (IsMultiline())
        Message.Result |= DLGC_WANTALLKEYS;
}

void TCustomEdit::WMSetFocus(TWMSetFocus& Message)
{
    Inherited::WMSetFocus(Message);
    FCaretOn = true;
    SetCaretTimer(true);
    Invalidate();
}

void TCustomEdit::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    SetCaretTimer(false);
    FCaretOn = false;
    // A selection being dragged ends with the focus.
    FSelecting = false;
    Invalidate();
}

// Selects the whole text on entry, except while FMouseFocusing is set or in a multi-line edit,
// where the selection stays as it was.
void TCustomEdit::DoEnter()
{
    Inherited::DoEnter();
    // A window made again (a style change) gets the focus back, not a new selection.
    if (FAutoSelect && !FMouseFocusing && !IsMultiline() && !ControlState().Contains(csRecreating))
        SelectAll();
}

void TCustomEdit::WMSize(TWMSize& Message)
{
    Inherited::WMSize(Message);
    // A new width can break lines elsewhere, so the layout goes before the caret is scrolled into
    // view.
    InvalidateLayout();
    ScrollCaretIntoView();
    Invalidate();
}

void TCustomEdit::WMCancelMode(TMessage& Message)
{
    FSelecting = false;
    FWordSelecting = false;
    Inherited::WMCancelMode(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    // Character widths change with the font, and the line layout with them.
    InvalidateLayout();
    Invalidate();
}

void TCustomEdit::CMEnabledChanged(TMessage& Message)
{
    Inherited::CMEnabledChanged(Message);
    Invalidate();
}

void TCustomEdit::CMColorChanged(TMessage& Message)
{
    Inherited::CMColorChanged(Message);
    Invalidate();
}
