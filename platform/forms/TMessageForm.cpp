#include "TMessageForm.h"

#include "TApplication.h"
#include "TBitmap.h"

#include <algorithm>

namespace {

struct TButtonKind {
    const char16_t* Name;
    const char16_t* Caption;
    TModalResult Result;
};

// Indexed directly by TMsgDlgBtn value, so the rows must keep the order of the enumerators from
// mbYes to mbClose. Help carries mrNone, so clicking it sets no result that would end a modal
// dialog.
constexpr TButtonKind ButtonKinds[] = {
    {u"Yes", u"Yes", mrYes},         {u"No", u"No", mrNo},           {u"OK", u"OK", mrOk},
    {u"Cancel", u"Cancel", mrCancel}, {u"Abort", u"Abort", mrAbort},   {u"Retry", u"Retry", mrRetry},
    {u"Ignore", u"Ignore", mrIgnore}, {u"All", u"All", mrAll},        {u"NoToAll", u"No to All", mrNoToAll},
    {u"YesToAll", u"Yes to All", mrYesToAll}, {u"Help", u"Help", mrNone}, {u"Close", u"Close", mrClose},
};

const char16_t* CaptionOf(TMsgDlgType Type)
{
    switch (Type) {
    case mtWarning: return u"Warning";
    case mtError: return u"Error";
    case mtInformation: return u"Information";
    case mtConfirmation: return u"Confirm";
    case mtCustom: break;
    }
    // A null caption tells the constructor to use the application's title instead.
    return nullptr;
}

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 6;

} // namespace

TMessageForm::TMessageForm(TComponent* AOwner, const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
    : Inherited(AOwner), FMessage(Msg), FDlgType(DlgType)
{
    SetBorderStyle(bsDialog);
    // Over the form that asks, and above it; on the screen's centre when no form is active.
    auto* asking = dynamic_cast<TForm*>(Screen ? Screen->ActiveTopLevel() : nullptr);
    if (asking && asking->Visible() && asking->HandleAllocated()) {
        SetParentWindow(asking->Handle());
        SetPosition(poOwnerFormCenter);
    } else {
        SetPosition(poScreenCenter);
    }
    const char16_t* caption = CaptionOf(DlgType);
    SetCaption(caption ? String(caption) : (Application ? Application->Title() : String()));
    if (Buttons.Empty())
        Buttons << mbOK;
    Layout(Buttons);
}

TButton* TMessageForm::Button(TMsgDlgBtn Kind) const
{
    return FButtons[Kind];
}

void TMessageForm::Layout(TMsgDlgButtons Buttons)
{
    // Measure the text wrapped at half the screen's width, in the form's font.
    const int maxText = std::max(200, (Screen ? Screen->Width() : 1024) / 2);
    // The text is measured on a throwaway bitmap's canvas, which needs the form's font assigned
    // first or the sizes would not match what Paint draws.
    TBitmap measure(1, 1);
    measure.Canvas()->Font()->Assign(*Font());
    TRect text{0, 0, maxText, 0};
    // Apart from DT_CALCRECT, these flags must equal those Paint uses for the message, or the
    // lines could wrap differently and overflow FTextRect.
    DrawTextW(measure.Canvas()->Handle(), FMessage, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    const bool icon = FDlgType != mtCustom;
    // Without an icon the rectangle is empty at the margin corner, so its bottom of 12 never
    // pushes the buttons down.
    FIconRect = icon ? Bounds(Margin, Margin, IconSize, IconSize) : TRect{Margin, Margin, Margin, Margin};
    const int textLeft = icon ? FIconRect.Right + Margin : Margin;
    // Text shorter than the icon is centred beside it: a height of 16 gives 12 + (32 - 16) / 2 =
    // 20. Taller text starts at the margin.
    const int textTop = icon && text.Height() < IconSize ? Margin + (IconSize - text.Height()) / 2 : Margin;
    FTextRect = Bounds(textLeft, textTop, text.Width(), text.Height());

    int count = 0;
    for (int k = mbYes; k <= mbClose; ++k)
        if (Buttons.Contains(static_cast<TMsgDlgBtn>(k)))
            ++count;
    // Three buttons take 3 * 75 + 2 * 6 = 237 pixels, so the client area is at least 261 wide.
    const int rowWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    const int clientWidth = std::max(FTextRect.Right + Margin, rowWidth + 2 * Margin);
    const int buttonTop = std::max(FTextRect.Bottom, FIconRect.Bottom) + Margin + 4;

    const TMsgDlgBtn defaultKind = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbClose;
    // A lone OK button becomes both default and cancel button; with Yes and No, Yes is the default
    // and No the cancel button.
    const TMsgDlgBtn cancelKind = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
    int x = (clientWidth - rowWidth) / 2;
    // Buttons run left to right in enumerator order, whatever order the caller added them in.
    for (int k = mbYes; k <= mbClose; ++k) {
        const auto kind = static_cast<TMsgDlgBtn>(k);
        if (!Buttons.Contains(kind))
            continue;
        auto* b = new TButton(this);
        b->SetName(ButtonKinds[k].Name);
        b->SetCaption(ButtonKinds[k].Caption);
        b->SetModalResult(ButtonKinds[k].Result);
        b->SetParent(this);
        b->SetBounds(x, buttonTop, ButtonWidth, ButtonHeight);
        b->SetTabStop(true);
        if (kind == defaultKind && Buttons.Contains(kind))
            b->SetDefault(true);
        if (kind == cancelKind && Buttons.Contains(kind))
            b->SetCancel(true);
        FButtons[k] = b;
        x += ButtonWidth + ButtonGap;
    }
    // Abort, Retry and Ignore alone include no default kind, so the entry is null and no control
    // is made active here.
    if (FButtons[defaultKind])
        SetActiveControl(FButtons[defaultKind]);
    SetClientWidth(clientWidth);
    SetClientHeight(buttonTop + ButtonHeight + Margin);
}

void TMessageForm::Paint()
{
    Inherited::Paint();
    TCanvas* c = Canvas();
    if (FDlgType != mtCustom) {
        TColor back = clNavy;
        const char16_t* glyph = u"i";
        switch (FDlgType) {
        case mtWarning: back = RGB(0xE0, 0xB0, 0x00); glyph = u"!"; break;
        case mtError: back = RGB(0xC8, 0x20, 0x20); glyph = u"\u00D7"; break;
        case mtInformation: back = RGB(0x20, 0x60, 0xC8); glyph = u"i"; break;
        case mtConfirmation: back = RGB(0x20, 0x60, 0xC8); glyph = u"?"; break;
        case mtCustom: break;
        }
        c->Brush()->SetColor(back);
        c->FillRect(FIconRect);
        SetBkMode(c->Handle(), TRANSPARENT);
        SetTextColor(c->Handle(), clWhite);
        TRect r = FIconRect;
        TFont text;
        // The glyph needs a larger bold font on the same canvas, so the current font is copied
        // here and put back before the message is drawn.
        text.Assign(*c->Font());
        // A negative height asks for character height rather than cell height: -32 * 3 / 4 = -24.
        c->Font()->SetHeight(-IconSize * 3 / 4);
        c->Font()->SetStyle({fsBold});
        DrawTextW(c->Handle(), glyph, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        c->Font()->Assign(text);
    }
    SetBkMode(c->Handle(), TRANSPARENT);
    // The glyph left the text colour white, so the form's own colour has to be set again.
    SetTextColor(c->Handle(), Font()->Color());
    TRect r = FTextRect;
    DrawTextW(c->Handle(), FMessage, &r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
}
