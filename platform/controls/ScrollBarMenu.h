#pragma once
// Internal to the controls layer: the context menu of a standard scroll bar, opened by a
// right click on the bar. Its entries send the window the scroll codes the mouse cannot reach
// otherwise (SB_TOP, SB_BOTTOM) besides the paging and line steps and "Scroll Here".

#include "TCustomControl.h"
#include "TickrowExport.h"

#include <vector>

// The context menu of a standard scroll bar: Scroll Here, the ends, page and line steps.
class TICKROW_API TScrollBarMenu : public TCustomControl {
public:
    using Inherited = TCustomControl;

    // Opens the menu of bar Bar (SB_HORZ, SB_VERT) of Target at the screen point At; HerePos is
    // the position "Scroll Here" moves to. A menu already open closes first.
    static void Open(HWND Target, int Bar, int HerePos, TPoint At);
    // The menu now open, if any (for tests and the window manager).
    static TScrollBarMenu* Current();
    // Closes the open menu at once; never call it from the menu's own handlers.
    static void DestroyCurrent();

    int ItemAt(int Y) const;     // -1: none or a separator
    TRect ItemRect(int Index) const;
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    const String& ItemCaption(int Index) const { return FItems.at(static_cast<size_t>(Index)).Caption; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;

private:
    struct TItem {
        String Caption;      // empty: a separator
        WORD Code;
    };
    TScrollBarMenu(HWND Target, int Bar, int HerePos);
    void Choose(int Index);
    void Close();
    int ItemHeight() const;

    HWND FTarget;
    int FBar;
    int FHerePos;
    std::vector<TItem> FItems;
    int FHot = -1;
    bool FClosing = false;
    unsigned FSerial;
};
