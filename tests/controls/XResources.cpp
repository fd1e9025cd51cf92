/*
 * Opens its own connection to an X display, replaces a property on the root window and syncs, so
 * the server has handled the change before the connection closes on return.
 */
#include "XResources.h"

#ifdef TICKROW_HAVE_XLIB
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>

bool SetRootResources(const std::string& DisplayName, const std::string& Text)
{
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(DisplayName.c_str()), &XCloseDisplay);
    if (!display)
        return false;
    XChangeProperty(display.get(), DefaultRootWindow(display.get()), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size()));
    XSync(display.get(), False);
    return true;
}
#endif
