#pragma once
// Window messages: the message record, its typed views, and the ids, styles, flags and
// virtual-key codes with the numeric values of the Windows platform, so that values quoted by
// the components mean the same here. Bit-decoding of WParam/LParam lives in the helpers below.

#include "TickrowExport.h"
#include "Types.h"

#include <cstdint>

// Declared but not defined here, which makes HWND a distinct pointer type that does not mix with
// other handles or integers by accident.
struct HWND__;
using HWND = HWND__*;           // a handle of the window manager's table; nullptr is "no window"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT = std::uint32_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = int;
using LONG = std::int32_t;

// A window message: its id, its two parameters and the result a handler leaves.
struct TICKROW_API TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// ---- bit decoding ---------------------------------------------------------------------------
inline WORD LoWord(std::uintptr_t V) { return static_cast<WORD>(V & 0xFFFF); }
// The mask drops whatever a 64-bit parameter holds above bit 31.
inline WORD HiWord(std::uintptr_t V) { return static_cast<WORD>((V >> 16) & 0xFFFF); }
// Reads the half as two's complement: 0xFFF6 gives -10, where LoWord gives 65526.
inline std::int16_t SignedLoWord(std::uintptr_t V) { return static_cast<std::int16_t>(LoWord(V)); }
inline std::int16_t SignedHiWord(std::uintptr_t V) { return static_cast<std::int16_t>(HiWord(V)); }
// Hi is widened to DWORD before the shift; a WORD would promote to int and could be shifted into
// the sign bit. MakeLong(0x1234, 0x5678) gives 0x56781234.
inline DWORD MakeLong(WORD Lo, WORD Hi) { return static_cast<DWORD>(Lo) | (static_cast<DWORD>(Hi) << 16); }
inline WPARAM MakeWParam(int Lo, int Hi) { return MakeLong(static_cast<WORD>(Lo), static_cast<WORD>(Hi)); }
// The DWORD is unsigned, so on a 64-bit build the result is zero-extended: MakeLParam(-1, -1) is
// 0xFFFFFFFF and not -1. Decode the halves instead of comparing the whole value.
inline LPARAM MakeLParam(int Lo, int Hi) { return static_cast<LPARAM>(MakeLong(static_cast<WORD>(Lo), static_cast<WORD>(Hi))); }
// A point packed as two signed 16-bit halves (mouse messages).
inline TPoint PointFromLParam(LPARAM L) { return {SignedLoWord(static_cast<std::uintptr_t>(L)), SignedHiWord(static_cast<std::uintptr_t>(L))}; }
// Each coordinate keeps 16 bits, so the round trip holds for -32768 to 32767 only; an X of 40000
// reads back as -25536.
inline LPARAM PointToLParam(TPoint P) { return MakeLParam(P.X, P.Y); }

// ---- typed views (reinterpret_cast a TMessage&; the fields alias Msg/WParam/LParam/Result) ---
// Each view has the layout of TMessage; accessors decode the packed parameters.

// Mouse messages (WM_xBUTTONDOWN, WM_MOUSEMOVE, ...): WParam = MK_* keys, LParam = the point in
// client coordinates.
struct TICKROW_API TWMMouse : TMessage {
    WORD Keys() const { return LoWord(WParam); }       // MK_* flags
    int XPos() const { return SignedLoWord(static_cast<std::uintptr_t>(LParam)); }
    int YPos() const { return SignedHiWord(static_cast<std::uintptr_t>(LParam)); }
    TPoint Pos() const { return PointFromLParam(LParam); }
};

// WM_MOUSEWHEEL: WParam = keys | delta << 16 (signed), LParam = the cursor in screen coordinates.
struct TICKROW_API TWMMouseWheel : TMessage {
    WORD Keys() const { return LoWord(WParam); }
    // Must be read signed: a high word of 0xFF88 is -120, one notch in the negative direction.
    std::int16_t WheelDelta() const { return SignedHiWord(WParam); }
    TPoint Pos() const { return PointFromLParam(LParam); }
    int XPos() const { return Pos().X; }
    int YPos() const { return Pos().Y; }
};

// WM_VSCROLL / WM_HSCROLL: WParam = code | pos << 16; LParam = the scroll-bar control (0 for the
// window's standard bar).
struct TICKROW_API TWMScroll : TMessage {
    WORD ScrollCode() const { return LoWord(WParam); }
    // Only 16 signed bits wide, so a position of 40000 arrives as -25536. The int fields nPos and
    // nTrackPos of SCROLLINFO have no such limit.
    std::int16_t Pos() const { return SignedHiWord(WParam); }
    HWND ScrollBar() const { return reinterpret_cast<HWND>(LParam); }
};

// The head of every WM_NOTIFY record: which window and control sent it, and the notification code.
struct TICKROW_API NMHDR {
    HWND hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    int code = 0;                   // signed: notification codes are negative
};

// WM_NOTIFY / CN_NOTIFY: LParam points to an NMHDR (or a larger record beginning with one).
struct TICKROW_API TWMNotify : TMessage {
    int IDCtrl() const { return static_cast<int>(WParam); }
    // A borrowed pointer into the sender's record; do not keep it beyond the handling of the
    // message.
    NMHDR* NMHdr() const { return reinterpret_cast<NMHDR*>(LParam); }
};

// WM_KEYDOWN/WM_KEYUP/WM_CHAR/CN_KEYDOWN...: WParam = the virtual key (or the UTF-16 unit).
struct TICKROW_API TWMKey : TMessage {
    // Holds one UTF-16 unit, so a character outside the basic plane needs two WM_CHAR messages.
    WORD CharCode() const { return static_cast<WORD>(WParam); }
    // Replaces the whole WParam in the shared record, so whatever handles the same record
    // afterwards sees the new code.
    void SetCharCode(WORD Code) { WParam = Code; }
    LPARAM KeyData() const { return LParam; }
};
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;
using TWMChar = TWMKey;

// The input method's composition, sent to the focused window: WM_IME_STARTCOMPOSITION when a
// composition begins, WM_IME_COMPOSITION each time its text or cursor changes (LParam: GCS_*
// flags of what changed; ImmGetComposition reads the text), WM_IME_ENDCOMPOSITION when it ends.
// What is committed arrives afterwards as WM_CHAR, as typed text does.
enum : LPARAM {
    GCS_COMPSTR = 0x0008,
    GCS_CURSORPOS = 0x0080,
};

// WM_SETTEXT: LParam = const char16_t* (0: empty text).
struct TICKROW_API TWMSetText : TMessage {
    // Borrowed text, and null for empty, so test the pointer before reading through it.
    const char16_t* Text() const { return reinterpret_cast<const char16_t*>(LParam); }
};

// WM_SIZE: WParam = SIZE_* kind, LParam = client width | height << 16.
struct TICKROW_API TWMSize : TMessage {
    WPARAM SizeType() const { return WParam; }
    // Sizes are unsigned, unlike positions: a width of 40000 stays 40000, and the limit is 65535.
    int Width() const { return LoWord(static_cast<std::uintptr_t>(LParam)); }
    int Height() const { return HiWord(static_cast<std::uintptr_t>(LParam)); }
};

// WM_MOVE: LParam = client origin x | y << 16 (signed).
struct TICKROW_API TWMMove : TMessage {
    // Signed, because an origin can lie left of or above the reference point: 0xFFF8 reads as -8.
    int XPos() const { return PointFromLParam(LParam).X; }
    int YPos() const { return PointFromLParam(LParam).Y; }
};

// WM_SETFOCUS/WM_KILLFOCUS: WParam = the window losing/receiving the focus.
struct TICKROW_API TWMSetFocus : TMessage {
    // Null when no other window is involved in the change.
    HWND FocusedWnd() const { return reinterpret_cast<HWND>(WParam); }
};
using TWMKillFocus = TWMSetFocus;

// WM_ACTIVATEAPP: WParam = nonzero when the application is being activated.
struct TICKROW_API TWMActivateApp : TMessage {
    bool Active() const { return WParam != 0; }
};

// WM_ACTIVATE: LoWord(WParam) = WA_*; LParam = the other window.
struct TICKROW_API TWMActivate : TMessage {
    // A state and not a yes or no: both WA_ACTIVE and WA_CLICKACTIVE mean active, so compare with
    // WA_INACTIVE.
    WORD Active() const { return LoWord(WParam); }
    HWND ActiveWindow() const { return reinterpret_cast<HWND>(LParam); }
};

// WM_PAINT: WParam = the HDC to paint on (always set by our window manager).
struct TWMPaint : TMessage {};
// WM_ERASEBKGND: WParam = the HDC whose background to erase.
struct TWMEraseBkgnd : TMessage {};
// WM_TIMER: WParam = the timer's id.
struct TICKROW_API TWMTimer : TMessage {
    std::uintptr_t TimerID() const { return WParam; }
};
using TWMCancelMode = TMessage;
using TWMGetDlgCode = TMessage;

// ---- window messages ---------------------------------------------------------------------------
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETREDRAW = 0x000B,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_ACTIVATEAPP = 0x001C,
    WM_CANCELMODE = 0x001F,
    WM_SETCURSOR = 0x0020,
    WM_MOUSEACTIVATE = 0x0021,
    WM_WINDOWPOSCHANGING = 0x0046,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_NOTIFY = 0x004E,
    WM_NCCREATE = 0x0081,
    WM_NCDESTROY = 0x0082,
    WM_NCHITTEST = 0x0084,
    WM_NCPAINT = 0x0085,
    WM_GETDLGCODE = 0x0087,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_IME_STARTCOMPOSITION = 0x010D,
    WM_IME_ENDCOMPOSITION = 0x010E,
    WM_IME_COMPOSITION = 0x010F,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    // Shares its value with WM_MOUSEMOVE and serves as the lower bound of range tests, so the two
    // cannot both be case labels in one switch.
    WM_MOUSEFIRST = 0x0200,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSEHWHEEL = 0x020E,
    // The upper bound takes in both wheel messages. WM_MOUSEHOVER and WM_MOUSELEAVE lie outside
    // the range and need tests of their own.
    WM_MOUSELAST = 0x020E,
    WM_CAPTURECHANGED = 0x0215,
    WM_MOUSEHOVER = 0x02A1,
    WM_MOUSELEAVE = 0x02A3,
    WM_USER = 0x0400,
    // The band from here up also holds the CM_ and CN_ ids below, so a new application message
    // must stay clear of 0xB000 onwards.
    WM_APP = 0x8000,
};

// ---- component messages ----------------------------------------------------------------------
enum : UINT {
    CM_BASE = 0xB000,
    CM_ACTIVATE = CM_BASE + 0,
    CM_DEACTIVATE = CM_BASE + 1,
    CM_GOTFOCUS = CM_BASE + 2,
    CM_LOSTFOCUS = CM_BASE + 3,
    CM_CANCELMODE = CM_BASE + 4,
    CM_DIALOGKEY = CM_BASE + 5,
    CM_DIALOGCHAR = CM_BASE + 6,
    CM_FOCUSCHANGED = CM_BASE + 7,
    CM_PARENTFONTCHANGED = CM_BASE + 8,
    CM_PARENTCOLORCHANGED = CM_BASE + 9,
    CM_HITTEST = CM_BASE + 10,
    CM_VISIBLECHANGED = CM_BASE + 11,   // $B00B
    CM_ENABLEDCHANGED = CM_BASE + 12,   // $B00C
    CM_COLORCHANGED = CM_BASE + 13,     // $B00D
    CM_FONTCHANGED = CM_BASE + 14,      // $B00E
    CM_CURSORCHANGED = CM_BASE + 15,
    CM_CTL3DCHANGED = CM_BASE + 16,
    CM_PARENTCTL3DCHANGED = CM_BASE + 17,
    CM_TEXTCHANGED = CM_BASE + 18,      // $B012
    CM_MOUSEENTER = CM_BASE + 19,       // $B013
    CM_MOUSELEAVE = CM_BASE + 20,       // $B014
    CM_MENUCHANGED = CM_BASE + 21,
    CM_APPKEYDOWN = CM_BASE + 22,
    CM_APPSYSCOMMAND = CM_BASE + 23,
    CM_BUTTONPRESSED = CM_BASE + 24,
    CM_SHOWINGCHANGED = CM_BASE + 25,
    CM_ENTER = CM_BASE + 26,
    CM_EXIT = CM_BASE + 27,
    CM_DESIGNHITTEST = CM_BASE + 28,
    CM_ICONCHANGED = CM_BASE + 29,
    CM_WANTSPECIALKEY = CM_BASE + 30,
    CM_INVOKEHELP = CM_BASE + 31,
    CM_WINDOWHOOK = CM_BASE + 32,
    CM_RELEASE = CM_BASE + 33,
    CM_SHOWHINTCHANGED = CM_BASE + 34,
    CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
    CM_SYSCOLORCHANGE = CM_BASE + 36,
    CM_WININICHANGE = CM_BASE + 37,
    CM_FONTCHANGE = CM_BASE + 38,
    CM_TIMECHANGE = CM_BASE + 39,
    CM_TABSTOPCHANGED = CM_BASE + 40,
    CM_UIACTIVATE = CM_BASE + 41,
    CM_UIDEACTIVATE = CM_BASE + 42,
    CM_DOCWINDOWACTIVATE = CM_BASE + 43,
    CM_CONTROLLISTCHANGE = CM_BASE + 44,
    CM_GETDATALINK = CM_BASE + 45,
    CM_CHILDKEY = CM_BASE + 46,
    CM_DRAG = CM_BASE + 47,
    CM_HINTSHOW = CM_BASE + 48,
    CM_DIALOGHANDLE = CM_BASE + 49,
    CM_ISTOOLCONTROL = CM_BASE + 50,
    CM_RECREATEWND = CM_BASE + 51,
    CM_INVALIDATE = CM_BASE + 52,
    CM_SYSFONTCHANGED = CM_BASE + 53,
    CM_CONTROLCHANGE = CM_BASE + 54,
    CM_CHANGED = CM_BASE + 55,
    // The offsets stop being consecutive here: 59 gives $B03B, 67 gives $B043 and 86 gives $B056.
    // Keep the explicit numbers when adding an id.
    CM_BORDERCHANGED = CM_BASE + 59,
    CM_MOUSEWHEEL = CM_BASE + 67,
    CM_STYLECHANGED = CM_BASE + 86,
    // Our own: posted by the pump to run a deferred call (PostCall).
    CM_DEFERREDCALL = CM_BASE + 0x0F00,
};

// ---- control notifications (a message reflected back to the control that sent it) -----------
enum : UINT {
    // A reflected id is the base plus the window message, so WM_COMMAND becomes 0xBD11.
    // CM_DEFERREDCALL sits at 0xBF00, so reflecting a message numbered 0x0300 would collide with
    // it.
    CN_BASE = 0xBC00,
    // Written as a number because the matching window message is not declared above.
    CN_CHARTOITEM = CN_BASE + 0x002F,
    CN_COMMAND = CN_BASE + WM_COMMAND,
    CN_HSCROLL = CN_BASE + WM_HSCROLL,
    CN_VSCROLL = CN_BASE + WM_VSCROLL,
    CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
    CN_KEYUP = CN_BASE + WM_KEYUP,
    CN_CHAR = CN_BASE + WM_CHAR,
    CN_NOTIFY = CN_BASE + WM_NOTIFY,    // $BC4E
};

// ---- combo box, edit, list box messages ------------------------------------------------------
enum : UINT {
    EM_GETSEL = 0x00B0,
    EM_SETSEL = 0x00B1,
    EM_GETRECT = 0x00B2,
    EM_SETREADONLY = 0x00CF,
    EM_LIMITTEXT = 0x00C5,
    CB_GETCURSEL = 0x0147,
    CB_SETCURSEL = 0x014E,
    CB_SHOWDROPDOWN = 0x014F,
    CB_GETDROPPEDSTATE = 0x0157,
    LB_SETCURSEL = 0x0186,
    LB_GETCURSEL = 0x0188,
};

// ---- common-control notification codes ------------------------------------------------------
enum : int {
    // The enum is int to match NMHDR::code. The codes count downwards, so NM_CLICK is -2; held in
    // an unsigned variable they would no longer order correctly.
    NM_FIRST = 0,
    NM_CLICK = NM_FIRST - 2,
    NM_DBLCLK = NM_FIRST - 3,
    NM_RETURN = NM_FIRST - 4,
    NM_SETFOCUS = NM_FIRST - 7,
    NM_KILLFOCUS = NM_FIRST - 8,
    NM_RELEASEDCAPTURE = NM_FIRST - 16,
    MCN_FIRST = -750,
    MCN_SELCHANGE = MCN_FIRST + 1,      // -749
    MCN_GETDAYSTATE = MCN_FIRST + 3,    // -747
    MCN_SELECT = MCN_FIRST + 4,         // -746
};

// ---- window styles -------------------------------------------------------------------------
enum : DWORD {
    // Zero, so it cannot be tested with a mask; a window is overlapped when neither WS_CHILD nor
    // WS_POPUP is set.
    WS_OVERLAPPED = 0x00000000,
    // Shares its bit with WS_MAXIMIZEBOX, as WS_GROUP does with WS_MINIMIZEBOX. The kind of window
    // decides the meaning: tab stop and group for controls, caption buttons for framed windows.
    WS_TABSTOP = 0x00010000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    // WS_BORDER and WS_DLGFRAME together, so a test must compare the masked value with WS_CAPTION;
    // a nonzero result may be just a border.
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    // WS_CAPTION 0xC0, WS_SYSMENU 0x08, WS_THICKFRAME 0x04 and the two boxes 0x02 and 0x01 add up
    // to the 0xCF.
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
};

// Extended styles live in a field of their own, so the bits repeat with other meanings: 0x00010000
// is WS_EX_CONTROLPARENT here and WS_TABSTOP above.
enum : DWORD {
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_NOPARENTNOTIFY = 0x00000004,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TRANSPARENT = 0x00000020,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_WINDOWEDGE = 0x00000100,
    WS_EX_CLIENTEDGE = 0x00000200,
    WS_EX_CONTROLPARENT = 0x00010000,
    WS_EX_STATICEDGE = 0x00020000,
    WS_EX_APPWINDOW = 0x00040000,
    WS_EX_LAYERED = 0x00080000,
    WS_EX_NOACTIVATE = 0x08000000,
};

// Edit, list box and combo box styles.
enum : DWORD {
    // These styles use the low 16 bits and the WS_ styles the high ones, so both fit in one style
    // value.
    ES_LEFT = 0x0000,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_UPPERCASE = 0x0008,
    ES_LOWERCASE = 0x0010,
    ES_PASSWORD = 0x0020,
    ES_AUTOVSCROLL = 0x0040,
    ES_AUTOHSCROLL = 0x0080,
    ES_NOHIDESEL = 0x0100,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
    // List box bits overlap the edit ones: 0x0001 is ES_CENTER on an edit and LBS_NOTIFY on a list
    // box, so they mean something only with the control's class.
    LBS_NOTIFY = 0x0001,
    LBS_OWNERDRAWFIXED = 0x0010,
    LBS_HASSTRINGS = 0x0040,
    LBS_NOINTEGRALHEIGHT = 0x0100,
    LBS_EXTENDEDSEL = 0x0800,
};

// Class styles (TCreateParams::WindowClassStyle).
enum : UINT {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_SAVEBITS = 0x0800,
    CS_DROPSHADOW = 0x00020000,
};

// ---- SetWindowPos ----------------------------------------------------------------------------
enum : UINT {
    // Many flags switch a step off, so passing 0 asks for size, position, z-order and activation
    // all to change.
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
    SWP_NOCOPYBITS = 0x0100,
    SWP_NOOWNERZORDER = 0x0200,
    SWP_NOSENDCHANGING = 0x0400,
};
// The z-order partners of SetWindowPos's InsertAfter.
inline const HWND HWND_TOP = reinterpret_cast<HWND>(0);
// The partners are marker values and not windows: compare them before looking a handle up.
// HWND_TOP equals nullptr, so "no window" here means the top. They are const because a
// reinterpret_cast is not allowed in a constexpr.
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// ShowWindow.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_SHOWNA = 8 };

// ---- AnimateWindow ---------------------------------------------------------------------------
enum : DWORD {
    // A horizontal and a vertical direction may be combined for a diagonal movement.
    AW_HOR_POSITIVE = 0x00000001,
    AW_HOR_NEGATIVE = 0x00000002,
    AW_VER_POSITIVE = 0x00000004,
    AW_VER_NEGATIVE = 0x00000008,
    AW_CENTER = 0x00000010,
    AW_HIDE = 0x00010000,
    AW_ACTIVATE = 0x00020000,
    AW_SLIDE = 0x00040000,
    AW_BLEND = 0x00080000,
};

// ---- scroll bars -----------------------------------------------------------------------------
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };
// Vertical and horizontal names share values, so the message or bar tells which is meant: 0 is a
// line up in WM_VSCROLL and a line left in WM_HSCROLL.
enum : WORD {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    // This code and SB_THUMBTRACK are the ones whose message carries a position in the high word.
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};
enum : UINT {
    SIF_RANGE = 0x0001,
    SIF_PAGE = 0x0002,
    SIF_POS = 0x0004,
    SIF_DISABLENOSCROLL = 0x0008,
    SIF_TRACKPOS = 0x0010,
    // Leaves out SIF_DISABLENOSCROLL, which is an option and not a field to transfer; add it
    // separately where it is wanted.
    SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,   // 0x17
};
// EnableScrollBar.
enum : UINT { ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_RTDN = 2, ESB_DISABLE_BOTH = 3 };

// A scroll bar's range, page and position, as SetScrollInfo and GetScrollInfo take them (fMask says
// which).
struct TICKROW_API SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    // Inclusive. With a page, the highest position is nMax - nPage + 1: a range of 0 to 99 with a
    // page of 10 ends at 90.
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
// Seven fields of four bytes; fails the build if a field's type or the padding changes the layout.
static_assert(sizeof(SCROLLINFO) == 28);
using TScrollInfo = SCROLLINFO;

// ---- mouse key flags (WParam of mouse messages) ---------------------------------------------
enum : WORD {
    // Bits that combine: the left button with Shift held is 0x0005.
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};
// One notch of a standard wheel. Finer wheels report smaller steps, which must be summed, since
// dividing each by 120 gives 0.
inline constexpr int WHEEL_DELTA = 120;

// ---- WM_GETDLGCODE answers -------------------------------------------------------------------
enum : UINT {
    DLGC_WANTARROWS = 0x0001,
    DLGC_WANTTAB = 0x0002,
    DLGC_WANTALLKEYS = 0x0004,
    // The same bit as DLGC_WANTALLKEYS, so an answer cannot tell the two apart.
    DLGC_WANTMESSAGE = 0x0004,
    DLGC_HASSETSEL = 0x0008,
    DLGC_DEFPUSHBUTTON = 0x0010,
    DLGC_UNDEFPUSHBUTTON = 0x0020,
    DLGC_RADIOBUTTON = 0x0040,
    DLGC_WANTCHARS = 0x0080,
    DLGC_STATIC = 0x0100,
    DLGC_BUTTON = 0x2000,
};

// WM_ACTIVATE states, WM_SIZE kinds, WM_MOUSEACTIVATE answers.
enum : WORD { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
enum : WPARAM { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
// The answers start at 1, so a Result left at 0 is none of them.
enum : LRESULT { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };

// ---- virtual keys ---------------------------------------------------------------------------
enum : WORD {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_CANCEL = 0x03,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_CLEAR = 0x0C,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_HANGUL = 0x15,
    VK_HANJA = 0x19,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    // VK_PRIOR and VK_NEXT are Page Up and Page Down.
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SELECT = 0x29,
    VK_PRINT = 0x2A,
    VK_EXECUTE = 0x2B,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_HELP = 0x2F,
    // '0'..'9' and 'A'..'Z' are their ASCII codes.
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    // The digit is the code minus VK_NUMPAD0, so 0x65 is 5; the main keyboard's 5 is 0x35.
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD1 = 0x61,
    VK_NUMPAD2 = 0x62,
    VK_NUMPAD3 = 0x63,
    VK_NUMPAD4 = 0x64,
    VK_NUMPAD5 = 0x65,
    VK_NUMPAD6 = 0x66,
    VK_NUMPAD7 = 0x67,
    VK_NUMPAD8 = 0x68,
    VK_NUMPAD9 = 0x69,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SEPARATOR = 0x6C,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    // Function key n is VK_F1 + n - 1, so F10 is 0x79.
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    // The sided codes are separate values; a test for VK_SHIFT does not match them.
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4,
    VK_RMENU = 0xA5,
};
