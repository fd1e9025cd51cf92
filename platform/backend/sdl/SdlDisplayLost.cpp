// Xlib calls its I/O error handler when the connection to the server breaks and ends the
// process with exit() once the handler returns: the static destructors that exit() runs then
// destroy SDL windows on the dead connection, and Xlib loops there for ever. The handler here
// ends the process itself with _exit() instead. Xlib is the same shared library SDL loads,
// so the handler covers SDL's connection too.

#include "SdlDisplayLost.h"

#ifdef TICKROW_HAVE_XLIB

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Composed when the backend starts, written as one block when the display is lost.
std::string LostMessage;

[[noreturn]] int DisplayLost(Display*)
{
    const char* p = LostMessage.data();
    std::size_t left = LostMessage.size();
    while (left > 0) {
        const ssize_t n = write(STDERR_FILENO, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    _exit(EXIT_FAILURE);
}

} // namespace

void EndProcessWhenTheDisplayIsLost()
{
    const char* display = std::getenv("DISPLAY");
    LostMessage = std::string(program_invocation_short_name) + ": the display " + (display ? display : "") +
                  " was lost (the X server ended or closed the connection); ending\n";
    XSetIOErrorHandler(DisplayLost);
}

#else

void EndProcessWhenTheDisplayIsLost() {}

#endif
