#pragma once
// The SDL backend: every top-level window is an SDL window, events become the same raw input
// as on the headless desktop. SDL stays inside this folder's .cpp files.

#include <string>

// Whether a display can be opened (DISPLAY or WAYLAND_DISPLAY set and SDL's video starts).
bool SdlBackendAvailable();
// Installs the SDL backend; EInvalidOperation naming SDL's error when video cannot start.
void InstallSdlBackend();
