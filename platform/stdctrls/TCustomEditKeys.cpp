// The edit's keyboard and mouse: navigation and selection keys, editing keys, the clipboard
// shortcuts, and selecting with the mouse (press and drag; a double click takes a word and a
// drag after it extends by words).

#include "TCustomEdit.h"

#include "WinApi.h"

#include <algorithm>

// DoKeyDown goes first; when it returns true the key is taken and the edit does nothing with it.
void TCustomEdit::WMKeyDown(TWMKey& Message)
{
    if (DoKeyDown(Message))
        return;
    EditKeyDown(Message.CharCode(), KeyboardStateToShiftState());
}

void TCustomEdit::WMChar(TWMKey& Message)
{
    if (DoKeyPress(Message))
        return;
    EditChar(static_cast<char16_t>(Message.CharCode()));
}

void TCustomEdit::EditKeyDown(WORD Key, TShiftState Shift)
{
    SyncBuffer();
    const bool shift = Shift.Contains(ssShift);
    // Ctrl together with Alt does not count as Ctrl: AltGr reports both, and the characters typed
    // with it must not set off shortcuts.
    const bool ctrl = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const bool multiline = IsMultiline();
    TCustomEditBuffer& b = FBuffer;
    const int caret = b.Caret();

    // Moves made through here forget the goal column, so the next Up or Down takes a new one from
    // the caret.
    auto moveTo = [&](int Pos) {
        b.MoveTo(Pos, shift);
        FGoalX = -1;
        CaretMoved();
    };

    switch (Key) {
    case VK_LEFT:
        // A plain arrow drops the selection and goes to its edge instead of moving by a character:
        // with 2 to 5 selected, Left goes to 2 and Right to 5.
        if (!shift && !ctrl && b.HasSelection())
            moveTo(b.SelStart());
        else
            moveTo(ctrl ? b.PrevWordPos(caret) : b.PrevCharPos(caret));
        return;
    case VK_RIGHT:
        if (!shift && !ctrl && b.HasSelection())
            moveTo(b.SelStart() + b.SelLength());
        else
            moveTo(ctrl ? b.NextWordPos(caret) : b.NextCharPos(caret));
        return;
    case VK_UP:
    case VK_DOWN:
        // A single-line edit takes Up and Down as Left and Right, as the platform's does.
        if (!multiline) {
            moveTo(Key == VK_UP ? b.PrevCharPos(caret) : b.NextCharPos(caret));
            return;
        }
        MoveVertically(Key == VK_UP ? -1 : 1, shift);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (multiline) {
            // A page is the number of whole lines in the format rectangle: height 100 and line
            // height 16 give 6. The inner max avoids a division by zero, the outer one keeps the
            // key moving in a very low edit.
            const int page = std::max(1, FormatRect().Height() / std::max(1, LineHeight()));
            MoveVertically(Key == VK_PRIOR ? -page : page, shift);
        }
        return;
    case VK_HOME:
        if (ctrl || !multiline) {
            moveTo(0);
        } else {
            // Home works on shown lines, so on a wrapped line it goes to the wrap point and not to
            // the start of the paragraph.
            const auto& lines = Lines();
            moveTo(lines[static_cast<std::size_t>(EditLineOf(lines, caret))].Start);
        }
        return;
    case VK_END:
        if (ctrl || !multiline) {
            moveTo(b.TextLength());
        } else {
            const auto& lines = Lines();
            const TEditLine& line = lines[static_cast<std::size_t>(EditLineOf(lines, caret))];
            int end = line.Start + line.Length;
            // The end of a wrapped line is the next line's start: stop before the space it
            // wrapped at, which shows at the end of this line.
            if (line.Next == end && line.Length > 0 && end < b.TextLength())
                end = b.PrevCharPos(end);
            moveTo(end);
        }
        return;
    case VK_DELETE:
        if (shift) {
            CutToClipboard();
        } else if (!EditCanModify()) {
            MessageBeep(0);
        } else {
            EditDelete(false, ctrl);
        }
        return;
    case VK_BACK:
        // Plain Backspace arrives as WM_CHAR 8; with Ctrl it deletes the word before the caret.
        if (ctrl) {
            if (EditCanModify())
                EditDelete(true, true);
            else
                MessageBeep(0);
        }
        return;
    case VK_INSERT:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        return;
    }
    if (!ctrl)
        return;
    // The key codes of letters are their capital ASCII letters, so these cases match whether or
    // not Shift is held.
    switch (Key) {
    case 'A': SelectAll(); return;
    case 'C': CopyToClipboard(); return;
    case 'X': CutToClipboard(); return;
    case 'V': PasteFromClipboard(); return;
    case 'Z': Undo(); return;
    }
}

// The filter runs before the check for modifying, so an ignored character gives no beep. Tab is
// dropped here, and so is Enter in a single-line edit.
void TCustomEdit::EditChar(char16_t Ch)
{
    const bool multiline = IsMultiline();
    // Control characters other than these are the shortcuts KeyDown handled; 0x7F is the
    // character of Ctrl+Backspace, whose word KeyDown has already deleted.
    if ((Ch < u' ' && Ch != u'\b' && !(Ch == u'\r' && multiline)) || Ch == 0x7F)
        return;
    if (!EditCanModify()) {
        MessageBeep(0);
        return;
    }
    if (Ch == u'\b') {
        EditDelete(true, false);
        return;
    }
    if (Ch == u'\r') {
        // Enter inserts the pair in which breaks are stored, not the lone '\r' that the message
        // carries.
        EditInsert(u"\r\n");
        return;
    }
    FGoalX = -1;
    EditInsert(String(1, Ch));
}

void TCustomEdit::MoveVertically(int Count, bool Extend)
{
    const auto& lines = Lines();
    const int caret = FBuffer.Caret();
    const int line = EditLineOf(lines, caret);
    // A negative value means no goal yet. The scroll offset is added so that the goal stays put in
    // the text when the view scrolls.
    if (FGoalX < 0)
        FGoalX = PosToClient(caret).X + FScrollX;
    // A page beyond either end lands on the first or last line. If the caret is already there,
    // neither it nor the selection changes.
    const int target = std::clamp(line + Count, 0, static_cast<int>(lines.size()) - 1);
    if (target == line)
        return;
    const TEditLine& to = lines[static_cast<std::size_t>(target)];
    // EditPosFromX wants an offset from the start of the line, so the left edge and the line's own
    // offset come off.
    const int x = FGoalX - FormatRect().Left - LineOffset(to);
    const String text = DisplayText();
    // The position is found in DisplayText but used in the buffer, so the two texts must match
    // unit for unit.
    FBuffer.MoveTo(EditPosFromX(text, to, x, [this](std::u16string_view T) { return MeasureText(T); }), Extend);
    CaretMoved();
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) {
            // DoEnter reads this flag and leaves out its select-all, since the click itself is
            // about to place the caret.
            FMouseFocusing = true;
            SetFocus();
            FMouseFocusing = false;
        }
        SyncBuffer();
        const int pos = ClientToPos({X, Y});
        FGoalX = -1;
        if (Shift.Contains(ssDouble)) {
            const auto [from, to] = FBuffer.WordAt(pos);
            FBuffer.Select(from, to);
            FWordSelecting = true;
            // The word first clicked is remembered, so that a drag in either direction keeps it
            // selected.
            FWordAnchorStart = from;
            FWordAnchorEnd = to;
        } else {
            FBuffer.MoveTo(pos, Shift.Contains(ssShift));
            FWordSelecting = false;
        }
        FSelecting = true;
        // With the mouse captured, moves outside the window still arrive and the drag goes on.
        SetMouseCapture(true);
        CaretMoved();
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FSelecting) {
        const int pos = ClientToPos({X, Y});
        if (FWordSelecting) {
            const auto [from, to] = FBuffer.WordAt(pos);
            // The anchor changes ends with the direction. In "one two three" with "two" (4 to 7)
            // double-clicked, dragging onto "one" selects from 7 back to 0, and onto "three" from
            // 4 to 13.
            if (from < FWordAnchorStart)
                FBuffer.Select(FWordAnchorEnd, from);
            else
                FBuffer.Select(FWordAnchorStart, std::max(to, FWordAnchorEnd));
        } else {
            FBuffer.MoveTo(pos, true);
        }
        CaretMoved();
    }
    Inherited::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Capture is released just for a drag begun by MouseDown; other button releases go straight to
    // the inherited handler.
    if (Button == mbLeft && FSelecting) {
        FSelecting = false;
        FWordSelecting = false;
        SetMouseCapture(false);
    }
    Inherited::MouseUp(Button, Shift, X, Y);
}
