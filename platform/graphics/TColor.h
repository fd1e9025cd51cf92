#pragma once
// Colours: an RGB value with red in the low byte, or, with the top byte 0xFF, the index of a
// system colour that the active style resolves.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <cstdint>

enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clLtGray = 0xC0C0C0,
    clDkGray = 0x808080,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,

    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,

    clSystemColor = 0xFF000000,
    clScrollBar = 0xFF000000,
    clBackground = 0xFF000001,
    clActiveCaption = 0xFF000002,
    clInactiveCaption = 0xFF000003,
    clMenu = 0xFF000004,
    clWindow = 0xFF000005,
    clWindowFrame = 0xFF000006,
    clMenuText = 0xFF000007,
    clWindowText = 0xFF000008,
    clCaptionText = 0xFF000009,
    clActiveBorder = 0xFF00000A,
    clInactiveBorder = 0xFF00000B,
    clAppWorkSpace = 0xFF00000C,
    clHighlight = 0xFF00000D,
    clHighlightText = 0xFF00000E,
    clBtnFace = 0xFF00000F,
    clBtnShadow = 0xFF000010,
    clGrayText = 0xFF000011,
    clBtnText = 0xFF000012,
    clInactiveCaptionText = 0xFF000013,
    clBtnHighlight = 0xFF000014,
    cl3DDkShadow = 0xFF000015,
    cl3DLight = 0xFF000016,
    clInfoText = 0xFF000017,
    clInfoBk = 0xFF000018,
    clHotLight = 0xFF00001A,
    clGradientActiveCaption = 0xFF00001B,
    clGradientInactiveCaption = 0xFF00001C,
    clMenuHighlight = 0xFF00001D,
    clMenuBar = 0xFF00001E,
};

// Indices of GetSysColor, the low byte of a system colour.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int COLOR_ENDCOLORS = 31;

constexpr TColor RGB(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return static_cast<TColor>(std::uint32_t{R} | (std::uint32_t{G} << 8) | (std::uint32_t{B} << 16));
}
constexpr std::uint8_t GetRValue(TColor C) { return static_cast<std::uint8_t>(C & 0xFF); }
constexpr std::uint8_t GetGValue(TColor C) { return static_cast<std::uint8_t>((C >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(TColor C) { return static_cast<std::uint8_t>((C >> 16) & 0xFF); }
constexpr bool IsSystemColor(TColor C) { return (C & 0xFF000000u) == 0xFF000000u; }

// The RGB value of Color; system colours resolve through the active style. clNone and
// clDefault have no RGB value and raise EConvertError.
TICKROW_API TColor ColorToRGB(TColor Color);
// The RGB value of system colour index Index (COLOR_*) in the active style; EConvertError
// outside 0..COLOR_ENDCOLORS-1.
TICKROW_API TColor GetSysColor(int Index);

// "clBtnFace" for a named colour, else "$00BBGGRR"; and the reverse (EConvertError naming the text).
TICKROW_API String ColorToString(TColor Color);
TICKROW_API TColor StringToColor(const String& Text);
TICKROW_API bool IdentToColor(const String& Ident, TColor& Color);
