#pragma once
// The SDL backend: every top-level window is an SDL window, events become the same raw input
// as on the headless desktop. SDL stays inside this folder's .cpp files.

#include "Exceptions.h"
#include "TickrowExport.h"

#include <string>

// No display to open windows on: the variables are unset, the server refused the connection,
// or SDL has no video driver for it. The message says which.
class TICKROW_API ENoDisplay : public EInvalidOperation {
public:
    using EInvalidOperation::EInvalidOperation;
};

// Whether a display can be opened. A display that opens stays open for InstallSdlBackend:
// an X server that resets when its last client leaves would otherwise refuse the start.
TICKROW_API bool SdlBackendAvailable();
// Installs the SDL backend; ENoDisplay saying what failed when no display can be opened.
// Once started, losing the display ends the process at once with a message and status 1,
// without touching the dead connection again.
TICKROW_API void InstallSdlBackend();
