// The edit and the input method: the composition drawn at the caret until it is committed,
// the caret's place told to the input method, and the input method's mode while focused.

#include "TCustomEdit.h"

#include "Imm.h"

#include <utility>

namespace {

// The input method's open state a mode asks for; nullopt leaves it as it is.
std::optional<bool> OpenStateFor(TImeMode Mode)
{
    switch (Mode) {
    case imDontCare: return std::nullopt;
    case imDisable: case imClose: case imAlpha: case imSAlpha: return false;
    case imOpen: case imHira: case imSKata: case imKata: case imChinese: case imSHanguel: case imHanguel: return true;
    }
    return std::nullopt;
}

} // namespace

bool TCustomEdit::CanCompose()
{
    const bool password = FPasswordChar != 0 || (EditStyle() & ES_PASSWORD) != 0;
    return !FReadOnly && !password && EditCanModify();
}

void TCustomEdit::WMImeStartComposition(TMessage& Message)
{
    Message.Result = 0;
    if (!CanCompose())
        ImmNotifyIME(Handle(), NI_COMPOSITIONSTR, CPS_CANCEL);
}

void TCustomEdit::WMImeComposition(TMessage& Message)
{
    Message.Result = 0;
    const TImeComposition c = ImmGetComposition(Handle());
    if (c.Text.empty())
        return;
    FComposition = c.Text;
    FCompositionCursor = c.Cursor;
    InvalidateLayout();
    CaretMoved();
}

void TCustomEdit::WMImeEndComposition(TMessage& Message)
{
    Message.Result = 0;
    if (FComposition.empty())
        return;
    FComposition.clear();
    FCompositionCursor = 0;
    InvalidateLayout();
    CaretMoved();
}

void TCustomEdit::TellCaretRect()
{
    if (HandleAllocated() && Focused())
        ImmSetCaretRect(Handle(), CompositionRect());
}

void TCustomEdit::SetImeMode(TImeMode Value)
{
    if (Value == FImeMode)
        return;
    FImeMode = Value;
    if (Focused())
        ApplyImeMode();
}

void TCustomEdit::ApplyImeMode()
{
    const std::optional<bool> want = OpenStateFor(FImeMode);
    if (!want)
        return;
    const std::optional<bool> before = ImmGetOpenStatus();
    if (ImmSetOpenStatus(*want) && before && !FImeRestore)
        FImeRestore = before;
}

void TCustomEdit::RestoreImeMode()
{
    if (const std::optional<bool> before = std::exchange(FImeRestore, std::nullopt))
        ImmSetOpenStatus(*before);
}
