/*
 * Presses Tab through the test desktop, then reads which named control holds the focus.
 */
#include "TabWalk.h"

#include "WinApi.h"

namespace {

constexpr int LongestRound = 64;

void Step(TTestDesktop& Desktop, bool Backward)
{
    TShiftState shift;
    if (Backward)
        shift << ssShift;
    const HWND focus = GetFocus();
    // Asked at each step, since the previous press may have entered a control that keeps Tab.
    if (focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB) != 0)
        shift << ssCtrl;
    Desktop.PressKey(VK_TAB, shift);
}

} // namespace

String FocusedControlName()
{
    // Climbs past unnamed controls to the nearest named parent.
    for (TControl* c = FindControl(GetFocus()); c; c = c->Parent())
        if (!c->Name().empty())
            return c->Name();
    return u"(nothing)";
}

std::vector<String> WalkTabOrder(TTestDesktop& Desktop, int Steps, bool Backward)
{
    std::vector<String> seen;
    for (int i = 0; i < Steps; ++i) {
        Step(Desktop, Backward);
        seen.push_back(FocusedControlName());
    }
    return seen;
}

bool TabTo(TTestDesktop& Desktop, const String& Name)
{
    for (int i = 0; i < LongestRound && FocusedControlName() != Name; ++i)
        Step(Desktop, false);
    // Looks again because the 64th press may be the one that reached Name.
    return FocusedControlName() == Name;
}
