#include "TZelCustomCheckBox.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "GraphicsClasses.h"

#include <algorithm>

namespace zelCheckRadio {

namespace {

// What a form description declares on top of the control's own properties. The state lives
// in the derived box; Checked is written only when ticked, after which State (read later)
// restores a grayed box exactly.
const TClassInfo& CustomCheckBoxClass = RegisterClass<TZelCustomCheckBox, TControl>({
    StrProp<TZelCustomCheckBox>(u"Caption", &TZelCustomCheckBox::Caption, &TZelCustomCheckBox::SetCaption, u""),
    BoolProp<TZelCustomCheckBox>(u"Checked", &TZelCustomCheckBox::Checked, &TZelCustomCheckBox::SetChecked, false),
    BoolProp<TZelCustomCheckBox>(u"Flat", &TZelCustomCheckBox::Flat, &TZelCustomCheckBox::SetFlat, false),
    BoolProp<TZelCustomCheckBox>(u"AutoSize", &TZelCustomCheckBox::AutoSize, &TZelCustomCheckBox::SetAutoSize, false),
    EnumProp<TZelCustomCheckBox>(u"Alignment", u"TLeftRight", &TZelCustomCheckBox::Alignment, &TZelCustomCheckBox::SetAlignment,
                                 {u"taLeftJustify", u"taRightJustify"}, taRightJustify),
    BoolProp<TZelCustomCheckBox>(u"Transparent", &TZelCustomCheckBox::Transparent, &TZelCustomCheckBox::SetTransparent, false),
    BoolProp<TZelCustomCheckBox>(u"ReadOnly", &TZelCustomCheckBox::ReadOnly, &TZelCustomCheckBox::SetReadOnly, false)});

} // namespace

TZelCustomCheckBox::TZelCustomCheckBox(TComponent* AOwner) : Inherited(AOwner)
{
    // The box decides itself when a press and release make a click, and a second press of a
    // double click is an ordinary press.
    FControlStyle = TControlStyle{csCaptureMouse, csSetCaption, csReplicatable};
    SetBounds(Left(), Top(), 97, 17);
}

TZelCustomCheckBox::~TZelCustomCheckBox() = default;

void TZelCustomCheckBox::SetFlat(bool Value)
{
    if (FFlat == Value)
        return;
    FFlat = Value;
    Invalidate();
}

void TZelCustomCheckBox::SetAutoSize(bool Value)
{
    // The platform's own auto-size stays off: this box sizes itself to its caption.
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TZelCustomCheckBox::SetAlignment(TLeftRight Value)
{
    if (Value != taLeftJustify && Value != taRightJustify)
        throw EInvalidOperation(ClassName() + u" '" + Name() + u"': Alignment must be taLeftJustify or taRightJustify");
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TZelCustomCheckBox::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    Invalidate();
}

TRect TZelCustomCheckBox::GlyphRect() const
{
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    const int cy = GetSystemMetrics(SM_CYMENUCHECK);
    const int top = (Height() - cy) / 2;
    if (FAlignment == taRightJustify)
        return {0, top, cx, top + cy};
    // NOTE: one pixel lower than at the left; boxes aligned to the right have always sat so.
    return {ClientWidth() - cx, top + 1, ClientWidth(), top + 1 + cy};
}

TRect TZelCustomCheckBox::TextRect() const
{
    TRect r{0, 0, ClientWidth(), ClientHeight()};
    const int cx = GetSystemMetrics(SM_CXMENUCHECK);
    if (FAlignment == taRightJustify)
        r.Left = cx + 4;
    else
        r.Right = ClientWidth() - cx - 4;
    return r;
}

void TZelCustomCheckBox::Paint()
{
    TCanvas& canvas = *Canvas();
    if (!FTransparent) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
    }
    canvas.SetFont(Font());
    TRect text = TextRect();
    DrawGlyph(GlyphRect());
    HDC dc = canvas.Handle();
    SetBkMode(dc, TRANSPARENT);
    // The font's colour whether enabled or not; left-aligned, centred in the full height.
    const String caption = Caption();
    DrawTextW(dc, caption.c_str(), -1, &text, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void TZelCustomCheckBox::AdjustBounds()
{
    // A box being read keeps its stored size until its caption, font or AutoSize changes.
    if (ComponentState().Contains(csReading) || !FAutoSize)
        return;
    TCanvas& canvas = *Canvas();
    canvas.SetFont(Font());
    const String caption = Caption();
    SetWidth(canvas.TextWidth(caption) + GetSystemMetrics(SM_CXMENUCHECK) + 4);
    SetHeight(std::max(GetSystemMetrics(SM_CYMENUCHECK), canvas.TextHeight(caption)));
}

void TZelCustomCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        FPress.Press();
        Invalidate();
    }
}

void TZelCustomCheckBox::MouseMove(TShiftState Shift, int X, int Y)
{
    Inherited::MouseMove(Shift, X, Y);
    if (FPress.Move(ClientRect(), {X, Y}))
        Invalidate();
}

void TZelCustomCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseUp(Button, Shift, X, Y);
    // Any button's release ends the press. The repaint is asked for before the click, whose
    // handler may free the box.
    const bool click = FPress.Release(ClientRect(), {X, Y});
    Invalidate();
    if (click)
        Click();
}

void TZelCustomCheckBox::WMCancelMode(TMessage& Message)
{
    // Disabled, hidden or robbed of the capture during a press: no click follows.
    if (FPress.Dragging()) {
        FPress.Cancel();
        Invalidate();
    }
    Inherited::WMCancelMode(Message);
}

void TZelCustomCheckBox::CMTextChanged(TMessage& Message)
{
    Inherited::CMTextChanged(Message);
    AdjustBounds();
    // A new caption shows even when the size stays the same.
    Invalidate();
}

void TZelCustomCheckBox::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    AdjustBounds();
}

} // namespace zelCheckRadio
