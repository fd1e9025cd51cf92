/*
 * Paints one line of caption text over a filled background and asks for a repaint when the text
 * changes; the caption and the announcing switch are registered as properties.
 */
#include "TGalleryLabel.h"

#include "Gdi.h"
#include "PropertyTables.h"

namespace {

const TClassInfo& GalleryLabelClass = RegisterClass<TGalleryLabel, TControl>({
    StrProp<TGalleryLabel>(u"Caption", &TGalleryLabel::Caption, &TGalleryLabel::SetCaption, u""),
    BoolProp<TGalleryLabel>(u"Announces", &TGalleryLabel::Announces, &TGalleryLabel::SetAnnounces, false),
});

} // namespace

TGalleryLabel::TGalleryLabel(TComponent* AOwner) : Inherited(AOwner)
{
    SetBounds(Left(), Top(), 120, 17);
}

void TGalleryLabel::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(ClientRect());
    canvas.SetFont(Font());
    HDC dc = canvas.Handle();
    SetBkMode(dc, TRANSPARENT);
    TRect text = ClientRect();
    text.Left += 2;
    const String caption = Caption();
    // DT_NOPREFIX draws an ampersand as it stands; without it the ampersand would vanish and
    // underline the next character.
    DrawTextW(dc, caption.c_str(), -1, &text, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

void TGalleryLabel::CMTextChanged(TMessage& Message)
{
    Inherited::CMTextChanged(Message);
    Invalidate();
}
