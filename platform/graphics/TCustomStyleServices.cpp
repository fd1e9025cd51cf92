// Themed elements: their details, sizes and colours; the drawing is in ThemedLooks.cpp.

#include "TCustomStyleServices.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "GraphicsInternal.h"
#include "ScopeGuard.h"
#include "ThemedLooks.h"

using namespace GraphicsInternal;
using namespace ThemedLooks;

namespace {

// Builds the triple that the GetElementDetails overloads return. DrawElement and DrawText have a
// parameter of the same name, which hides this helper inside them.
TThemedElementDetails Details(TThemedElement E, int Part, int State)
{
    return {E, Part, State};
}

} // namespace

// The state is the value's distance from the first of its run plus 1, so each run must stay
// unbroken and in the theme's state order. tbCheckBoxCheckedHot lies 5 after
// tbCheckBoxUncheckedNormal and becomes part 3, state 6, which is CBS_CHECKEDHOT.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedButton Detail) const
{
    int d = static_cast<int>(Detail);
    if (d >= tbPushButtonNormal && d <= tbPushButtonDefaulted)
        return Details(teButton, BP_PUSHBUTTON, d - tbPushButtonNormal + 1);
    if (d >= tbRadioButtonUncheckedNormal && d <= tbRadioButtonCheckedDisabled)
        return Details(teButton, BP_RADIOBUTTON, d - tbRadioButtonUncheckedNormal + 1);
    if (d >= tbCheckBoxUncheckedNormal && d <= tbCheckBoxMixedDisabled)
        return Details(teButton, BP_CHECKBOX, d - tbCheckBoxUncheckedNormal + 1);
    // tbButtonDontCare and tbButtonRoot end here. Part 0 names nothing drawable, and DrawElement
    // answers false for it.
    return Details(teButton, 0, 0);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedComboBox Detail) const
{
    int d = static_cast<int>(Detail);
    // A lower bound is enough because the drop-down states are the enum's last run; a value
    // appended after them would turn into a further state of part 1. tcDropDownButtonDisabled
    // gives state 4.
    return d >= tcDropDownButtonNormal ? Details(teComboBox, 1, d - tcDropDownButtonNormal + 1) : Details(teComboBox, 0, 0);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedEdit Detail) const
{
    int d = static_cast<int>(Detail);
    // The same open-ended test as for the combo box: teEditTextNormal gives 1 and
    // teEditTextReadOnly, the last, gives 6.
    return d >= teEditTextNormal ? Details(teEdit, 1, d - teEditTextNormal + 1) : Details(teEdit, 0, 0);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedGrid Detail) const
{
    // State 2 means selected for the cell parts but hot for the fixed parts, and GetElementColor
    // depends on that difference.
    switch (Detail) {
    case tgCellNormal: return Details(teGrid, GridCell, 1);
    case tgCellSelected: return Details(teGrid, GridCell, 2);
    case tgFixedCellNormal: return Details(teGrid, GridFixed, 1);
    case tgFixedCellHot: return Details(teGrid, GridFixed, 2);
    case tgFixedCellPressed: return Details(teGrid, GridFixed, 3);
    case tgClassicCellNormal: return Details(teGrid, GridClassicCell, 1);
    case tgClassicCellSelected: return Details(teGrid, GridClassicCell, 2);
    case tgClassicFixedCellNormal: return Details(teGrid, GridClassicFixed, 1);
    case tgClassicFixedCellHot: return Details(teGrid, GridClassicFixed, 2);
    case tgClassicFixedCellPressed: return Details(teGrid, GridClassicFixed, 3);
    case tgGradientCellNormal: return Details(teGrid, GridGradientCell, 1);
    case tgGradientCellSelected: return Details(teGrid, GridGradientCell, 2);
    case tgGradientFixedCellNormal: return Details(teGrid, GridGradientFixed, 1);
    case tgGradientFixedCellHot: return Details(teGrid, GridGradientFixed, 2);
    case tgGradientFixedCellPressed: return Details(teGrid, GridGradientFixed, 3);
    default: return Details(teGrid, 0, 0);
    }
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedHeader Detail) const
{
    int d = static_cast<int>(Detail);
    return d >= thHeaderItemNormal ? Details(teHeader, 1, d - thHeaderItemNormal + 1) : Details(teHeader, 0, 0);
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedScrollBar Detail) const
{
    int d = static_cast<int>(Detail);
    // The four arrow directions share one part with four states each, so the state also tells the
    // direction: tsArrowBtnLeftPressed lies 10 after tsArrowBtnUpNormal and gives 11.
    if (d >= tsArrowBtnUpNormal && d <= tsArrowBtnRightDisabled)
        return Details(teScrollBar, ScrollArrow, d - tsArrowBtnUpNormal + 1);
    if (d >= tsThumbBtnHorzNormal && d <= tsThumbBtnHorzDisabled)
        return Details(teScrollBar, ScrollThumbHorz, d - tsThumbBtnHorzNormal + 1);
    if (d >= tsThumbBtnVertNormal && d <= tsThumbBtnVertDisabled)
        return Details(teScrollBar, ScrollThumbVert, d - tsThumbBtnVertNormal + 1);
    // A track has just a normal and a pressed value, so counting the distance would number pressed
    // as 2. Writing them out gives pressed the same 3 it has for the thumbs.
    switch (Detail) {
    case tsUpperTrackHorzNormal: return Details(teScrollBar, ScrollUpperHorz, 1);
    case tsUpperTrackHorzPressed: return Details(teScrollBar, ScrollUpperHorz, 3);
    case tsLowerTrackHorzNormal: return Details(teScrollBar, ScrollLowerHorz, 1);
    case tsLowerTrackHorzPressed: return Details(teScrollBar, ScrollLowerHorz, 3);
    case tsUpperTrackVertNormal: return Details(teScrollBar, ScrollUpperVert, 1);
    case tsUpperTrackVertPressed: return Details(teScrollBar, ScrollUpperVert, 3);
    case tsLowerTrackVertNormal: return Details(teScrollBar, ScrollLowerVert, 1);
    case tsLowerTrackVertPressed: return Details(teScrollBar, ScrollLowerVert, 3);
    case tsSizeBoxRightAlign: return Details(teScrollBar, ScrollSizeBox, 1);
    default: return Details(teScrollBar, 0, 0);
    }
}

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedWindow Detail) const
{
    int d = static_cast<int>(Detail);
    if (d >= twCloseButtonNormal && d <= twCloseButtonDisabled)
        return Details(teWindow, WindowClose, d - twCloseButtonNormal + 1);
    // Close and restore are separate parts that each count from 1, so twRestoreButtonPressed is
    // state 3 of WindowRestore.
    if (d >= twRestoreButtonNormal && d <= twRestoreButtonDisabled)
        return Details(teWindow, WindowRestore, d - twRestoreButtonNormal + 1);
    return Details(teWindow, 0, 0);
}

bool TCustomStyleServices::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                                       const TRect* Clip) const
{
    TDeviceContext& dc = CheckDC(DC, "DrawElement");
    // Recorded ahead of the enabled test, so a trace also shows requests that end up drawing
    // nothing.
    if (TDrawTrace::Active()) {
        TDrawCall c = MakeCall(dc, "DrawElement", R);
        c.Element = Details;
        c.Type = static_cast<unsigned>(Details.Element);
        // Packs the part above bit 15 and the state below it: a check box in state 6 is traced as
        // 0x30006. The state has to fit in 16 bits to keep the part readable.
        c.Flags = static_cast<unsigned>(Details.Part << 16 | Details.State);
        // Tells a missing Clip from an empty one, since ElementClip holds a plain rectangle in
        // both cases.
        c.HasElementClip = Clip != nullptr;
        if (Clip)
            c.ElementClip = *Clip;
        TDrawTrace::Record(c);
    }
    if (!Enabled() || Details.Part == 0)
        return false;
    int level = dc.Save();
    // Runs on return and on an exception from PaintElement alike, so the narrowed clip and
    // anything selected while painting do not reach the caller's later drawing.
    TScopeGuard restore([&] { dc.Restore(level); });
    // The clip can only shrink here. The answer is ignored: with nothing left, PaintElement still
    // runs and the method returns true.
    if (Clip)
        dc.IntersectClipRect(*Clip);
    PaintElement(dc, Look(), Details, R);
    return true;
}

bool TCustomStyleServices::GetElementColor(const TThemedElementDetails& D, TElementColor Which, TColor& Color) const
{
    TLook look = Look();
    // Color stays untouched on this path; DrawText then falls back to clBtnText.
    if (look == TLook::Classic)
        return false;
    TFace f{};
    switch (D.Element) {
    case teButton:
        // State 5 is defaulted for push buttons only. For check boxes and radio buttons it is
        // checked normal, so those go straight to KindOf.
        f = D.Part == BP_PUSHBUTTON ? ButtonFace(look, D.State == 5 ? TKind::Defaulted : KindOf(D.State))
                                    : CheckFace(look, KindOf(D.State));
        // Replaces the text colour that came with CheckFace by the style's check-box font colours,
        // where only disabled differs from the other states.
        if (D.Part != BP_PUSHBUTTON)
            f.Text = GetStyleFontColor(KindOf(D.State) == TKind::Disabled ? sfCheckBoxTextDisabled : sfCheckBoxTextNormal);
        break;
    case teGrid:
        // Fixed cells change their whole face when hot or pressed. For data cells the state picks
        // only the font colour, with 2 as selected.
        if (D.Part == GridFixed || D.Part == GridClassicFixed || D.Part == GridGradientFixed)
            f = FixedCellFace(look, D.State == 2 ? TKind::Hot : D.State == 3 ? TKind::Pressed : TKind::Normal);
        else
            f = {GetStyleColor(scBorder), GetStyleColor(scGrid), GetStyleColor(scGrid), {},
                 GetStyleFontColor(D.State == 2 ? sfGridItemSelected : sfGridItemNormal)};
        break;
    case teHeader:
        f = FixedCellFace(look, D.State == 2 ? TKind::Hot : D.State == 3 ? TKind::Pressed : TKind::Normal);
        break;
    default:
        f = ButtonFace(look, KindOf(D.State));
        break;
    }
    switch (Which) {
    case ecBorderColor: Color = f.Border; return true;
    case ecFillColor: Color = f.Top; return true;
    case ecTextColor: Color = f.Text; return true;
    // The two edge colours are system colours and do not depend on the face worked out above.
    case ecEdgeLightColor: Color = ColorToRGB(clBtnHighlight); return true;
    case ecEdgeShadowColor: Color = ColorToRGB(clBtnShadow); return true;
    }
    return false;
}

bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& Text, TRect& R,
                                    unsigned Flags, TColor Color) const
{
    TDeviceContext& dc = CheckDC(DC, "DrawText");
    TColor c = Color;
    // A colour given by the caller wins, then the element's own text colour, then clBtnText. The
    // last case covers the classic look, where c would otherwise remain clNone.
    if (c == clNone && !GetElementColor(Details, ecTextColor, c))
        c = clBtnText;
    int level = dc.Save();
    TScopeGuard restore([&] { dc.Restore(level); });
    // Colour and background mode are set after Save, so the guard gives the caller's own values
    // back.
    dc.SetTextColor(c);
    dc.SetBkMode(TRANSPARENT);
    // R goes by pointer, so whatever DrawTextW writes into it reaches the caller.
    DrawTextW(DC, Text.c_str(), static_cast<int>(Text.size()), &R, Flags);
    return true;
}

bool TCustomStyleServices::GetElementSize(const TThemedElementDetails& D, TSize& Size) const
{
    if (D.Element == teButton && (D.Part == BP_CHECKBOX || D.Part == BP_RADIOBUTTON)) {
        Size = {GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
        return true;
    }
    if (D.Element == teScrollBar && D.Part == ScrollArrow) {
        Size = {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL)};
        return true;
    }
    // Size is not written when the answer is false.
    return false;
}

TRect TCustomStyleServices::GetElementContentRect(const TThemedElementDetails& D, const TRect& R) const
{
    TRect r = R;
    switch (D.Element) {
    // A negative amount moves each side inwards: a push button of 75 x 25 leaves 69 x 19 for its
    // content, while check boxes and radio buttons keep the full rectangle.
    case teButton: InflateRect(r, D.Part == BP_PUSHBUTTON ? -3 : 0, D.Part == BP_PUSHBUTTON ? -3 : 0); break;
    case teEdit: InflateRect(r, -2, -2); break;
    case teGrid: case teHeader: InflateRect(r, -2, -2); break;
    default: InflateRect(r, -1, -1); break;
    }
    return r;
}
