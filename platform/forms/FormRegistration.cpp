// The platform's classes and the form's published properties. TForm.cpp registers them when
// the program starts, so a description naming any of them reads wherever the form class is
// linked in.

#include "FormRegistration.h"

#include "DbClasses.h"
#include "GridClasses.h"
#include "StdCtrlsClasses.h"
#include "TForm.h"

namespace {

// The order runs from the graphics classes up to the grids, and the whole list goes in before
// TForm's own entry. A further set of platform classes belongs here, so that one call to
// RegisterFormClass brings it in with the rest.
void RegisterPlatformClasses(TClassRegistry& Registry)
{
    RegisterGraphicsClasses(Registry);
    RegisterControlClasses(Registry);
    RegisterStdCtrlsClasses(Registry);
    RegisterDbClasses(Registry);
    RegisterGridClasses(Registry);
}

} // namespace

// The static local makes registration happen on the first call, whichever source file's
// initializer gets there first, and later calls hand back the same entry. Should a registration
// throw, the static stays unset and the next call runs the whole list again.
const TClassInfo& RegisterFormClass()
{
    // The comma operator finishes the platform classes before RegisterClass runs, and its right
    // side gives the reference kept here. Properties whose WithStored test answers false keep
    // their getter and setter, so they stay part of the class's table. Visible goes through
    // SetFormVisible rather than SetVisible: while a description is loading that setter only notes
    // the value, and the form appears from Loaded, when its size is final. Font has a getter and
    // no setter, as the form's own font object is filled in place.
    static const TClassInfo& info = (RegisterPlatformClasses(TClassRegistry::Instance()), RegisterClass<TForm, TCustomControl>({
        StrProp<TForm>(u"Caption", &TForm::Caption, &TForm::SetCaption, u""),
        // A form stores its client size; its outer size follows from the border.
        IntProp<TControl>(u"Width", &TControl::Width, &TControl::SetWidth).WithStored([](TPersistent&) { return false; }),
        IntProp<TControl>(u"Height", &TControl::Height, &TControl::SetHeight).WithStored([](TPersistent&) { return false; }),
        IntProp<TForm>(u"ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth),
        IntProp<TForm>(u"ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight),
        BoolProp<TForm>(u"Visible", &TForm::Visible, &TForm::SetFormVisible, false),
        ColorProp<TForm>(u"Color", &TForm::Color, &TForm::SetColor, clBtnFace),
        ObjectProp<TControl>(u"Font", &TControl::Font),
        // A form has no parent to follow, nor a place in a tab order.
        IntProp<TWinControl>(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).WithStored([](TPersistent&) { return false; }),
        BoolProp<TControl>(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).WithStored([](TPersistent&) { return false; }),
        BoolProp<TControl>(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont).WithStored([](TPersistent&) { return false; }),
        EnumProp<TForm>(u"Position", u"TPosition", &TForm::Position, &TForm::SetPosition,
                        {u"poDesigned", u"poDefault", u"poDefaultPosOnly", u"poDefaultSizeOnly", u"poScreenCenter", u"poDesktopCenter",
                         u"poMainFormCenter", u"poOwnerFormCenter"},
                        poDefaultPosOnly),
        EnumProp<TForm>(u"BorderStyle", u"TFormBorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle,
                        {u"bsNone", u"bsSingle", u"bsSizeable", u"bsDialog", u"bsToolWindow", u"bsSizeToolWin"}, bsSizeable),
        BoolProp<TForm>(u"Scaled", &TForm::Scaled, &TForm::SetScaled, true),
        IntProp<TForm>(u"PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch),
        BoolProp<TForm>(u"OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder),
        IntProp<TForm>(u"TextHeight", &TForm::TextHeight, &TForm::SetTextHeight),
        RefProp<TForm, TWinControl>(u"ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl),
        EventProp<TForm>(u"OnCreate", &TForm::OnCreate),
        EventProp<TForm>(u"OnShow", &TForm::OnShow),
        EventProp<TForm>(u"OnHide", &TForm::OnHide),
        EventProp<TForm>(u"OnActivate", &TForm::OnActivate),
        EventProp<TForm>(u"OnDeactivate", &TForm::OnDeactivate),
        EventProp<TForm>(u"OnClose", &TForm::OnClose),
        EventProp<TForm>(u"OnCloseQuery", &TForm::OnCloseQuery),
    }));
    return info;
}
