#pragma once
// The desktop's pixel density: what the X resources, GDK_SCALE and TICKROW_SCALE say, in that
// order of rising weight. TScreen::PixelsPerInch answers it for the installed backend.

#include "TickrowExport.h"
#include <optional>
#include <string_view>

// Xft.dpi from the text of the X resource database ("Xft.dpi:\t144\n..."); none when it is not
// there. EConvertError when the entry is there but is not a positive number.
TICKROW_API std::optional<int> XftDpiFromResources(std::string_view Resources);

// The density from the desktop's settings: TickrowScale (a factor such as "1.5") wins, then
// ResourceDpi, then GdkScale (a factor of 96), else 96. Empty or null texts count as unset.
// EConvertError naming the variable when a factor is not a positive number.
TICKROW_API int DesktopPixelsPerInch(std::optional<int> ResourceDpi, const char* GdkScale, const char* TickrowScale);

// The same from this process's environment and the installed backend's resources.
int CurrentDesktopPixelsPerInch();
// The backend's resources or the environment changed: the system metrics follow the density.
TICKROW_API void DesktopDensityChanged();
