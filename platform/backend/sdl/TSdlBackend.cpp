// SDL windows and events.
//
// Traps of SDL 2.26 on X11 handled here: while SDL_CaptureMouse is on, every mouse event
// arrives for the window with the keyboard focus in that window's coordinates, so positions
// are turned into screen coordinates and our window manager routes them; without a window
// manager SDL focuses every window it shows, so after showing a window that must not take the
// activation the focus goes back to the window that had it; pop-up windows are destroyed
// explicitly before SDL_Quit. Under a window manager a requested position is the frame's, so
// the client area's real position is read back from SDL's move events.

#include "TSdlBackend.h"

#include "Exceptions.h"
#include "Sdl.h"
#include "SdlDisplayLost.h"
#include "SdlQuitSignals.h"
#include "SdlTextInput.h"
#include "TBitmap.h"
#include "WinApi.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Matched without regard to case. StartVideo compares SDL's current driver with these two names to
// find out whether SDL ended up on one that shows nothing.
bool FallbackVideoDriver(const char* Name)
{
    return SDL_strcasecmp(Name, "offscreen") == 0 || SDL_strcasecmp(Name, "dummy") == 0;
}

// Whether SDL_VIDEODRIVER (one name or a comma-separated list) names the driver.
bool VideoDriverRequested(const char* Name)
{
    const char* env = std::getenv("SDL_VIDEODRIVER");
    if (!env)
        return false;
    // Walks the list item by item. For "x11,dummy" and the name "dummy", the first item spans 0 to
    // 3 and fails on length; the next starts at 4, ends at 9 and matches. Comparing lengths first
    // keeps "dummy2" from matching. Spaces around a comma are not trimmed.
    const std::string list = env;
    const std::size_t length = std::strlen(Name);
    for (std::size_t from = 0; from <= list.size();) {
        std::size_t to = list.find(',', from);
        if (to == std::string::npos)
            to = list.size();
        if (to - from == length && SDL_strncasecmp(list.c_str() + from, Name, length) == 0)
            return true;
        from = to + 1;
    }
    return false;
}

// Maps SDL's layout-dependent keycode, not the physical scancode, to a virtual key. 0 means the
// key has no mapping, and Translate then drops the key event.
WORD KeyToVk(SDL_Keycode K)
{
    // Letters, digits and F1 to F12 are consecutive on both sides, so an offset is enough: SDLK_c
    // is SDLK_a + 2 and gives 'A' + 2, which is 'C'.
    if (K >= SDLK_a && K <= SDLK_z)
        return static_cast<WORD>('A' + (K - SDLK_a));
    if (K >= SDLK_0 && K <= SDLK_9)
        return static_cast<WORD>('0' + (K - SDLK_0));
    if (K >= SDLK_F1 && K <= SDLK_F12)
        return static_cast<WORD>(VK_F1 + (K - SDLK_F1));
    switch (K) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    // Left and right modifiers fold into one key, so the side is lost here.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_1: return VK_NUMPAD1;
    case SDLK_KP_2: return VK_NUMPAD2;
    case SDLK_KP_3: return VK_NUMPAD3;
    case SDLK_KP_4: return VK_NUMPAD4;
    case SDLK_KP_5: return VK_NUMPAD5;
    case SDLK_KP_6: return VK_NUMPAD6;
    case SDLK_KP_7: return VK_NUMPAD7;
    case SDLK_KP_8: return VK_NUMPAD8;
    case SDLK_KP_9: return VK_NUMPAD9;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_MINUS: return 0xBD;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_QUOTE: return 0xDE;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_BACKQUOTE: return 0xC0;
    }
    return 0;
}

// Decides whether CreateSurface leaves the frame to the system or asks for a borderless window.
bool SystemDecorated(HWND Wnd)
{
    DWORD style = WindowStyle(Wnd);
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared: a
    // window with a plain border has no caption.
    return (style & WS_CHILD) == 0 && (((style & WS_CAPTION) == WS_CAPTION) || (style & WS_THICKFRAME) != 0);
}

// Windows that never take the activation: pop-ups, tool and child-styled windows.
bool PopupKind(HWND Wnd)
{
    DWORD style = WindowStyle(Wnd);
    DWORD ex = WindowExStyle(Wnd);
    // WS_POPUP alone is not enough: a pop-up style counts only together with WS_EX_TOOLWINDOW, and
    // a tool window only when it is also topmost or a pop-up.
    return (style & WS_CHILD) != 0 || (ex & WS_EX_NOACTIVATE) != 0 || ((ex & WS_EX_TOOLWINDOW) && (ex & WS_EX_TOPMOST))
        || ((style & WS_POPUP) && (ex & WS_EX_TOOLWINDOW));
}

} // namespace

struct TSdlBackend::TImpl {
    struct TSurface {
        SDL_Window* Window = nullptr;
        bool Popup = false;
        // Follows ShowSurface, not SDL: Present and ActivateSurface ignore a surface while this is
        // false.
        bool Shown = false;
    };
    std::unordered_map<HWND, TSurface> Surfaces;
    std::unordered_map<Uint32, HWND> ById;
    std::deque<TRawEvent> Pending;
    bool AppActive = true;
    bool FocusLostPending = false;
    // A window with the input focus was hidden or destroyed: the window the window manager
    // activates next takes the focus explicitly (set until the next poll).
    bool HandFocusBack = false;
    int ButtonsDown = 0;
    SDL_Cursor* Cursor = nullptr;
    std::unique_ptr<TSdlQuitSignals> QuitSignals;
    TSdlTextInput TextInput;

    HWND Find(Uint32 Id) const
    {
        auto it = ById.find(Id);
        return it == ById.end() ? nullptr : it->second;
    }
    // Adds the window's position to the event's. For a window at (200, 100), the point (15, -4)
    // becomes (215, 96); negative values occur while the mouse is captured outside the window. For
    // an unknown id the point is returned as it came.
    TPoint ToScreen(Uint32 Id, int X, int Y) const
    {
        HWND w = Find(Id);
        if (!w)
            return {X, Y};
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(Surfaces.at(w).Window, &wx, &wy);
        return {wx + X, wy + Y};
    }
    HWND FocusedOwnWindow() const
    {
        // Null when none of the program's SDL windows has the focus. Live surfaces hold a non-null
        // Window, so null then matches nothing and the answer is nullptr.
        SDL_Window* f = SDL_GetKeyboardFocus();
        for (const auto& [wnd, s] : Surfaces)
            if (s.Window == f)
                return wnd;
        return nullptr;
    }
    void Translate(const SDL_Event& E);
};

namespace {

// One reference on SDL's video that SdlBackendAvailable took and the backend's start takes over.
bool VideoHeldForStart = false;

// Does not return, so StartVideo needs no exit after calling it. SdlBackendAvailable turns this
// exception into false; the constructor lets it through.
[[noreturn]] void NoDisplay(const String& Why)
{
    throw ENoDisplay(u"The SDL backend cannot start: " + Why);
}

// A variable that is set but empty counts as not set.
bool Set(const char* Name)
{
    const char* v = std::getenv(Name);
    return v && *v;
}

// Starts SDL's video (one more reference) on the display the environment names; ENoDisplay
// saying what failed. With only DISPLAY set, X11 is the one driver tried, so a refused
// connection is reported as that and not as a driver that shows nothing.
void StartVideo()
{
    const bool x11 = Set("DISPLAY");
    const bool wayland = Set("WAYLAND_DISPLAY");
    const bool chosen = Set("SDL_VIDEODRIVER");
    if (!x11 && !wayland && !chosen)
        NoDisplay(u"no display to open windows on: DISPLAY and WAYLAND_DISPLAY are not set");
    // An SDL_VIDEODRIVER set by the user or a Wayland display leaves the choice of driver to SDL.
    const bool onlyX11 = x11 && !wayland && !chosen;
    if (onlyX11)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The backend hears SIGTERM and SIGINT itself (SdlQuitSignals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint is global to the process, so it is taken back right after the attempt, whether that
    // succeeded or not.
    if (onlyX11)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed != 0) {
        const String why = UTF8ToString(SDL_GetError());
        if (onlyX11)
            NoDisplay(u"the X server of DISPLAY=" + UTF8ToString(std::getenv("DISPLAY")) +
                             u" refused the connection or is not running (" + why + u")");
        NoDisplay(u"SDL has no video driver that can start here (" + why + u")");
    }
    // SDL falls back to a driver whose windows nobody sees (and the process then ignores
    // SIGTERM): that only when SDL_VIDEODRIVER asks for it by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && FallbackVideoDriver(driver) && !VideoDriverRequested(driver)) {
        const String name = UTF8ToString(driver);
        // Gives back the reference just taken before throwing, so a refused start does not leave
        // the video subsystem held.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        NoDisplay(String(u"the display named by ") + (wayland ? u"WAYLAND_DISPLAY" : u"DISPLAY") +
                         u" cannot be opened, and SDL's \"" + name +
                         u"\" video driver shows nothing; set SDL_VIDEODRIVER=" + name + u" to use it anyway");
    }
}

} // namespace

// Tries a real start, since only that shows whether the display accepts a connection. On success
// the connection stays open for the constructor. A second call finds video running and takes no
// further reference, so there is at most one to hand over.
bool SdlBackendAvailable()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    try {
        StartVideo();
    } catch (const ENoDisplay&) {
        return false;
    }
    VideoHeldForStart = true;
    return true;
}

void InstallSdlBackend()
{
    // The backend is constructed before InstallBackend is entered, so if the constructor throws,
    // the installed backend is left as it was.
    InstallBackend(std::make_unique<TSdlBackend>());
}

TSdlBackend::TSdlBackend() : FImpl(std::make_unique<TImpl>())
{
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    StartVideo();
    if (VideoHeldForStart) {
        // The check's connection stays open under ours: drop only its reference.
        VideoHeldForStart = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) {
        const String why = UTF8ToString(SDL_GetError());
        SDL_Quit();
        throw EInvalidOperation(u"The SDL backend cannot start its timer: " + why);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcasecmp(driver, "x11") == 0) {
        EndProcessWhenTheDisplayIsLost();
        // Read while SDL's connection is open: a server that resets when its last client
        // leaves must not reset under us.
        try {
            FResourceDpi = ReadResourceDpi();
        } catch (...) {
            SDL_Quit();
            throw;
        }
    }
    SDL_StartTextInput();
    FImpl->QuitSignals = std::make_unique<TSdlQuitSignals>();
}

TSdlBackend::~TSdlBackend()
{
    // Joins the listener thread first, so it cannot push an event into SDL while SDL is being
    // taken down.
    FImpl->QuitSignals.reset();
    // Pop-ups first, then the rest, all before SDL_Quit.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& [wnd, s] : FImpl->Surfaces)
            if (s.Window && (pass == 1 || s.Popup)) {
                SDL_DestroyWindow(s.Window);
                s.Window = nullptr;
            }
    FImpl->Surfaces.clear();
    if (FImpl->Cursor)
        SDL_FreeCursor(FImpl->Cursor);
    SDL_StopTextInput();
    SDL_Quit();
}

TSize TSdlBackend::ScreenSize()
{
    SDL_Rect r;
    // Measures the first display only; 1024 by 768 stands in when SDL cannot tell.
    if (SDL_GetDisplayBounds(0, &r) != 0)
        return {1024, 768};
    return {r.w, r.h};
}

TRect TSdlBackend::WorkAreaAt(TPoint P)
{
    const int count = SDL_GetNumVideoDisplays();
    int best = 0;
    long long bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) != 0)
            continue;
        const long long dx = P.X < b.x ? b.x - P.X : P.X >= b.x + b.w ? P.X - (b.x + b.w) + 1 : 0;
        const long long dy = P.Y < b.y ? b.y - P.Y : P.Y >= b.y + b.h ? P.Y - (b.y + b.h) + 1 : 0;
        if (bestDistance < 0 || dx + dy < bestDistance) {
            best = i;
            bestDistance = dx + dy;
        }
    }
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(best, &r) != 0 && SDL_GetDisplayBounds(best, &r) != 0)
        return TBackend::WorkAreaAt(P);
    return Bounds(r.x, r.y, r.w, r.h);
}

void TSdlBackend::CreateSurface(HWND Wnd)
{
    TRect r = WindowScreenRect(Wnd);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    bool popup = PopupKind(Wnd);
    if (!SystemDecorated(Wnd))
        flags |= SDL_WINDOW_BORDERLESS;
    if (popup)
        flags |= SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_POPUP_MENU;
    if (WindowExStyle(Wnd) & WS_EX_TOPMOST)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (WindowExStyle(Wnd) & WS_EX_TOOLWINDOW)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    std::string title = StringToUTF8(WindowCaption(Wnd));
    SDL_Window* w = SDL_CreateWindow(title.c_str(), r.Left, r.Top, std::max(r.Width(), 1), std::max(r.Height(), 1), flags);
    if (!w)
        throw EOutOfResources(u"SDL could not create a window: " + UTF8ToString(SDL_GetError()));
    FImpl->Surfaces[Wnd] = {w, popup, false};
    FImpl->ById[SDL_GetWindowID(w)] = Wnd;
    // An owned window (a message box over its form) is the owner's transient on X11, so the
    // window manager keeps it above the owner and places it there; elsewhere SDL refuses.
    if (const HWND owner = GetWindow(Wnd, GW_OWNER)) {
        auto o = FImpl->Surfaces.find(owner);
        if (o != FImpl->Surfaces.end())
            SDL_SetWindowModalFor(w, o->second.Window);
    }
}

void TSdlBackend::DestroySurface(HWND Wnd)
{
    auto it = FImpl->Surfaces.find(Wnd);
    if (it == FImpl->Surfaces.end())
        return;
    if (SDL_GetKeyboardFocus() == it->second.Window)
        FImpl->HandFocusBack = true;
    FImpl->ById.erase(SDL_GetWindowID(it->second.Window));
    SDL_DestroyWindow(it->second.Window);
    FImpl->Surfaces.erase(it);
}

void TSdlBackend::ShowSurface(HWND Wnd, bool Show, bool Activate)
{
    auto it = FImpl->Surfaces.find(Wnd);
    if (it == FImpl->Surfaces.end())
        return;
    auto& s = it->second;
    if (!Show) {
        // The active window counts too: SDL may not have heard yet that it got the focus.
        if (SDL_GetKeyboardFocus() == s.Window || GetActiveWindow() == Wnd)
            FImpl->HandFocusBack = true;
        SDL_HideWindow(s.Window);
        s.Shown = false;
        return;
    }
    HWND before = FImpl->FocusedOwnWindow();
    SDL_ShowWindow(s.Window);
    s.Shown = true;
    Present(Wnd, Bounds(0, 0, WindowScreenRect(Wnd).Width(), WindowScreenRect(Wnd).Height()));
    if (Activate) {
        SDL_RaiseWindow(s.Window);
    } else if (before && before != Wnd) {
        // Without a window manager SDL focuses what it shows: give the focus back.
        SDL_SetWindowInputFocus(FImpl->Surfaces[before].Window);
    }
}

// Compares with what SDL has and sends only the difference, so a window already in place causes no
// new move or resize request.
void TSdlBackend::SurfaceBoundsChanged(HWND Wnd)
{
    auto it = FImpl->Surfaces.find(Wnd);
    if (it == FImpl->Surfaces.end())
        return;
    SDL_Window* w = it->second.Window;
    TRect r = WindowScreenRect(Wnd);
    int x, y, cw, ch;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &cw, &ch);
    if (x != r.Left || y != r.Top)
        SDL_SetWindowPosition(w, r.Left, r.Top);
    if (cw != r.Width() || ch != r.Height())
        SDL_SetWindowSize(w, std::max(r.Width(), 1), std::max(r.Height(), 1));
}

void TSdlBackend::SurfaceCaptionChanged(HWND Wnd)
{
    auto it = FImpl->Surfaces.find(Wnd);
    if (it != FImpl->Surfaces.end())
        SDL_SetWindowTitle(it->second.Window, StringToUTF8(WindowCaption(Wnd)).c_str());
}

void TSdlBackend::ZOrderChanged()
{
    // Passes on only the topmost style; the order among the other windows is not sent to SDL.
    for (auto& [wnd, s] : FImpl->Surfaces)
        SDL_SetWindowAlwaysOnTop(s.Window, (WindowExStyle(wnd) & WS_EX_TOPMOST) ? SDL_TRUE : SDL_FALSE);
}

void TSdlBackend::ActivateSurface(HWND Wnd)
{
    auto it = FImpl->Surfaces.find(Wnd);
    if (it == FImpl->Surfaces.end() || !it->second.Shown || it->second.Popup)
        return;
    SDL_RaiseWindow(it->second.Window);
    // Without a window manager nobody else gives the focus back once the window holding it
    // has gone (a message box closed over its form): the keyboard would reach no window.
    if (FImpl->HandFocusBack) {
        FImpl->HandFocusBack = false;
        SDL_SetWindowInputFocus(it->second.Window);
    }
}

void TSdlBackend::Present(HWND Wnd, const TRect& Rect)
{
    auto it = FImpl->Surfaces.find(Wnd);
    if (it == FImpl->Surfaces.end() || !it->second.Shown)
        return;
    // Fetched on each call and not kept, because SDL invalidates a window's surface when the
    // window is resized.
    SDL_Surface* surface = SDL_GetWindowSurface(it->second.Window);
    if (!surface)
        return;
    TBitmap& store = WindowBackingStore(Wnd);
    store.Flush();
    // During a resize the bitmap and the surface can differ in size, so the rectangle is clipped
    // to both: a 300 by 200 bitmap and a 280 by 220 surface leave at most 280 by 200.
    TRect r = IntersectRect(Rect, Bounds(0, 0, std::min(store.Width(), surface->w), std::min(store.Height(), surface->h)));
    if (r.IsEmpty())
        return;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    // The pitch counts bytes, so the column is scaled by the pixel size. With a pitch of 1200 and
    // 4 bytes per pixel, row 2 and column 10 start at byte 2400 + 40 = 2440.
    auto* dest = static_cast<Uint8*>(surface->pixels) + r.Top * surface->pitch + r.Left * surface->format->BytesPerPixel;
    // Converts from the bitmap's ARGB to whatever format the window surface has; each side steps
    // by its own row length.
    SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_ARGB8888, store.ScanLine(r.Top) + r.Left, store.Stride(),
                      surface->format->format, dest, surface->pitch);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_Rect sr{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateWindowSurfaceRects(it->second.Window, &sr, 1);
}

void TSdlBackend::TImpl::Translate(const SDL_Event& E)
{
    TRawEvent r;
    switch (E.type) {
    case SDL_MOUSEMOTION:
        r.Kind = TRawEventKind::MouseMove;
        r.Pos = ToScreen(E.motion.windowID, E.motion.x, E.motion.y);
        Pending.push_back(r);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = E.type == SDL_MOUSEBUTTONDOWN;
        if (E.button.button == SDL_BUTTON_LEFT)
            r.Button = TRawButton::Left;
        else if (E.button.button == SDL_BUTTON_RIGHT)
            r.Button = TRawButton::Right;
        else if (E.button.button == SDL_BUTTON_MIDDLE)
            r.Button = TRawButton::Middle;
        else
            return;
        r.Kind = down ? TRawEventKind::MouseDown : TRawEventKind::MouseUp;
        r.Pos = ToScreen(E.button.windowID, E.button.x, E.button.y);
        // Keep getting the mouse while a button is held, also outside our windows.
        ButtonsDown = std::max(0, ButtonsDown + (down ? 1 : -1));
        SDL_CaptureMouse(ButtonsDown > 0 ? SDL_TRUE : SDL_FALSE);
        Pending.push_back(r);
        return;
    }
    case SDL_MOUSEWHEEL: {
        int y = E.wheel.y;
        if (E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            y = -y;
        if (y == 0)
            return;
        int gx, gy;
        SDL_GetGlobalMouseState(&gx, &gy);
        r.Kind = TRawEventKind::Wheel;
        r.Pos = {gx, gy};
        r.WheelDelta = y * WHEEL_DELTA;
        Pending.push_back(r);
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        WORD vk = KeyToVk(E.key.keysym.sym);
        if (!vk)
            return;
        r.Kind = E.type == SDL_KEYDOWN ? TRawEventKind::KeyDown : TRawEventKind::KeyUp;
        r.Key = vk;
        r.Repeat = E.key.repeat != 0;
        Pending.push_back(r);
        return;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT:
        TextInput.Translate(E, Pending);
        return;
    case SDL_QUIT:
        r.Kind = TRawEventKind::Quit;
        Pending.push_back(r);
        return;
    case SDL_WINDOWEVENT: {
        HWND w = Find(E.window.windowID);
        if (!w)
            return;
        r.Window = w;
        switch (E.window.event) {
        case SDL_WINDOWEVENT_MOVED:
            r.Kind = TRawEventKind::WindowMoved;
            r.Pos = {E.window.data1, E.window.data2};
            Pending.push_back(r);
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            r.Kind = TRawEventKind::WindowResized;
            r.Size = {E.window.data1, E.window.data2};
            Pending.push_back(r);
            return;
        case SDL_WINDOWEVENT_CLOSE:
            r.Kind = TRawEventKind::WindowClose;
            Pending.push_back(r);
            return;
        case SDL_WINDOWEVENT_EXPOSED:
            r.Kind = TRawEventKind::Expose;
            Pending.push_back(r);
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            FocusLostPending = false;
            if (!AppActive) {
                AppActive = true;
                r.Kind = TRawEventKind::AppActivate;
                Pending.push_back(r);
            }
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Decided once the queue is empty: the focus may only be moving between our windows.
            FocusLostPending = true;
            return;
        }
        return;
    }
    }
}

bool TSdlBackend::PollEvent(TRawEvent& Event)
{
    FImpl->HandFocusBack = false;
    FImpl->TextInput.Pump();
    SDL_Event e;
    while (FImpl->Pending.empty() && SDL_PollEvent(&e))
        FImpl->Translate(e);
    if (FImpl->Pending.empty() && FImpl->FocusLostPending) {
        FImpl->FocusLostPending = false;
        if (FImpl->AppActive && !FImpl->FocusedOwnWindow()) {
            FImpl->AppActive = false;
            TRawEvent r;
            r.Kind = TRawEventKind::AppDeactivate;
            FImpl->Pending.push_back(r);
        }
    }
    if (FImpl->Pending.empty())
        return false;
    Event = std::move(FImpl->Pending.front());
    FImpl->Pending.pop_front();
    return true;
}

void TSdlBackend::SetTextInputRect(const TRect& Screen)
{
    FImpl->TextInput.SetRect(Screen);
}

void TSdlBackend::ResetComposition(const String& Text)
{
    FImpl->TextInput.Reset(Text);
}

void TSdlBackend::WaitEvent(int TimeoutMs)
{
    constexpr int InputMethodWaitMs = 50;
    if (FImpl->TextInput.NeedsShortWaits() && (TimeoutMs < 0 || TimeoutMs > InputMethodWaitMs))
        TimeoutMs = InputMethodWaitMs;
    if (TimeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, TimeoutMs);
}

void TSdlBackend::Wake()
{
    // A user event ends SDL_WaitEvent; Translate passes over it.
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    // SDL copies the event and locks its queue, so a local variable is enough and another thread
    // may call this.
    SDL_PushEvent(&e);
}

std::uint64_t TSdlBackend::NowMs()
{
    // The 64-bit count does not wrap after about 49 days as a 32-bit millisecond count does.
    return SDL_GetTicks64();
}

TPoint TSdlBackend::CursorPos()
{
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return {x, y};
}

void TSdlBackend::SetCursorPos(TPoint P)
{
    SDL_WarpMouseGlobal(P.X, P.Y);
}

void TSdlBackend::SetCursorShape(int Cursor)
{
    // Any cursor id without a case below shows the arrow.
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    switch (Cursor) {
    case crIBeam: id = SDL_SYSTEM_CURSOR_IBEAM; break;
    case crCross: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
    case crHourGlass: case crSQLWait: id = SDL_SYSTEM_CURSOR_WAIT; break;
    case crAppStart: id = SDL_SYSTEM_CURSOR_WAITARROW; break;
    case crSizeNS: case crVSplit: id = SDL_SYSTEM_CURSOR_SIZENS; break;
    case crSizeWE: case crHSplit: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
    case crSizeNWSE: id = SDL_SYSTEM_CURSOR_SIZENWSE; break;
    case crSizeNESW: id = SDL_SYSTEM_CURSOR_SIZENESW; break;
    // Also serves crSize, which has the same value, -22.
    case crSizeAll: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
    case crNo: case crNoDrop: id = SDL_SYSTEM_CURSOR_NO; break;
    case crHandPoint: id = SDL_SYSTEM_CURSOR_HAND; break;
    }
    // The new cursor is made and set before the old one is freed, so the cursor in use is never
    // the freed one. If it cannot be made, the current shape stays.
    SDL_Cursor* c = SDL_CreateSystemCursor(id);
    if (!c)
        return;
    SDL_SetCursor(c);
    if (FImpl->Cursor)
        SDL_FreeCursor(FImpl->Cursor);
    FImpl->Cursor = c;
}
