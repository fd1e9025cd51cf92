#pragma once
// A list of strings, one selected (ItemIndex, -1 for none), shown from TopIndex down in rows
// of ItemHeight, with the window's standard vertical scroll bar when the items do not fit.
// Keys: Up, Down, Page Up, Page Down, Home, End move the selection; typing finds the next item
// that starts with what was typed. The mouse picks the item under it (press and drag), the
// wheel scrolls. A change of the selection by the user fires OnClick.

#include "TControlCanvas.h"
#include "TStrings.h"
#include "TWinControl.h"
#include "TickrowExport.h"

#include <memory>

// List-box messages beyond the common ones.
enum : UINT {
    LB_GETCOUNT = 0x018B,
    LB_GETTOPINDEX = 0x018E,
    LB_SETTOPINDEX = 0x0197,
    LB_GETITEMHEIGHT = 0x01A1,
};

class TICKROW_API TCustomListBox : public TWinControl {
public:
    using Inherited = TWinControl;

    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const;
    void SetItems(const TStrings* Value);
    int Count() const { return Items()->Count(); }
    void Clear() { Items()->Clear(); }

    // -1 for no selection; EListError for an index outside -1 .. Count - 1.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // Rows are this many pixels high; 0 (the default) follows the font.
    int ItemHeight() const;
    void SetItemHeight(int Value);
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // The item under a client point. Below the last item: -1 when Existing, else Count.
    int ItemAtPos(TPoint Pos, bool Existing) const;
    // The row of Index in client coordinates (it may lie outside the client area).
    TRect ItemRect(int Index) const;
    // Rows that fit wholly in the client area (at least 1).
    int VisibleRows() const;
    // Scrolls so that Index is shown.
    void MakeVisible(int Index);

protected:
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();
    // Draws one row; the selected one highlighted.
    virtual void DrawItem(int Index, const TRect& Rect, bool Selected);
    // The items changed (added, removed, renamed).
    virtual void ItemsChanged();

    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void WMVScroll(TWMScroll& Message) override;
    void WMSize(TWMSize& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

    // Selects Index (clamped) as the user did: scrolls it into view, fires OnClick on a change.
    void SelectByUser(int Index);
    TCanvas* Canvas() const { return FCanvas.get(); }

private:
    class TListBoxStrings;
    void UpdateScrollBar();
    int MaxTopIndex() const;

    std::unique_ptr<TListBoxStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    int FItemIndex = -1;
    int FItemHeight = 0;
    int FTopIndex = 0;
    bool FSorted = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FTracking = false;
    int FPressIndex = -1;
    String FSearch;
    std::uint64_t FSearchTick = 0;
};
