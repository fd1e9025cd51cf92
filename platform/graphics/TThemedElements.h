/*
 * Names the states of the themed elements and defines the element, part and state triple that
 * stands for one of them. Callers pass an enum value to TCustomStyleServices::GetElementDetails
 * and hand the resulting details to its drawing, colour and size methods. Most states are computed
 * from a value's position within its run, so inserting or reordering values changes what is drawn.
 * The first two values of each TThemed... state enum map to part 0, which DrawElement does not
 * draw.
 */
#pragma once

#include "TickrowExport.h"
// The themed elements the style services draw, and the details that name one element state.

enum TThemedElement {
    teButton,
    teComboBox,
    teEdit,
    teGrid,
    teHeader,
    teScrollBar,
    teWindow,
};

enum TThemedButton {
    tbButtonDontCare,
    tbButtonRoot,
    // Push buttons have a fifth state, defaulted, after the usual four; GetElementColor tests for
    // it as 5.
    tbPushButtonNormal,
    tbPushButtonHot,
    tbPushButtonPressed,
    tbPushButtonDisabled,
    tbPushButtonDefaulted,
    tbRadioButtonUncheckedNormal,
    tbRadioButtonUncheckedHot,
    tbRadioButtonUncheckedPressed,
    tbRadioButtonUncheckedDisabled,
    tbRadioButtonCheckedNormal,
    tbRadioButtonCheckedHot,
    tbRadioButtonCheckedPressed,
    tbRadioButtonCheckedDisabled,
    // Three groups of four, in the order of the CBS_ constants: tbCheckBoxMixedPressed lies 10
    // after this value and gives 11, CBS_MIXEDPRESSED.
    tbCheckBoxUncheckedNormal,
    tbCheckBoxUncheckedHot,
    tbCheckBoxUncheckedPressed,
    tbCheckBoxUncheckedDisabled,
    tbCheckBoxCheckedNormal,
    tbCheckBoxCheckedHot,
    tbCheckBoxCheckedPressed,
    tbCheckBoxCheckedDisabled,
    tbCheckBoxMixedNormal,
    tbCheckBoxMixedHot,
    tbCheckBoxMixedPressed,
    tbCheckBoxMixedDisabled,
};

enum TThemedComboBox {
    tcComboBoxDontCare,
    tcComboBoxRoot,
    tcDropDownButtonNormal,
    tcDropDownButtonHot,
    tcDropDownButtonPressed,
    tcDropDownButtonDisabled,
};

// These values share the te prefix with TThemedElement. Both enums are unscoped, so a name may
// appear in only one of them.
enum TThemedEdit {
    teEditDontCare,
    teEditRoot,
    teEditTextNormal,
    teEditTextHot,
    teEditTextSelected,
    teEditTextDisabled,
    teEditTextFocused,
    teEditTextReadOnly,
};

// Converted by name, not by position, so a new value also needs its own case in GetElementDetails.
enum TThemedGrid {
    tgGridDontCare,
    tgGridRoot,
    tgCellNormal,
    tgCellSelected,
    tgFixedCellNormal,
    tgFixedCellHot,
    tgFixedCellPressed,
    tgClassicCellNormal,
    tgClassicCellSelected,
    tgClassicFixedCellNormal,
    tgClassicFixedCellHot,
    tgClassicFixedCellPressed,
    tgGradientCellNormal,
    tgGradientCellSelected,
    tgGradientFixedCellNormal,
    tgGradientFixedCellHot,
    tgGradientFixedCellPressed,
};

enum TThemedHeader {
    thHeaderDontCare,
    thHeaderRoot,
    thHeaderItemNormal,
    thHeaderItemHot,
    thHeaderItemPressed,
};

enum TThemedScrollBar {
    tsScrollBarDontCare,
    tsScrollBarRoot,
    tsArrowBtnUpNormal,
    tsArrowBtnUpHot,
    tsArrowBtnUpPressed,
    tsArrowBtnUpDisabled,
    tsArrowBtnDownNormal,
    tsArrowBtnDownHot,
    tsArrowBtnDownPressed,
    tsArrowBtnDownDisabled,
    tsArrowBtnLeftNormal,
    tsArrowBtnLeftHot,
    tsArrowBtnLeftPressed,
    tsArrowBtnLeftDisabled,
    tsArrowBtnRightNormal,
    tsArrowBtnRightHot,
    tsArrowBtnRightPressed,
    tsArrowBtnRightDisabled,
    tsThumbBtnHorzNormal,
    tsThumbBtnHorzHot,
    tsThumbBtnHorzPressed,
    tsThumbBtnHorzDisabled,
    tsThumbBtnVertNormal,
    tsThumbBtnVertHot,
    tsThumbBtnVertPressed,
    tsThumbBtnVertDisabled,
    // The tracks have no hot or disabled value, which breaks the four-state pattern above; they
    // are converted by name.
    tsUpperTrackHorzNormal,
    tsUpperTrackHorzPressed,
    tsLowerTrackHorzNormal,
    tsLowerTrackHorzPressed,
    tsUpperTrackVertNormal,
    tsUpperTrackVertPressed,
    tsLowerTrackVertNormal,
    tsLowerTrackVertPressed,
    tsSizeBoxRightAlign,
};

enum TThemedWindow {
    twWindowDontCare,
    twWindowRoot,
    twCloseButtonNormal,
    twCloseButtonHot,
    twCloseButtonPressed,
    twCloseButtonDisabled,
    twRestoreButtonNormal,
    twRestoreButtonHot,
    twRestoreButtonPressed,
    twRestoreButtonDisabled,
};

// One element in one state. Part and State carry the window theme's numbers (the check box
// is part 3, BP_CHECKBOX, in states CBS_UNCHECKEDNORMAL 1 .. CBS_MIXEDDISABLED 12).
struct TICKROW_API TThemedElementDetails {
    // Default details have part 0, so DrawElement answers false for them.
    TThemedElement Element = teButton;
    int Part = 0;
    int State = 0;
    friend bool operator==(const TThemedElementDetails&, const TThemedElementDetails&) = default;
};

// Window theme numbers of the button parts and check-box states.
constexpr int BP_PUSHBUTTON = 1;
constexpr int BP_RADIOBUTTON = 2;
constexpr int BP_CHECKBOX = 3;
// Check-box states come in fours: (state - 1) / 4 tells unchecked, checked or mixed, and the
// remainder tells normal, hot, pressed or disabled. For 11 that is 2 and 2, mixed and pressed.
constexpr int CBS_UNCHECKEDNORMAL = 1;
constexpr int CBS_UNCHECKEDHOT = 2;
constexpr int CBS_UNCHECKEDPRESSED = 3;
constexpr int CBS_UNCHECKEDDISABLED = 4;
constexpr int CBS_CHECKEDNORMAL = 5;
constexpr int CBS_CHECKEDHOT = 6;
constexpr int CBS_CHECKEDPRESSED = 7;
constexpr int CBS_CHECKEDDISABLED = 8;
constexpr int CBS_MIXEDNORMAL = 9;
constexpr int CBS_MIXEDHOT = 10;
constexpr int CBS_MIXEDPRESSED = 11;
constexpr int CBS_MIXEDDISABLED = 12;
