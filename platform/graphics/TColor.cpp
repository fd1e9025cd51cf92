/*
 * Resolves colours to RGB values and converts them to and from text. System colours are looked up
 * in the active style at each call, so the same constant can give another RGB value after a style
 * change. One name table serves both directions of the text conversion, and a value without a name
 * is written as hexadecimal that StringToColor reads back.
 */
#include "TColor.h"

#include "Exceptions.h"
#include "TStyleManager.h"

#include <cstdio>
#include <iterator>

namespace {

struct TColorName {
    TColor Color;
    const char16_t* Name;
};

// Each value appears once. clLtGray and clDkGray equal clSilver and clGray, so those values are
// written under the latter names.
constexpr TColorName ColorNames[] = {
    {clBlack, u"clBlack"}, {clMaroon, u"clMaroon"}, {clGreen, u"clGreen"}, {clOlive, u"clOlive"},
    {clNavy, u"clNavy"}, {clPurple, u"clPurple"}, {clTeal, u"clTeal"}, {clGray, u"clGray"},
    {clSilver, u"clSilver"}, {clRed, u"clRed"}, {clLime, u"clLime"}, {clYellow, u"clYellow"},
    {clBlue, u"clBlue"}, {clFuchsia, u"clFuchsia"}, {clAqua, u"clAqua"}, {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"}, {clSkyBlue, u"clSkyBlue"}, {clCream, u"clCream"},
    {clMedGray, u"clMedGray"}, {clActiveBorder, u"clActiveBorder"},
    {clActiveCaption, u"clActiveCaption"}, {clAppWorkSpace, u"clAppWorkSpace"},
    {clBackground, u"clBackground"}, {clBtnFace, u"clBtnFace"}, {clBtnHighlight, u"clBtnHighlight"},
    {clBtnShadow, u"clBtnShadow"}, {clBtnText, u"clBtnText"}, {clCaptionText, u"clCaptionText"},
    {clDefault, u"clDefault"}, {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"}, {clGrayText, u"clGrayText"},
    {clHighlight, u"clHighlight"}, {clHighlightText, u"clHighlightText"}, {clHotLight, u"clHotLight"},
    {clInactiveBorder, u"clInactiveBorder"}, {clInactiveCaption, u"clInactiveCaption"},
    {clInactiveCaptionText, u"clInactiveCaptionText"}, {clInfoBk, u"clInfoBk"},
    {clInfoText, u"clInfoText"}, {clMenu, u"clMenu"}, {clMenuBar, u"clMenuBar"},
    {clMenuHighlight, u"clMenuHighlight"}, {clMenuText, u"clMenuText"}, {clNone, u"clNone"},
    {clScrollBar, u"clScrollBar"}, {cl3DDkShadow, u"cl3DDkShadow"}, {cl3DLight, u"cl3DLight"},
    {clWindow, u"clWindow"}, {clWindowFrame, u"clWindowFrame"}, {clWindowText, u"clWindowText"},
};

String Hex8(std::uint32_t Value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(Value));
    return UTF8ToString(buf);
}

} // namespace

TColor GetSysColor(int Index)
{
    if (Index < 0 || Index >= COLOR_ENDCOLORS)
        throw EConvertError(u"GetSysColor: " + IntToStr(Index) + u" is not a system colour index");
    return TStyleManager::ActiveStyle().SystemColorRGB(Index);
}

TColor ColorToRGB(TColor Color)
{
    if (IsSystemColor(Color)) {
        TColor mapped = TStyleManager::ActiveStyle().GetSystemColor(Color);
        // The style may answer with another system colour, which is no RGB value. The index of the
        // original colour is then used: clBtnFace, 0xFF00000F, asks for index 15.
        if (!IsSystemColor(mapped))
            return mapped;
        return GetSysColor(static_cast<int>(Color & 0xFF));
    }
    // Both are also above 0xFFFFFF; testing them first gives a message with their names.
    if (Color == clNone || Color == clDefault)
        throw EConvertError(u"ColorToRGB: " + ColorToString(Color) + u" has no RGB value");
    if (Color > 0xFFFFFF)
        throw EConvertError(u"ColorToRGB: " + Hex8(Color) + u" is not a colour");
    return Color;
}

String ColorToString(TColor Color)
{
    for (const auto& n : ColorNames)
        if (n.Color == Color)
            return n.Name;
    return Hex8(Color);
}

bool IdentToColor(const String& Ident, TColor& Color)
{
    for (const auto& n : ColorNames) {
        // Case is ignored, and Color is written only on a match.
        if (LowerCase(Ident) == LowerCase(n.Name)) {
            Color = n.Color;
            return true;
        }
    }
    return false;
}

TColor StringToColor(const String& Text)
{
    TColor c;
    if (IdentToColor(Text, c))
        return c;
    String t = Trim(Text);
    bool hex = !t.empty() && t[0] == u'$';
    // Skips "$" or "0x". A bare "0x" is too short to count as a prefix, so it is read as decimal
    // and fails at the x.
    size_t start = hex ? 1 : (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X') ? 2 : 0);
    hex = hex || start == 2;
    // Catches blank text and a lone "$".
    if (start >= t.size())
        throw EConvertError(u"'" + Text + u"' is not a valid colour");
    bool negative = false;
    // A minus sign is accepted for decimal numbers only.
    if (!hex && t[start] == u'-') {
        negative = true;
        ++start;
    }
    unsigned long long v = 0;
    for (size_t i = start; i < t.size(); ++i) {
        char16_t ch = t[i];
        int d;
        if (ch >= u'0' && ch <= u'9')
            d = ch - u'0';
        else if (hex && ch >= u'a' && ch <= u'f')
            d = ch - u'a' + 10;
        else if (hex && ch >= u'A' && ch <= u'F')
            d = ch - u'A' + 10;
        else
            throw EConvertError(u"'" + Text + u"' is not a valid colour");
        v = v * (hex ? 16 : 10) + static_cast<unsigned>(d);
        // Checking after each digit keeps v within 32 bits, so the next multiplication cannot
        // overflow 64 bits however long the text is.
        if (v > 0xFFFFFFFFull)
            throw EConvertError(u"'" + Text + u"' is not a valid colour");
    }
    // Negative numbers wrap to their 32-bit pattern: -16777201 becomes 0xFF00000F, which is
    // clBtnFace.
    if (negative)
        v = static_cast<std::uint32_t>(-static_cast<long long>(v));
    return static_cast<TColor>(static_cast<std::uint32_t>(v));
}
