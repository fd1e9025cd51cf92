#pragma once
// The X resources of a display's root window, set as a desktop sets them. Apart from the
// tests' other headers: Xlib's Screen would clash with the platform's.

#include <string>

// Replaces RESOURCE_MANAGER on Display's root window with Text; false when the display
// cannot be opened.
bool SetRootResources(const std::string& Display, const std::string& Text);
