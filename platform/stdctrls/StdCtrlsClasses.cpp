/*
 * Describes the standard controls to a class registry: for each class its parent class and its own
 * properties, mostly as a getter, a setter and a default. Descendants that add nothing get an
 * empty list, and a parent from this unit is entered before its descendants. ModalResultIdents
 * supplies the names for a button's result and can also be called on its own.
 */
#include "StdCtrlsClasses.h"

#include "TButton.h"
#include "TCustomMaskEdit.h"
#include "TEdit.h"
#include "TListBox.h"
#include "TMaskEdit.h"
#include "TMonthCalendar.h"
#include "TStrings.h"

const TIdentList& ModalResultIdents()
{
    // Built on the first call and shared afterwards, so the returned reference stays good until
    // the program ends. mrOK is left out because it equals mrOk, both 1, which leaves one name for
    // each number.
    static const TIdentList list{
        {u"mrNone", mrNone},   {u"mrOk", mrOk},       {u"mrCancel", mrCancel}, {u"mrAbort", mrAbort},       {u"mrRetry", mrRetry},
        {u"mrIgnore", mrIgnore}, {u"mrYes", mrYes},   {u"mrNo", mrNo},         {u"mrClose", mrClose},       {u"mrHelp", mrHelp},
        {u"mrTryAgain", mrTryAgain}, {u"mrContinue", mrContinue}, {u"mrAll", mrAll}, {u"mrNoToAll", mrNoToAll},
        {u"mrYesToAll", mrYesToAll}};
    return list;
}

void RegisterStdCtrlsClasses(TClassRegistry& R)
{
    // TabStop belongs to TWinControl, hence its accessors, but is listed again for each control
    // here that takes the focus, with true as the default.
    RegisterClass<TButton, TWinControl>(R, {
        StrProp<TButton>(u"Caption", &TButton::Caption, &TButton::SetCaption, u""),
        BoolProp<TButton>(u"Default", &TButton::Default, &TButton::SetDefault, false),
        BoolProp<TButton>(u"Cancel", &TButton::Cancel, &TButton::SetCancel, false),
        [] {
            // The property stays an integer. It is made in a lambda that runs on the spot, because
            // the constants are put on it after IntProp has built it.
            auto p = IntProp<TButton>(u"ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
            p.Constants = ModalResultIdents();
            return p;
        }(),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        OwnColor(clBtnFace),
        OwnParentColor(),
    });
    // Shared by the edit and the list box, so both know the same border names.
    const std::vector<String> borderNames{u"bsNone", u"bsSingle", u"bsSizeable", u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"};
    // The defaults must agree with what a new edit starts with: its constructor sets TabStop to
    // true, the cursor to crIBeam and the color to clWindow. Change one side and the other has to
    // follow.
    RegisterClass<TCustomEdit, TWinControl>(R, {
        StrProp<TCustomEdit>(u"Text", &TCustomEdit::Text, &TCustomEdit::SetText, u""),
        BoolProp<TCustomEdit>(u"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false),
        IntProp<TCustomEdit>(u"MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0),
        BoolProp<TCustomEdit>(u"AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true),
        BoolProp<TCustomEdit>(u"HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true),
        EnumProp<TCustomEdit>(u"BorderStyle", u"TBorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, borderNames, bsSingle),
        EnumProp<TCustomEdit>(u"CharCase", u"TEditCharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase,
                              {u"ecNormal", u"ecUpperCase", u"ecLowerCase"}, ecNormal),
        IntProp<TCustomEdit>(u"PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar, 0),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        EventProp<TCustomEdit>(u"OnChange", &TCustomEdit::OnChange),
        CursorProp(crIBeam),
        OwnColor(clWindow),
        OwnParentColor(),
    });
    RegisterClass<TEdit, TCustomEdit>(R, {});
    RegisterClass<TCustomMaskEdit, TCustomEdit>(R, {
        StrProp<TCustomMaskEdit>(u"EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask, u""),
    });
    RegisterClass<TMaskEdit, TCustomMaskEdit>(R, {});
    // Items travels as a plain vector of lines: reading takes the lines out of the control's list,
    // and writing fills that same list, so the list object itself is not replaced.
    RegisterClass<TCustomListBox, TWinControl>(R, {
        StringsProp<TCustomListBox>(u"Items", [](TCustomListBox& L) { return LinesOf(*L.Items()); },
                                    [](TCustomListBox& L, const std::vector<String>& V) { AssignLines(*L.Items(), V); }),
        IntProp<TCustomListBox>(u"ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex, -1),
        BoolProp<TCustomListBox>(u"Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false),
        EnumProp<TCustomListBox>(u"BorderStyle", u"TBorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, borderNames,
                                 bsSingle),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        OwnColor(clWindow),
        OwnParentColor(),
    });
    RegisterClass<TListBox, TCustomListBox>(R, {});
    // Date is given no default, unlike ShowToday and TabStop.
    RegisterClass<TMonthCalendar, TWinControl>(R, {
        FloatProp<TMonthCalendar>(u"Date", &TMonthCalendar::Date, &TMonthCalendar::SetDate),
        BoolProp<TMonthCalendar>(u"ShowToday", &TMonthCalendar::ShowToday, &TMonthCalendar::SetShowToday, true),
        EventProp<TMonthCalendar>(u"OnChange", &TMonthCalendar::OnChange),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true),
        OwnColor(clWindow),
        OwnParentColor(),
    });
}
