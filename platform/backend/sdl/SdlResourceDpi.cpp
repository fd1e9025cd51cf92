// The desktop's density as X clients read it: Xft.dpi in the RESOURCE_MANAGER property of the
// root window. SDL's display dpi is the monitor's physical one, which desktops do not scale by.

#include "TSdlBackend.h"

#include "DesktopDensity.h"

#ifdef TICKROW_HAVE_XLIB
#include <X11/Xlib.h>

#include <memory>
#endif

std::optional<int> TSdlBackend::ReadResourceDpi()
{
#ifdef TICKROW_HAVE_XLIB
    // A connection of our own, read once: SDL hands its display out only through a window.
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr), &XCloseDisplay);
    if (!display)
        return std::nullopt;
    const char* resources = XResourceManagerString(display.get());
    return resources ? XftDpiFromResources(resources) : std::nullopt;
#else
    return std::nullopt;
#endif
}
