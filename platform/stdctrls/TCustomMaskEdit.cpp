/*
 * Keeps a masked edit's text at one character per mask slot by overwriting slots instead of
 * inserting or removing characters. The buffer holds the shown text, and the program's text is
 * derived from it through the mask on reading. Typing and deleting alter a copy of the shown text,
 * which ApplyEditText stores together with the new caret. The shown text at entry is kept for
 * Escape, and leaving with a required slot empty posts a validation that runs later.
 */
#include "TCustomMaskEdit.h"

#include "MessagePump.h"
#include "WinApi.h"

#include <algorithm>

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : Inherited(AOwner) {}

TCustomMaskEdit::~TCustomMaskEdit() = default;

void TCustomMaskEdit::SetEditMask(const String& Value)
{
    if (Value == FMask.Mask())
        return;
    TEditMask mask(Value);   // raises before anything changes
    // Read while the old mask is still in place, since GetText uses FMask to take the literals
    // out.
    const String text = GetText();
    FMask = std::move(mask);
    Inherited::SetTextBuf(FMask.IsMasked() ? FMask.EditTextFromText(text) : text);
}

// Starts from the blank edit text, so a refused or absent character leaves its slot blank,
// literals come from the mask, and anything past the mask's length is dropped.
String TCustomMaskEdit::Conform(const String& Value) const
{
    String out = FMask.BlankEditText();
    for (int i = 0; i < FMask.Length() && i < static_cast<int>(Value.size()); ++i) {
        if (FMask.IsLiteral(i))
            continue;
        const auto c = FMask.Accept(i, Value[static_cast<std::size_t>(i)]);
        if (c)
            out[static_cast<std::size_t>(i)] = *c;
    }
    return out;
}

void TCustomMaskEdit::SetEditText(const String& Value)
{
    Inherited::SetTextBuf(IsMasked() ? Conform(Value) : Value);
}

String TCustomMaskEdit::GetText() const
{
    return IsMasked() ? FMask.TextFromEditText(Buffer().Text()) : Buffer().Text();
}

void TCustomMaskEdit::SetTextBuf(const String& Value)
{
    Inherited::SetTextBuf(IsMasked() ? FMask.EditTextFromText(Value) : Value);
}

void TCustomMaskEdit::SetSelText(const String& Value)
{
    if (!IsMasked()) {
        Inherited::SetSelText(Value);
        return;
    }
    EditInsert(Value);
}

void TCustomMaskEdit::ApplyEditText(const String& Value, int Caret)
{
    TCustomEditBuffer& b = Buffer();
    const bool changed = Value != b.Text();
    if (changed)
        b.SetText(Value);
    // Runs even for unchanged text, because a selection over empty slots must still collapse to
    // the caret.
    b.Select(Caret, Caret);
    if (changed)
        TextChanged();
    else
        CaretMoved();
}

// Returns whether a slot's content changed; a mere caret move gives false.
bool TCustomMaskEdit::EditInsert(const String& Value)
{
    if (!IsMasked())
        return Inherited::EditInsert(Value);
    const TCustomEditBuffer& b = Buffer();
    String text = b.Text();
    const int length = FMask.Length();
    int p = b.SelStart();
    bool changed = false;
    for (int i = p; i < p + b.SelLength(); ++i)
        if (!FMask.IsLiteral(i)) {
            changed = changed || text[static_cast<std::size_t>(i)] != FMask.BlankChar();
            text[static_cast<std::size_t>(i)] = FMask.BlankChar();
        }
    bool refused = false;
    for (char16_t ch : Value) {
        // With a literal "/" in slot 2 and input slots around it, typing "/" at p = 2 gives slot
        // 3, matches at k = 2 and moves p to 3. Typing it at p = 3 matches backwards and leaves p
        // alone. Both tests come before Accept, so a matching literal is not stored as input.
        const int slot = FMask.NextInput(p);
        // A literal typed where the mask shows it: step over it.
        bool skipped = false;
        for (int k = p; k < slot; ++k)
            if (FMask.Slot(k).Literal == ch) {
                p = k + 1;
                skipped = true;
                break;
            }
        // The caret already stepped over the literals before it; typing them is no error.
        for (int k = p - 1; !skipped && k >= 0 && FMask.IsLiteral(k); --k)
            skipped = FMask.Slot(k).Literal == ch;
        if (skipped)
            continue;
        if (slot >= length) {
            refused = true;
            break;
        }
        const auto stored = FMask.Accept(slot, ch);
        if (!stored) {
            // Stops at the first refused character: what was stored before it stays, the rest of
            // Value is dropped, and one beep sounds.
            refused = true;
            break;
        }
        changed = changed || text[static_cast<std::size_t>(slot)] != *stored;
        text[static_cast<std::size_t>(slot)] = *stored;
        p = slot + 1;
    }
    if (refused)
        MessageBeep(0);
    // The caret rests on the next slot to fill, past the literals.
    if (p < length)
        p = std::min(FMask.NextInput(p), length);
    if (!changed && p == b.Caret() && !b.HasSelection())
        return false;
    ApplyEditText(text, p);
    return changed;
}

// With a mask, Word has no effect: one slot is emptied, or the selected ones. Backspace moves the
// caret to the slot it emptied, while Delete leaves it in place.
bool TCustomMaskEdit::EditDelete(bool Backward, bool Word)
{
    if (!IsMasked())
        return Inherited::EditDelete(Backward, Word);
    const TCustomEditBuffer& b = Buffer();
    String text = b.Text();
    int caret = b.Caret();
    if (b.HasSelection()) {
        for (int i = b.SelStart(); i < b.SelStart() + b.SelLength(); ++i)
            if (!FMask.IsLiteral(i))
                text[static_cast<std::size_t>(i)] = FMask.BlankChar();
        caret = b.SelStart();
    } else if (Backward) {
        const int slot = FMask.PrevInput(caret);
        if (slot < 0)
            return false;
        text[static_cast<std::size_t>(slot)] = FMask.BlankChar();
        caret = slot;
    } else {
        const int slot = FMask.NextInput(caret);
        if (slot >= FMask.Length())
            return false;
        text[static_cast<std::size_t>(slot)] = FMask.BlankChar();
    }
    // Compared before ApplyEditText, as b refers to the live buffer and would equal text
    // afterwards.
    const bool changed = text != b.Text();
    ApplyEditText(text, caret);
    return changed;
}

void TCustomMaskEdit::EditKeyDown(WORD Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && IsMasked() && Modified()) {
        Reset();
        return;
    }
    Inherited::EditKeyDown(Key, Shift);
}

void TCustomMaskEdit::Reset()
{
    if (!Modified())
        return;
    // FOldValue is shown text with its literals, so it bypasses this class's SetTextBuf, which
    // would lay it over the mask again.
    Inherited::SetTextBuf(FOldValue);
    SetModified(false);
}

void TCustomMaskEdit::DoEnter()
{
    // A window being recreated while focused must not replace the text Escape goes back to.
    if (!ControlState().Contains(csRecreating))
        FOldValue = EditText();
    Inherited::DoEnter();
}

void TCustomMaskEdit::ValidateEdit()
{
    // Unmodified text passes even when incomplete, so an untouched blank edit can be left.
    if (!IsMasked() || !Modified())
        return;
    const int missing = FMask.FirstMissing(EditText());
    if (missing < 0)
        return;
    Buffer().Select(missing, missing);
    CaretMoved();
    const String who = Name().empty() ? ClassName() : Name();
    // The message counts positions from 1: an empty slot 3 is reported as position 4.
    throw EDBEditError(u"Invalid input value in " + who + u": position " + IntToStr(missing + 1) + u" of the edit mask \"" +
                       FMask.Mask() + u"\" needs a character");
}

void TCustomMaskEdit::CMExit(TMessage& Message)
{
    Inherited::CMExit(Message);
    // Only a user leaving the edit validates it, not its window being made again.
    if (ComponentState().Contains(csDesigning) || ControlState().Contains(csRecreating))
        return;
    if (!IsMasked() || !Modified() || FMask.FirstMissing(EditText()) < 0)
        return;
    // The focus change runs to its end first; then the edit takes the focus back and the
    // error goes to the message loop's report, as any error of a handler does.
    std::weak_ptr<bool> alive = FAlive;
    PostCall([this, alive] {
        if (alive.expired())
            return;
        if (CanFocus())
            SetFocus();
        // Checks afresh, so text completed or reset before the posted call runs raises nothing.
        ValidateEdit();
    });
}

bool TCustomMaskEdit::CanCompose()
{
    if (!Inherited::CanCompose())
        return false;
    if (!IsMasked())
        return true;
    // Probes the slot with a Hangul syllable as a sample composed letter; with no input slot left,
    // composing is refused.
    const int slot = FMask.NextInput(SelStart());
    return slot < FMask.Length() && FMask.Accept(slot, u'\uAC00').has_value();
}
