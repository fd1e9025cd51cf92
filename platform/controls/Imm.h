#pragma once
// The input method's calls with the platform's names: the composition a window is showing,
// ending it from the program, where the caret stands, and whether the input method is open.
// The window manager keeps one composition, owned by the window that had the focus when it
// began; it ends when the input method ends it, commits text, the focus moves, a mouse
// button goes down, or a key the input method passed on arrives (Escape cancels it).

#include "TickrowExport.h"
#include "Messages.h"
#include "TickrowExport.h"
#include "Types.h"
#include "UnicodeString.h"

#include <optional>

// A composition as the input method shows it: the text, the cursor within it, and the length
// of the part the input method marks as selected from the cursor.
struct TICKROW_API TImeComposition {
    String Text;
    int Cursor = 0;
    int SelLength = 0;
};

enum : DWORD {
    NI_COMPOSITIONSTR = 0x0015,
    CPS_COMPLETE = 0x0001,
    CPS_CANCEL = 0x0004,
};

// The composition in progress in Wnd; an empty Text when Wnd composes nothing.
TICKROW_API TImeComposition ImmGetComposition(HWND Wnd);
// NI_COMPOSITIONSTR with CPS_COMPLETE commits Wnd's composition (its text arrives as WM_CHAR
// after WM_IME_ENDCOMPOSITION), with CPS_CANCEL drops it. False when Wnd composes nothing.
TICKROW_API bool ImmNotifyIME(HWND Wnd, DWORD Action, DWORD Index);
// Tells the input method where Wnd's caret stands (client coordinates) while Wnd has the
// focus; false, and nothing told, when it does not.
TICKROW_API bool ImmSetCaretRect(HWND Wnd, const TRect& Client);
// Whether the input method composes (for Korean: Hangul, not Latin letters); nullopt when the
// desktop cannot tell. ImmSetOpenStatus answers whether the input method took the state.
TICKROW_API std::optional<bool> ImmGetOpenStatus();
TICKROW_API bool ImmSetOpenStatus(bool Open);
