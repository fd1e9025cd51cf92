/*
 * Publishes TFont's properties to a class registry and builds the name-to-value tables that named
 * constants need. Both tables are function statics, built at the first call and returned by
 * reference, so code running in static initialisers can ask for them too. RegisterGraphicsClasses
 * attaches the character sets to Charset itself, while Color gets its names through ColorProp,
 * which calls ColorIdents.
 */
#include "GraphicsClasses.h"

#include "TColor.h"
#include "TFont.h"

const TIdentList& ColorIdents()
{
    static const TIdentList list = [] {
        static const char16_t* const names[] = {
            u"clBlack", u"clMaroon", u"clGreen", u"clOlive", u"clNavy", u"clPurple", u"clTeal", u"clGray", u"clSilver", u"clRed",
            u"clLime", u"clYellow", u"clBlue", u"clFuchsia", u"clAqua", u"clWhite", u"clMoneyGreen", u"clSkyBlue", u"clCream",
            u"clMedGray", u"clNone", u"clDefault", u"clScrollBar", u"clBackground", u"clActiveCaption", u"clInactiveCaption",
            u"clMenu", u"clWindow", u"clWindowFrame", u"clMenuText", u"clWindowText", u"clCaptionText", u"clActiveBorder",
            u"clInactiveBorder", u"clAppWorkSpace", u"clHighlight", u"clHighlightText", u"clBtnFace", u"clBtnShadow", u"clGrayText",
            u"clBtnText", u"clInactiveCaptionText", u"clBtnHighlight", u"cl3DDkShadow", u"cl3DLight", u"clInfoText", u"clInfoBk",
            u"clHotLight", u"clGradientActiveCaption", u"clGradientInactiveCaption", u"clMenuHighlight", u"clMenuBar",
            // Other names of the same values, read but not written.
            u"clLtGray", u"clDkGray"};
        TIdentList l;
        for (const char16_t* n : names) {
            TColor c{};
            // Values come from IdentToColor, and a name it refuses is left out without an error,
            // so a name added above appears only if that function knows it too. The unsigned
            // 32-bit step keeps system colours positive: clBtnFace, 0xFF00000F, is stored as
            // 4278190095.
            if (IdentToColor(n, c))
                l.emplace_back(n, static_cast<long long>(static_cast<std::uint32_t>(c)));
        }
        return l;
    }();
    return list;
}

const TIdentList& CharsetIdents()
{
    static const TIdentList list{
        {u"ANSI_CHARSET", ANSI_CHARSET}, {u"DEFAULT_CHARSET", DEFAULT_CHARSET}, {u"SYMBOL_CHARSET", SYMBOL_CHARSET},
        {u"HANGEUL_CHARSET", HANGEUL_CHARSET}, {u"OEM_CHARSET", OEM_CHARSET}};
    return list;
}

void RegisterGraphicsClasses(TClassRegistry& Registry)
{
    RegisterClass<TFont>(Registry, {
        StrProp<TFont>(u"Name", &TFont::Name, &TFont::SetName, u"Tahoma"),
        IntProp<TFont>(u"Height", &TFont::Height, &TFont::SetHeight, -11),
        ColorProp<TFont>(u"Color", &TFont::Color, &TFont::SetColor, clWindowText),
        [] {
            // IntProp is given no names here, so the type name and constants are put on its result
            // before the entry joins the list.
            auto p = IntProp<TFont>(u"Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET);
            p.TypeName = u"TFontCharset";
            p.Constants = CharsetIdents();
            return p;
        }(),
        SetProp<TFont>(u"Style", u"TFontStyles", &TFont::Style, &TFont::SetStyle, {u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"},
                       TFontStyles{}),
        EnumProp<TFont>(u"Pitch", u"TFontPitch", &TFont::Pitch, &TFont::SetPitch, {u"fpDefault", u"fpVariable", u"fpFixed"}, fpDefault),
    });
}
