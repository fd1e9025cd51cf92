#pragma once
// Device-context calls with the Windows names, flag values and semantics the components rely
// on. Rectangles are logical coordinates of the device context, right and bottom exclusive.
// Classic looks are drawn as whole pixels, never smoothed.

#include "TColor.h"
#include "TDeviceContext.h"
#include "TickrowExport.h"
#include "Types.h"
#include "UnicodeString.h"

// DrawTextW formats.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_TABSTOP = 0x0080;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_EXTERNALLEADING = 0x0200;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
constexpr unsigned DT_INTERNAL = 0x1000;
constexpr unsigned DT_EDITCONTROL = 0x2000;
constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;
constexpr unsigned DT_MODIFYSTRING = 0x10000;
constexpr unsigned DT_RTLREADING = 0x20000;
constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;
constexpr unsigned DT_NOFULLWIDTHCHARBREAK = 0x80000;
constexpr unsigned DT_HIDEPREFIX = 0x100000;
constexpr unsigned DT_PREFIXONLY = 0x200000;

// DrawFrameControl types.
constexpr unsigned DFC_CAPTION = 1;
constexpr unsigned DFC_MENU = 2;
constexpr unsigned DFC_SCROLL = 3;
constexpr unsigned DFC_BUTTON = 4;
constexpr unsigned DFC_POPUPMENU = 5;

// DrawFrameControl states.
constexpr unsigned DFCS_CAPTIONCLOSE = 0x0000;
constexpr unsigned DFCS_CAPTIONMIN = 0x0001;
constexpr unsigned DFCS_CAPTIONMAX = 0x0002;
constexpr unsigned DFCS_CAPTIONRESTORE = 0x0003;
constexpr unsigned DFCS_CAPTIONHELP = 0x0004;
constexpr unsigned DFCS_SCROLLUP = 0x0000;
constexpr unsigned DFCS_SCROLLDOWN = 0x0001;
constexpr unsigned DFCS_SCROLLLEFT = 0x0002;
constexpr unsigned DFCS_SCROLLRIGHT = 0x0003;
constexpr unsigned DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr unsigned DFCS_SCROLLSIZEGRIP = 0x0008;
constexpr unsigned DFCS_BUTTONCHECK = 0x0000;
constexpr unsigned DFCS_BUTTONRADIOIMAGE = 0x0001;
constexpr unsigned DFCS_BUTTONRADIOMASK = 0x0002;
constexpr unsigned DFCS_BUTTONRADIO = 0x0004;
constexpr unsigned DFCS_BUTTON3STATE = 0x0008;
constexpr unsigned DFCS_BUTTONPUSH = 0x0010;
constexpr unsigned DFCS_INACTIVE = 0x0100;
constexpr unsigned DFCS_PUSHED = 0x0200;
constexpr unsigned DFCS_CHECKED = 0x0400;
constexpr unsigned DFCS_TRANSPARENT = 0x0800;
constexpr unsigned DFCS_HOT = 0x1000;
constexpr unsigned DFCS_ADJUSTRECT = 0x2000;
constexpr unsigned DFCS_FLAT = 0x4000;
constexpr unsigned DFCS_MONO = 0x8000;

// DrawEdge borders and edges.
constexpr unsigned BDR_RAISEDOUTER = 0x0001;
constexpr unsigned BDR_SUNKENOUTER = 0x0002;
constexpr unsigned BDR_RAISEDINNER = 0x0004;
constexpr unsigned BDR_SUNKENINNER = 0x0008;
constexpr unsigned BDR_OUTER = 0x0003;
constexpr unsigned BDR_INNER = 0x000C;
constexpr unsigned BDR_RAISED = 0x0005;
constexpr unsigned BDR_SUNKEN = 0x000A;
constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// DrawEdge flags.
constexpr unsigned BF_LEFT = 0x0001;
constexpr unsigned BF_TOP = 0x0002;
constexpr unsigned BF_RIGHT = 0x0004;
constexpr unsigned BF_BOTTOM = 0x0008;
constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
constexpr unsigned BF_TOPRIGHT = BF_TOP | BF_RIGHT;
constexpr unsigned BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr unsigned BF_DIAGONAL = 0x0010;
constexpr unsigned BF_MIDDLE = 0x0800;
constexpr unsigned BF_SOFT = 0x1000;
constexpr unsigned BF_ADJUST = 0x2000;
constexpr unsigned BF_FLAT = 0x4000;
constexpr unsigned BF_MONO = 0x8000;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// ExtTextOutW options.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;

// Clip results.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYFIXEDFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSIZEFRAME = 32;
constexpr int SM_CYSIZEFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
constexpr int SM_MOUSEWHEELPRESENT = 75;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;

// A * B / C rounded half away from zero, computed without overflow; C must not be 0.
TICKROW_API int MulDiv(int A, int B, int C);

// The metric Index (SM_*) at the desktop's density (SetSystemMetricsDpi); 0 for an index the system does not know,
// as the platform answers. The screen size comes from SetSystemMetric.
TICKROW_API int GetSystemMetrics(int Index);
// The window manager tells the screen size (SM_CXSCREEN, SM_CYSCREEN, ...) here.
TICKROW_API void SetSystemMetric(int Index, int Value);
// The desktop's density: the sizes of scroll bars and menu checks follow it (96: as listed).
TICKROW_API void SetSystemMetricsDpi(int Dpi);

// Text. Count -1 takes the text up to its terminating zero. Answers the height of the text
// drawn (or measured with DT_CALCRECT, which draws nothing and sets Rect's right and bottom).
// Without DT_NOPREFIX '&' underlines the next character and "&&" shows one '&'. Output is
// clipped to Rect unless DT_NOCLIP. Line breaks always start new lines unless DT_SINGLELINE;
// with DT_WORDBREAK long lines wrap at word boundaries, and with DT_EDITCONTROL only lines that
// fit entirely are shown. Uses the selected font, text colour, and, when OPAQUE, background.
TICKROW_API int DrawTextW(HDC DC, const char16_t* Text, int Count, TRect* Rect, unsigned Format);
TICKROW_API int DrawTextW(HDC DC, const char16_t* Text, int Count, const TRect& Rect, unsigned Format);
TICKROW_API int DrawTextW(HDC DC, const String& Text, TRect* Rect, unsigned Format);
TICKROW_API int DrawTextW(HDC DC, const String& Text, const TRect& Rect, unsigned Format);
TICKROW_API bool TextOutW(HDC DC, int X, int Y, const char16_t* Text, int Count);
// Draws at (X, Y), optionally clipped to and/or filled (with the background colour) over Rect.
TICKROW_API bool ExtTextOutW(HDC DC, int X, int Y, unsigned Options, const TRect* Rect, const char16_t* Text, int Count);
TICKROW_API bool GetTextExtentPoint32W(HDC DC, const char16_t* Text, int Count, TSize* Size);

// Frames, edges and fills. DrawFrameControl with DFCS_ADJUSTRECT and DrawEdge with BF_ADJUST
// shrink *Rect to the inside of what they drew; the const overloads leave the caller's alone.
TICKROW_API bool DrawFrameControl(HDC DC, TRect* Rect, unsigned Type, unsigned State);
TICKROW_API bool DrawFrameControl(HDC DC, const TRect& Rect, unsigned Type, unsigned State);
TICKROW_API bool DrawEdge(HDC DC, TRect* Rect, unsigned Edge, unsigned Flags);
TICKROW_API bool DrawEdge(HDC DC, const TRect& Rect, unsigned Edge, unsigned Flags);
TICKROW_API bool DrawFocusRect(HDC DC, const TRect& Rect);
TICKROW_API bool FillRect(HDC DC, const TRect& Rect, TColor Color);
// Fills with the selected brush (nothing when it is bsClear).
TICKROW_API bool FillRect(HDC DC, const TRect& Rect);
TICKROW_API bool FrameRect(HDC DC, const TRect& Rect, TColor Color);
TICKROW_API bool InvertRect(HDC DC, const TRect& Rect);
// Outline with the pen, inside with the brush.
TICKROW_API bool Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);

// Lines with the selected pen, as whole pixels; the last point is not drawn.
TICKROW_API bool MoveToEx(HDC DC, int X, int Y, TPoint* Previous);
TICKROW_API bool LineTo(HDC DC, int X, int Y);
TICKROW_API bool Polyline(HDC DC, const TPoint* Points, int Count);

// Copies pixels between device contexts (SRCCOPY only).
constexpr unsigned SRCCOPY = 0x00CC0020;
TICKROW_API bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, unsigned Rop);
// Draws a bitmap at (X, Y) of DC.
TICKROW_API bool DrawBitmap(HDC DC, int X, int Y, const TBitmap& Bitmap);

// State of the device context, as the methods of TDeviceContext.
TICKROW_API int SetBkMode(HDC DC, int Mode);
TICKROW_API int GetBkMode(HDC DC);
TICKROW_API TColor SetBkColor(HDC DC, TColor Color);
TICKROW_API TColor SetTextColor(HDC DC, TColor Color);
TICKROW_API TColor GetTextColor(HDC DC);
TICKROW_API int SaveDC(HDC DC);
TICKROW_API bool RestoreDC(HDC DC, int Level);
TICKROW_API int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
TICKROW_API int GetClipBox(HDC DC, TRect* Rect);
TICKROW_API bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Previous);
TICKROW_API bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Previous);
