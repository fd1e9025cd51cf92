#pragma once
// A recorder of drawing calls. While a TDrawTrace lives it records every call made on every
// device context (or only those whose owner tag matches), with its arguments: rectangles in
// the device context's logical coordinates, flags, texts and colours.
//
//   TDrawTrace Trace;
//   ... paint ...
//   EXPECT_EQ(Trace.LastFrameControl(CellRect).Flags, DFCS_BUTTONCHECK | DFCS_CHECKED);

#include "TColor.h"
#include "TThemedElements.h"
#include "TickrowExport.h"
#include "Types.h"
#include "UnicodeString.h"

#include <string>
#include <string_view>
#include <vector>

// One traced drawing call: its name, who drew, its rectangle, flags, text and colours.
struct TICKROW_API TDrawCall {
    // The call's Windows name: "DrawFrameControl", "DrawEdge", "DrawTextW", "ExtTextOutW",
    // "FillRect", "FrameRect", "InvertRect", "DrawFocusRect", "Rectangle", "LineTo",
    // "Polyline", "BitBlt", "DrawBitmap", "SetBkMode", "SetTextColor", "DrawElement".
    std::string Name;
    const void* Owner = nullptr;
    // As passed (before any adjustment); for lines the bounding box of the pixels.
    TRect Rect;
    // DFC_* of DrawFrameControl, the BDR_/EDGE_ value of DrawEdge, SetBkMode's mode.
    unsigned Type = 0;
    // DFCS_*, BF_*, DT_*, ETO_* as passed.
    unsigned Flags = 0;
    String Text;
    // The fill of FillRect/FrameRect/Rectangle, the pen of lines, SetTextColor's colour.
    TColor Color = clNone;
    // The device context's state when the call was made.
    TColor TextColor = clNone;
    TColor BkColor = clNone;
    int BkMode = 0;
    String FontName;
    int FontHeight = 0;
    TRect Clip;
    TPoint Origin;
    // DrawElement only.
    TThemedElementDetails Element;
    bool HasElementClip = false;
    TRect ElementClip;
    // DrawTextW only: what it answered (the text height).
    int Result = 0;

    // "DrawFrameControl (5,20,19,34) type 4 flags 0x400 ..." for failure messages.
    std::string Describe() const;
};

class TICKROW_API TDrawTrace {
public:
    // Records the calls of every device context.
    TDrawTrace();
    // Records only the calls of device contexts tagged with Owner.
    explicit TDrawTrace(const void* Owner);
    ~TDrawTrace();
    TDrawTrace(const TDrawTrace&) = delete;
    TDrawTrace& operator=(const TDrawTrace&) = delete;

    const std::vector<TDrawCall>& Calls() const { return FCalls; }
    void Clear() { FCalls.clear(); }
    std::vector<TDrawCall> Named(std::string_view Name) const;
    int Count(std::string_view Name) const;

    // The last call of that name, or whose rectangle lies inside Within; raise std::logic_error
    // with the recorded calls listed when there is none.
    const TDrawCall& Last(std::string_view Name) const;
    const TDrawCall& Last(std::string_view Name, const TRect& Within) const;
    const TDrawCall& LastFrameControl() const { return Last("DrawFrameControl"); }
    const TDrawCall& LastFrameControl(const TRect& Within) const { return Last("DrawFrameControl", Within); }
    const TDrawCall& LastEdge() const { return Last("DrawEdge"); }
    const TDrawCall& LastEdge(const TRect& Within) const { return Last("DrawEdge", Within); }
    const TDrawCall& LastText() const { return Last("DrawTextW"); }
    const TDrawCall& LastText(const TRect& Within) const { return Last("DrawTextW", Within); }
    const TDrawCall& LastElement() const { return Last("DrawElement"); }
    const TDrawCall& LastElement(const TRect& Within) const { return Last("DrawElement", Within); }
    // Whether any call of that name lies inside Within.
    bool Any(std::string_view Name, const TRect& Within) const;

    // Every recorded call, one a line.
    std::string Dump() const;

    // Internal: the device contexts report here.
    static bool Active();
    static void Record(const TDrawCall& Call);

private:
    const void* FOwner = nullptr;
    bool FFiltered = false;
    std::vector<TDrawCall> FCalls;
};
