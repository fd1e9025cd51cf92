#pragma once
// The keyboard's walk over a form's tab stops, made as a user makes it: Tab, or Ctrl+Tab out
// of a control that keeps Tab for itself (a grid moving between its cells); Shift goes back.

#include "DesktopFixture.h"

#include <vector>

// The name of the named control that holds the focus (an in-place editor answers for its
// grid); "(nothing)" when no control of a form has it.
String FocusedControlName();

// Takes Steps steps of the walk and returns the name focused after each.
std::vector<String> WalkTabOrder(TTestDesktop& Desktop, int Steps, bool Backward = false);

// Walks forward until Name has the focus; false when a whole round never reaches it.
bool TabTo(TTestDesktop& Desktop, const String& Name);
