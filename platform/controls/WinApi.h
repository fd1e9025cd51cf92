#pragma once
// The window manager's calls, with the Windows names and semantics the components rely on.
// HWND is an opaque handle: a destroyed window's handle is refused for good, even once a newer
// window holds its slot. Every window belongs to one windowed control (FindControl).
// Coordinates of a child window are in its parent's client area, of a top-level window on the
// screen. Messages are sent synchronously to the control's WindowProc or posted to the queue.

#include "ControlTypes.h"
#include "Gdi.h"
#include "Messages.h"
#include "TickrowExport.h"
#include "Types.h"

#include <cstdint>

class TWinControl;
class TControl;

// ---- windows
// The desktop: the parent of top-level windows. Never destroyed.
TICKROW_API HWND GetDesktopWindow();
// A new window for Control (the window manager calls Control's WindowProc). WndParent nullptr
// or the desktop makes a top-level window, which gets a backend surface.
TICKROW_API HWND CreateWindowEx(TWinControl* Control, const TCreateParams& Params);
// Destroys the window and its child windows (WM_DESTROY to each, children first).
TICKROW_API bool DestroyWindow(HWND Wnd);
TICKROW_API bool IsWindow(HWND Wnd);
TICKROW_API TWinControl* FindControl(HWND Wnd);
// Re-parents; NewParent nullptr or the desktop makes the window top-level (its position
// becomes a screen position, where it is now). Answers the previous parent.
TICKROW_API HWND SetParent(HWND Wnd, HWND NewParent);
TICKROW_API HWND GetParent(HWND Wnd);
// The top-level window that Wnd is part of.
TICKROW_API HWND GetTopLevelWindow(HWND Wnd);
TICKROW_API bool IsTopLevelWindow(HWND Wnd);
// GW_OWNER: the top-level window that the top-level window Wnd belongs to and stays above
// (TCreateParams::WndOwner), nullptr when none or when it is gone. Other commands raise
// EInvalidOperation.
enum : UINT { GW_OWNER = 4 };
TICKROW_API HWND GetWindow(HWND Wnd, UINT Cmd);

// Position, size, z-order and visibility (SWP_* flags). InsertAfter: HWND_TOP, HWND_BOTTOM,
// HWND_TOPMOST, HWND_NOTOPMOST or a sibling to place it above... below, as the platform does.
TICKROW_API bool SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags);
TICKROW_API bool MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, bool Repaint);
TICKROW_API bool ShowWindow(HWND Wnd, int CmdShow);
TICKROW_API bool IsWindowVisible(HWND Wnd);   // the window and all its parents
TICKROW_API bool IsWindowEnabled(HWND Wnd);
TICKROW_API bool EnableWindow(HWND Wnd, bool Enable);

// The window's rectangle in screen coordinates, and its client rectangle (0, 0, w, h).
TICKROW_API bool GetWindowRect(HWND Wnd, TRect* Rect);
TICKROW_API bool GetClientRect(HWND Wnd, TRect* Rect);
TICKROW_API bool ClientToScreen(HWND Wnd, TPoint* Point);
TICKROW_API bool ScreenToClient(HWND Wnd, TPoint* Point);
// The deepest visible, enabled window under a screen point; nullptr over no window.
TICKROW_API HWND WindowFromPoint(TPoint ScreenPoint);

enum : int { GWL_STYLE = -16, GWL_EXSTYLE = -20 };
TICKROW_API LONG GetWindowLong(HWND Wnd, int Index);
// Style bits that change the frame (border, scroll bars) take effect at once.
TICKROW_API LONG SetWindowLong(HWND Wnd, int Index, LONG Value);
TICKROW_API bool SetWindowTextW(HWND Wnd, const String& Text);

// ---- messages
TICKROW_API LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
TICKROW_API bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Posts WM_QUIT: the message loop ends with ExitCode.
TICKROW_API void PostQuitMessage(int ExitCode);

// ---- focus, activation, capture
TICKROW_API HWND GetFocus();
// WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one, CM_EXIT/CM_ENTER along the
// controls between them. Answers the previous focus.
TICKROW_API HWND SetFocus(HWND Wnd);
TICKROW_API HWND GetActiveWindow();
TICKROW_API HWND SetActiveWindow(HWND Wnd);
// Whether the application holds the activation (WM_ACTIVATEAPP).
TICKROW_API bool IsApplicationActive();

TICKROW_API HWND GetCapture();
// All mouse input goes to Wnd (in its client coordinates) until released. The window losing
// the capture gets WM_CAPTURECHANGED (LParam: the new holder).
TICKROW_API HWND SetCapture(HWND Wnd);
TICKROW_API bool ReleaseCapture();
// The control holding the capture: a graphic control holds it through its parent's window.
TICKROW_API TControl* GetCaptureControl();
TICKROW_API void SetCaptureControl(TControl* Control);

// ---- painting
// Adds Rect (client coordinates; nullptr: the whole client area) to the window's dirty region.
TICKROW_API bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase);
// Paints the window's dirty region now.
TICKROW_API bool UpdateWindow(HWND Wnd);
// Marks the rectangle of the top-level window Wnd (its own coordinates) for presenting.
TICKROW_API void PresentWindowRect(HWND TopLevel, const TRect& Rect);

// ---- scroll bars (SB_HORZ, SB_VERT): the window's standard bars
TICKROW_API bool GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info);
// Answers the new position. A range that needs no bar hides it (without SIF_DISABLENOSCROLL),
// one that needs it shows it.
TICKROW_API int SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, bool Redraw);
TICKROW_API int GetScrollPos(HWND Wnd, int Bar);
TICKROW_API int SetScrollPos(HWND Wnd, int Bar, int Pos, bool Redraw);
TICKROW_API bool GetScrollRange(HWND Wnd, int Bar, int* MinPos, int* MaxPos);
TICKROW_API bool SetScrollRange(HWND Wnd, int Bar, int MinPos, int MaxPos, bool Redraw);
TICKROW_API bool ShowScrollBar(HWND Wnd, int Bar, bool Show);
TICKROW_API bool EnableScrollBar(HWND Wnd, int Bar, UINT Arrows);

// ---- animation: null where the backend cannot animate; looked up when a backend is installed.
using TAnimateWindowProc = BOOL (*)(HWND Wnd, DWORD Time, DWORD Flags);
TICKROW_API extern TAnimateWindowProc AnimateWindow;

// ---- input state
TICKROW_API bool GetCursorPos(TPoint* Point);
TICKROW_API bool SetCursorPos(int X, int Y);
// Bit 15 set while the key (VK_SHIFT, VK_CONTROL, VK_MENU, VK_LBUTTON ...) is down.
TICKROW_API std::int16_t GetKeyState(int VirtualKey);
TICKROW_API std::int16_t GetAsyncKeyState(int VirtualKey);
// Milliseconds within which a second press makes a double click.
TICKROW_API UINT GetDoubleClickTime();

// ---- time
// The backend's clock (virtual on the headless desktop), in milliseconds.
TICKROW_API DWORD GetTickCount();
TICKROW_API std::uint64_t GetTickCount64();
// WM_TIMER to Wnd every Elapse ms of the backend's clock, with WParam = ID. Answers ID.
TICKROW_API std::uintptr_t SetTimer(HWND Wnd, std::uintptr_t ID, UINT Elapse);
TICKROW_API bool KillTimer(HWND Wnd, std::uintptr_t ID);

// ---- misc
TICKROW_API bool MessageBeep(UINT Type);
