#include "CheckGlyph.h"

#include "TStyleManager.h"

unsigned CheckGlyphFlags(TCheckGlyphState State, const TCheckGlyphLook& Look)
{
    unsigned flags = DFCS_BUTTONCHECK;
    if (State != TCheckGlyphState::Unchecked)
        flags |= DFCS_CHECKED;
    if (State == TCheckGlyphState::Grayed)
        flags |= Look.GrayedAsDisabled ? DFCS_INACTIVE : DFCS_BUTTON3STATE;
    if (Look.Disabled)
        flags |= DFCS_INACTIVE;
    if (Look.Pushed)
        flags |= DFCS_PUSHED;
    if (Look.Flat)
        flags |= DFCS_FLAT;
    return flags;
}

namespace {

TThemedButton ThemedCheckBox(TCheckGlyphState State, const TCheckGlyphLook& Look)
{
    // Rows by state; columns normal, pressed, disabled (a disabled box shows no press).
    static constexpr TThemedButton elements[3][3] = {
        {tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled},
        {tbCheckBoxCheckedNormal, tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled},
        {tbCheckBoxMixedNormal, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled},
    };
    const int look = Look.Disabled ? 2 : Look.Pushed ? 1 : 0;
    return elements[static_cast<int>(State)][look];
}

} // namespace

void DrawCheckGlyph(HDC DC, const TRect& Rect, TCheckGlyphState State, const TCheckGlyphLook& Look)
{
    if (Look.Themed) {
        TCustomStyleServices& style = TStyleManager::ActiveStyle();
        style.DrawElement(DC, style.GetElementDetails(ThemedCheckBox(State, Look)), Rect);
        return;
    }
    DrawFrameControl(DC, Rect, DFC_BUTTON, CheckGlyphFlags(State, Look));
}
