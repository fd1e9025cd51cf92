// The edit's messages: the dispatcher, the edit messages (EM_*), the clipboard's WM_CUT ...
// WM_UNDO, WM_SETTEXT / WM_GETTEXT, and the focus, size and caret-timer notices.

#include "TCustomEdit.h"

#include "WinApi.h"

#include <algorithm>

// ---- messages --------------------------------------------------------------------------------

void TCustomEdit::WndProc(TMessage& Message)
{
    // Messages listed here end in this class, because each case returns before the inherited call.
    // A new edit message must be added to this list as well as to EditMessage, or it goes to the
    // base class instead.
    switch (Message.Msg) {
    case WM_TIMER: WMTimer(reinterpret_cast<TWMTimer&>(Message)); return;
    case WM_IME_STARTCOMPOSITION: WMImeStartComposition(Message); return;
    case WM_IME_COMPOSITION: WMImeComposition(Message); return;
    case WM_IME_ENDCOMPOSITION: WMImeEndComposition(Message); return;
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

// Result is set just where a message has something to report; the other cases leave it as the
// caller passed it.
void TCustomEdit::EditMessage(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char16_t*>(Message.LParam);
        const std::size_t room = static_cast<std::size_t>(Message.WParam);
        // WParam counts the terminating null, so a room of 0 leaves nowhere to write even that.
        if (!out || room == 0) {
            Message.Result = 0;
            return;
        }
        // With a text of 10 units and a WParam of 5, four units are copied, the null goes to
        // out[4] and Result is 4: the count leaves out the null.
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
        // The packed result has 16 bits for each end, so an end above 65535 reads as 0xFFFF. The
        // full values go out through the two pointers, either of which may be null.
        Message.Result = static_cast<LRESULT>(MakeLong(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)),
                                                       static_cast<WORD>(std::min<DWORD>(end, 0xFFFF))));
        return;
    }
    case EM_SETSEL:
        // WParam is unsigned, so the cast through LPARAM brings a start of -1 back as -1, the
        // value SetSel takes as "remove the selection". The ends are not sorted, because the caret
        // goes to the second one.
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
        // A null rectangle brings back the one FormatRect derives from the client area.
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
        // The value is capped before it is narrowed to int, since a large unsigned value could
        // otherwise turn negative, which SetMaxLength refuses.
        SetMaxLength(static_cast<int>(std::min<WPARAM>(Message.WParam, 0x7FFFFFFE)));
        return;
    case EM_GETLIMITTEXT:
        // No limit is kept as 0 but reported as the highest limit that can be set, so a caller
        // that sets 0 reads back 0x7FFFFFFE.
        Message.Result = MaxLength() == 0 ? 0x7FFFFFFE : MaxLength();
        return;
    case EM_REPLACESEL: {
        // A null pointer counts as an empty string, so the selection is replaced by nothing.
        const auto* text = reinterpret_cast<const char16_t*>(Message.LParam);
        SetSelText(text ? String(text) : String());
        return;
    }
    case EM_CANUNDO:
        Message.Result = CanUndo() ? 1 : 0;
        return;
    case EM_UNDO:
    case WM_UNDO:
        // The answer is taken before Undo runs, because undoing may itself change what CanUndo
        // says.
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
    // Sent once the new text is in place, so a handler that reads the text does not get the old
    // one.
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TCustomEdit::WMTimer(TWMTimer& Message)
{
    // Ticks with another id are dropped, not passed on, so a descendant with its own timers has to
    // override this method.
    if (Message.TimerID() != CaretTimerID)
        return;
    FCaretOn = !FCaretOn;
    Invalidate();
}

void TCustomEdit::WMGetDlgCode(TMessage& Message)
{
    // DLGC_HASSETSEL tells a dialog that the control understands EM_SETSEL. A multi-line edit also
    // claims the remaining keys, so that Enter and Tab reach it instead of working the dialog.
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (IsMultiline())
        Message.Result |= DLGC_WANTALLKEYS;
}

void TCustomEdit::WMSetFocus(TWMSetFocus& Message)
{
    Inherited::WMSetFocus(Message);
    // Set by hand so that the caret shows at once and not only after the first tick.
    FCaretOn = true;
    SetCaretTimer(true);
    Invalidate();
    ApplyImeMode();
    TellCaretRect();
}

void TCustomEdit::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    SetCaretTimer(false);
    FCaretOn = false;
    FSelecting = false;
    // Puts back the open state that ApplyImeMode saved, if it saved one. The saved value is used
    // up here, so a second call changes nothing.
    RestoreImeMode();
    Invalidate();
}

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
    // The scroll position is worked out again after the layout is dropped, because a smaller
    // window may have left the caret outside the visible part.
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
    // Lines() notices a changed width by itself but not a changed font, so without this the old
    // line breaks and cached widths would stay in use.
    InvalidateLayout();
    Invalidate();
}

void TCustomEdit::CMEnabledChanged(TMessage& Message)
{
    Inherited::CMEnabledChanged(Message);
    // Paint chooses the background, the text colour and whether to draw the caret by Enabled, so
    // the whole edit is redrawn.
    Invalidate();
}

void TCustomEdit::CMColorChanged(TMessage& Message)
{
    Inherited::CMColorChanged(Message);
    Invalidate();
}
