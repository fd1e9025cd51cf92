/*
 * Fills a class registry with the properties and events of TControl, TWinControl and
 * TCustomControl, each class entered after its base. A table entry ties a name to accessors of the
 * class, in many cases with a default or a stored test that decides whether the value is written.
 * CursorProp serves the TControl table here, while OwnColor and OwnParentColor give tables of
 * other controls their own versions of its colour entries.
 */
#include "ControlClasses.h"

#include "TCustomControl.h"
#include "TWinControl.h"

namespace {

// A design-time value the platform keeps no use for (a control's bounds before alignment):
// accepted when read, never written back.
template <typename T>
TPropInfo DesignOnlyInt(String Name)
{
    // The empty setter drops what was read, so an ExplicitLeft of 120 still reads back as 0. The
    // stored test answers false for every instance, which keeps that 0 from being written as if it
    // were a real bound.
    return IntProp<T>(std::move(Name), [](T&) { return 0; }, [](T&, int) {}).WithStored([](TPersistent&) { return false; });
}

} // namespace

const TIdentList& CursorIdents()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. crSizeAll and crSize are both -22, so the number alone cannot tell which of the two
    // names was read.
    static const TIdentList list{
        {u"crDefault", crDefault}, {u"crNone", crNone}, {u"crArrow", crArrow}, {u"crCross", crCross}, {u"crIBeam", crIBeam},
        {u"crSizeNESW", crSizeNESW}, {u"crSizeNS", crSizeNS}, {u"crSizeNWSE", crSizeNWSE}, {u"crSizeWE", crSizeWE},
        {u"crUpArrow", crUpArrow}, {u"crHourGlass", crHourGlass}, {u"crDrag", crDrag}, {u"crNoDrop", crNoDrop},
        {u"crHSplit", crHSplit}, {u"crVSplit", crVSplit}, {u"crMultiDrag", crMultiDrag}, {u"crSQLWait", crSQLWait}, {u"crNo", crNo},
        {u"crAppStart", crAppStart}, {u"crHelp", crHelp}, {u"crHandPoint", crHandPoint}, {u"crSizeAll", crSizeAll},
        {u"crSize", crSize}};
    return list;
}

TPropInfo CursorProp(TCursor Default)
{
    auto p = IntProp<TControl>(u"Cursor", &TControl::Cursor, &TControl::SetCursor, Default);
    // TCursor is an alias of int, so IntProp alone would describe a plain number; the type name
    // and the constants tie the entry to the cr names, such as crHandPoint for -21.
    p.TypeName = u"TCursor";
    p.Constants = CursorIdents();
    return p;
}

TPropInfo OwnColor(TColor Default)
{
    // Unlike Color in the TControl table, this entry has no ParentColor test: the comparison with
    // Default decides alone.
    return ColorProp<TControl>(u"Color", &TControl::Color, &TControl::SetColor, Default);
}

TPropInfo OwnParentColor()
{
    // The TControl table has true as the default; with false here, a ParentColor of true is the
    // value that gets written.
    return BoolProp<TControl>(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false);
}

void RegisterControlClasses(TClassRegistry& R)
{
    RegisterClass<TControl, TComponent>(R, {
        IntProp<TControl>(u"Left", &TControl::Left, &TControl::SetLeft),
        IntProp<TControl>(u"Top", &TControl::Top, &TControl::SetTop),
        IntProp<TControl>(u"Width", &TControl::Width, &TControl::SetWidth),
        IntProp<TControl>(u"Height", &TControl::Height, &TControl::SetHeight),
        DesignOnlyInt<TControl>(u"ExplicitLeft"),
        DesignOnlyInt<TControl>(u"ExplicitTop"),
        DesignOnlyInt<TControl>(u"ExplicitWidth"),
        DesignOnlyInt<TControl>(u"ExplicitHeight"),
        EnumProp<TControl>(u"Align", u"TAlign", &TControl::Align, &TControl::SetAlign,
                           {u"alNone", u"alTop", u"alBottom", u"alLeft", u"alRight", u"alClient", u"alCustom"}, alNone),
        SetProp<TControl>(u"Anchors", u"TAnchors", &TControl::Anchors, &TControl::SetAnchors, {u"akLeft", u"akTop", u"akRight", u"akBottom"},
                          TAnchors{akLeft, akTop}),
        BoolProp<TControl>(u"AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false),
        BoolProp<TControl>(u"Enabled", &TControl::Enabled, &TControl::SetEnabled, true),
        BoolProp<TControl>(u"Visible", &TControl::Visible, &TControl::SetVisible, true),
        ColorProp<TControl>(u"Color", &TControl::Color, &TControl::SetColor).WithStored([](TPersistent& P) {
            // Color is written just while ParentColor is false, and Font below follows ParentFont
            // the same way; with both flags at their default of true, neither is written.
            return !dynamic_cast<TControl&>(P).ParentColor();
        }),
        BoolProp<TControl>(u"ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true),
        ObjectProp<TControl>(u"Font", &TControl::Font).WithStored([](TPersistent& P) { return !dynamic_cast<TControl&>(P).ParentFont(); }),
        BoolProp<TControl>(u"ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true),
        StrProp<TControl>(u"Hint", &TControl::Hint, &TControl::SetHint, u""),
        BoolProp<TControl>(u"ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false),
        BoolProp<TControl>(u"ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true),
        CursorProp(crDefault),
        EventProp<TControl>(u"OnClick", &TControl::OnClick),
        EventProp<TControl>(u"OnDblClick", &TControl::OnDblClick),
        EventProp<TControl>(u"OnMouseDown", &TControl::OnMouseDown),
        EventProp<TControl>(u"OnMouseMove", &TControl::OnMouseMove),
        EventProp<TControl>(u"OnMouseUp", &TControl::OnMouseUp),
        EventProp<TControl>(u"OnMouseWheel", &TControl::OnMouseWheel),
        EventProp<TControl>(u"OnMouseWheelDown", &TControl::OnMouseWheelDown),
        EventProp<TControl>(u"OnMouseWheelUp", &TControl::OnMouseWheelUp),
        EventProp<TControl>(u"OnMouseEnter", &TControl::OnMouseEnter),
        EventProp<TControl>(u"OnMouseLeave", &TControl::OnMouseLeave),
        EventProp<TControl>(u"OnResize", &TControl::OnResize),
    });
    RegisterClass<TWinControl, TControl>(R, {
        IntProp<TWinControl>(u"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
        BoolProp<TWinControl>(u"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false),
        BoolProp<TWinControl>(u"Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, true),
        BoolProp<TWinControl>(u"ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true),
        EventProp<TWinControl>(u"OnEnter", &TWinControl::OnEnter),
        EventProp<TWinControl>(u"OnExit", &TWinControl::OnExit),
        EventProp<TWinControl>(u"OnKeyDown", &TWinControl::OnKeyDown),
        EventProp<TWinControl>(u"OnKeyPress", &TWinControl::OnKeyPress),
        EventProp<TWinControl>(u"OnKeyUp", &TWinControl::OnKeyUp),
    });
    // The empty table means that TCustomControl adds no entries of its own to those of
    // TWinControl.
    RegisterClass<TCustomControl, TWinControl>(R, {});
}
