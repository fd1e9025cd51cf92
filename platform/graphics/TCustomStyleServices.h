#pragma once
// The style services: the element details, sizes, colours and drawing of one style (system,
// themed or dark), and the style's colours. TStyleManager answers the active one.

#include "TColor.h"
#include "TDeviceContext.h"
#include "TThemedElements.h"
#include "TickrowExport.h"
#include "Types.h"

enum TStyleElement { seFont, seClient, seBorder };
using TStyleElements = TSet<TStyleElement>;
inline constexpr TStyleElements AllStyleElements{seFont, seClient, seBorder};

enum TStyleColor {
    scBorder,
    scButtonDisabled,
    scButtonFocused,
    scButtonHot,
    scButtonNormal,
    scButtonPressed,
    scComboBox,
    scComboBoxDisabled,
    scEdit,
    scEditDisabled,
    scGenericBackground,
    scGenericGradientBase,
    scGenericGradientEnd,
    scGrid,
    scListBox,
    scListBoxDisabled,
    scPanel,
    scPanelDisabled,
    scSplitter,
    scWindow,
};

enum TStyleFont {
    sfButtonTextDisabled,
    sfButtonTextFocused,
    sfButtonTextHot,
    sfButtonTextNormal,
    sfButtonTextPressed,
    sfCheckBoxTextDisabled,
    sfCheckBoxTextNormal,
    sfEditBoxTextDisabled,
    sfEditBoxTextNormal,
    sfEditBoxTextReadOnly,
    sfGridItemFixedHot,
    sfGridItemFixedNormal,
    sfGridItemFixedPressed,
    sfGridItemNormal,
    sfGridItemSelected,
    sfHeaderSectionTextNormal,
    sfHeaderSectionTextHot,
    sfListItemTextDisabled,
    sfListItemTextNormal,
    sfListItemTextSelected,
    sfPanelTextDisabled,
    sfPanelTextNormal,
    sfWindowTextDisabled,
    sfWindowTextNormal,
};

enum TElementColor { ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeShadowColor };

class TICKROW_API TCustomStyleServices {
public:
    virtual ~TCustomStyleServices() = default;

    virtual String Name() const = 0;
    virtual bool IsSystemStyle() const = 0;
    // System style: whether visual styles are on. A custom style is always enabled.
    virtual bool Enabled() const = 0;

    TThemedElementDetails GetElementDetails(TThemedButton Detail) const;
    TThemedElementDetails GetElementDetails(TThemedComboBox Detail) const;
    TThemedElementDetails GetElementDetails(TThemedEdit Detail) const;
    TThemedElementDetails GetElementDetails(TThemedGrid Detail) const;
    TThemedElementDetails GetElementDetails(TThemedHeader Detail) const;
    TThemedElementDetails GetElementDetails(TThemedScrollBar Detail) const;
    TThemedElementDetails GetElementDetails(TThemedWindow Detail) const;

    // Draws the element into R on DC, limited to Clip when given. A glyph element (check box,
    // radio button) is drawn at its own size centred in R, shrunk only when R is smaller.
    // False, drawing nothing, while the style is not enabled.
    bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                     const TRect* Clip = nullptr) const;
    // Text in the element's text colour (or Color, when not clNone), with DrawTextW's Flags.
    bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& Text, TRect& R,
                  unsigned Flags, TColor Color = clNone) const;
    bool GetElementColor(const TThemedElementDetails& Details, TElementColor Which, TColor& Color) const;
    // The element's own size (13 x 13 for a check box); false for elements that fill any rect.
    bool GetElementSize(const TThemedElementDetails& Details, TSize& Size) const;
    // R without the element's border.
    TRect GetElementContentRect(const TThemedElementDetails& Details, const TRect& R) const;

    // RGB colours of the style's parts and texts.
    virtual TColor GetStyleColor(TStyleColor Color) const = 0;
    virtual TColor GetStyleFontColor(TStyleFont Font) const = 0;
    // Maps a system colour to this style's RGB value; other colours come back unchanged.
    // The system style answers system colours unchanged too (ColorToRGB resolves them).
    virtual TColor GetSystemColor(TColor Color) const = 0;
    // RGB value of system colour index Index (COLOR_*) in this style.
    virtual TColor SystemColorRGB(int Index) const = 0;

    // Internal: which palette and element look to draw with.
    enum class TLook { Classic, Themed, Dark };
    virtual TLook Look() const = 0;
};
