/*
 * Draws one bitmap with three columns side by side, one for each look, all holding the same
 * labelled samples of frame controls, edges, style elements and text. Rows builds the table of
 * samples, each with its size and a function that draws it. ColumnSize walks the table once to
 * size the bitmap, and DrawGraphicsGallery walks it again for each look with the same steps, so a
 * change to the layout has to be made in both. The looks are switched through the global style
 * manager, which a sample consults only when it is drawn.
 */
#include "GraphicsGallery.h"

#include "Graphics.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Draw gets a rectangle of exactly Width by Height, placed under the label. Neither size depends
// on the look, which is what lets one measurement serve all three columns.
struct TSample {
    const char* Label;
    int Width;
    int Height;
    std::function<void(HDC, const TRect&)> Draw;
};

// The lambda copies the type and state, since it is called long after Frame has returned.
TSample Frame(const char* Label, int W, int H, unsigned Type, unsigned State)
{
    return {Label, W, H, [=](HDC DC, const TRect& R) { DrawFrameControl(DC, R, Type, State); }};
}

TSample Edge(const char* Label, unsigned EdgeKind, unsigned Flags)
{
    return {Label, 24, 18, [=](HDC DC, const TRect& R) {
                // The flags used with Edge do not include BF_MIDDLE, so DrawEdge leaves the inside
                // alone and the background is filled first.
                FillRect(DC, R, clBtnFace);
                DrawEdge(DC, R, EdgeKind, Flags);
            }};
}

// A template because the elements come from several enumerations; the type of Detail picks the
// matching GetElementDetails.
template <typename E>
TSample Element(const char* Label, int W, int H, E Detail)
{
    return {Label, W, H, [=](HDC DC, const TRect& R) {
                // The style is asked for at drawing time, not when the sample is made, so that a
                // sample follows the look set just before.
                auto& style = TStyleManager::ActiveStyle();
                if (!style.DrawElement(DC, style.GetElementDetails(Detail), R))
                    FrameRect(DC, R, clRed); // not drawable in this look
            }};
}

// Built anew on each call: once for measuring and once for each look. Each inner list is one row
// of the picture, drawn from left to right; a new sample or row needs no other change, as the
// bitmap's size follows from the table.
std::vector<std::vector<TSample>> Rows()
{
    unsigned chk = DFCS_BUTTONCHECK;
    return {
        {Frame("check", 13, 13, DFC_BUTTON, chk), Frame("checked", 13, 13, DFC_BUTTON, chk | DFCS_CHECKED),
         Frame("grayed", 13, 13, DFC_BUTTON, chk | DFCS_CHECKED | DFCS_INACTIVE),
         Frame("3state", 13, 13, DFC_BUTTON, chk | DFCS_CHECKED | DFCS_BUTTON3STATE),
         Frame("3st inact", 13, 13, DFC_BUTTON, chk | DFCS_CHECKED | DFCS_BUTTON3STATE | DFCS_INACTIVE),
         Frame("inactive", 13, 13, DFC_BUTTON, chk | DFCS_INACTIVE),
         Frame("pushed", 13, 13, DFC_BUTTON, chk | DFCS_PUSHED),
         Frame("push chk", 13, 13, DFC_BUTTON, chk | DFCS_PUSHED | DFCS_CHECKED),
         Frame("flat", 13, 13, DFC_BUTTON, chk | DFCS_FLAT),
         Frame("flat chk", 13, 13, DFC_BUTTON, chk | DFCS_FLAT | DFCS_CHECKED),
         Frame("14 chk", 14, 14, DFC_BUTTON, chk | DFCS_CHECKED), Frame("20 chk", 20, 20, DFC_BUTTON, chk | DFCS_CHECKED),
         Frame("radio", 12, 12, DFC_BUTTON, DFCS_BUTTONRADIO), Frame("radio on", 12, 12, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED)},
        {Frame("push", 40, 20, DFC_BUTTON, DFCS_BUTTONPUSH), Frame("pushed", 40, 20, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED),
         Frame("flat", 40, 20, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT),
         Frame("flat adj", 40, 20, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT | DFCS_ADJUSTRECT),
         Frame("checked", 40, 20, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED),
         Frame("mono", 40, 20, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_MONO),
         {"caption", 60, 20, [](HDC DC, const TRect& R) {
              // DFCS_ADJUSTRECT shrinks the rectangle passed in to the inside of the button, so a
              // copy is passed, and the caption is then centred in what is left.
              TRect r = R;
              DrawFrameControl(DC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT | DFCS_ADJUSTRECT);
              SetBkMode(DC, TRANSPARENT);
              SetTextColor(DC, clBtnText);
              DrawTextW(DC, u"Button", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
          }}},
        {Frame("up", 17, 17, DFC_SCROLL, DFCS_SCROLLUP), Frame("down", 17, 17, DFC_SCROLL, DFCS_SCROLLDOWN),
         Frame("left", 17, 17, DFC_SCROLL, DFCS_SCROLLLEFT), Frame("right", 17, 17, DFC_SCROLL, DFCS_SCROLLRIGHT),
         Frame("up push", 17, 17, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED),
         Frame("down inact", 17, 17, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE),
         Frame("combo", 17, 17, DFC_SCROLL, DFCS_SCROLLCOMBOBOX),
         Frame("combo push", 17, 17, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_PUSHED),
         Frame("combo flat", 17, 17, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT),
         Frame("grip", 17, 17, DFC_SCROLL, DFCS_SCROLLSIZEGRIP)},
        {Frame("close", 17, 17, DFC_CAPTION, DFCS_CAPTIONCLOSE), Frame("restore", 17, 17, DFC_CAPTION, DFCS_CAPTIONRESTORE),
         Frame("rest push", 17, 17, DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_PUSHED),
         Frame("rest inact", 17, 17, DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_INACTIVE),
         Frame("min", 17, 17, DFC_CAPTION, DFCS_CAPTIONMIN), Frame("max", 17, 17, DFC_CAPTION, DFCS_CAPTIONMAX),
         Frame("help", 17, 17, DFC_CAPTION, DFCS_CAPTIONHELP), Frame("close 16", 16, 14, DFC_CAPTION, DFCS_CAPTIONCLOSE)},
        {Edge("raised", EDGE_RAISED, BF_RECT), Edge("sunken", EDGE_SUNKEN, BF_RECT), Edge("etched", EDGE_ETCHED, BF_RECT),
         Edge("bump", EDGE_BUMP, BF_RECT), Edge("r.inner", BDR_RAISEDINNER, BF_RECT),
         Edge("r.outer", BDR_RAISEDOUTER, BF_RECT), Edge("s.inner", BDR_SUNKENINNER, BF_RECT),
         Edge("s.outer", BDR_SUNKENOUTER, BF_RECT), Edge("soft", EDGE_RAISED, BF_RECT | BF_SOFT),
         Edge("flat", EDGE_SUNKEN, BF_RECT | BF_FLAT), Edge("mono", EDGE_SUNKEN, BF_RECT | BF_MONO),
         {"grid cell", 24, 18, [](HDC DC, const TRect& R) {
              // The same edge as the "r.inner" sample, but drawn in two calls, bottom and right
              // before top and left, so that the two ways can be compared.
              FillRect(DC, R, clBtnFace);
              DrawEdge(DC, R, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
              DrawEdge(DC, R, BDR_RAISEDINNER, BF_TOPLEFT);
          }},
         Edge("top", EDGE_RAISED, BF_TOP), Edge("btm right", EDGE_SUNKEN, BF_BOTTOMRIGHT)},
        {Element("unchecked", 13, 13, tbCheckBoxUncheckedNormal), Element("hot", 13, 13, tbCheckBoxUncheckedHot),
         Element("pressed", 13, 13, tbCheckBoxUncheckedPressed), Element("disabled", 13, 13, tbCheckBoxUncheckedDisabled),
         Element("checked", 13, 13, tbCheckBoxCheckedNormal), Element("chk hot", 13, 13, tbCheckBoxCheckedHot),
         Element("chk press", 13, 13, tbCheckBoxCheckedPressed), Element("chk dis", 13, 13, tbCheckBoxCheckedDisabled),
         Element("mixed", 13, 13, tbCheckBoxMixedNormal), Element("mix hot", 13, 13, tbCheckBoxMixedHot),
         Element("mix press", 13, 13, tbCheckBoxMixedPressed), Element("mix dis", 13, 13, tbCheckBoxMixedDisabled),
         Element("in cell", 21, 16, tbCheckBoxCheckedNormal)},
        {Element("radio", 13, 13, tbRadioButtonUncheckedNormal), Element("radio on", 13, 13, tbRadioButtonCheckedNormal),
         Element("push", 40, 20, tbPushButtonNormal), Element("hot", 40, 20, tbPushButtonHot),
         Element("pressed", 40, 20, tbPushButtonPressed), Element("disabled", 40, 20, tbPushButtonDisabled),
         Element("default", 40, 20, tbPushButtonDefaulted), Element("combo", 17, 19, tcDropDownButtonNormal),
         Element("combo hot", 17, 19, tcDropDownButtonHot), Element("edit", 40, 20, teEditTextNormal),
         Element("edit focus", 40, 20, teEditTextFocused)},
        {Element("cell", 40, 18, tgCellNormal), Element("selected", 40, 18, tgCellSelected),
         Element("fixed", 40, 18, tgFixedCellNormal), Element("fix hot", 40, 18, tgFixedCellHot),
         Element("fix press", 40, 18, tgFixedCellPressed), Element("classic fx", 40, 18, tgClassicFixedCellNormal),
         Element("gradient", 40, 18, tgGradientFixedCellNormal), Element("header", 40, 18, thHeaderItemNormal),
         Element("hdr hot", 40, 18, thHeaderItemHot)},
        {Element("up", 17, 17, tsArrowBtnUpNormal), Element("down hot", 17, 17, tsArrowBtnDownHot),
         Element("left press", 17, 17, tsArrowBtnLeftPressed), Element("right dis", 17, 17, tsArrowBtnRightDisabled),
         Element("thumb v", 17, 40, tsThumbBtnVertNormal), Element("thumb h", 40, 17, tsThumbBtnHorzHot),
         Element("track", 17, 40, tsUpperTrackVertNormal), Element("close", 27, 20, twCloseButtonNormal),
         Element("close hot", 27, 20, twCloseButtonHot), Element("restore", 27, 20, twRestoreButtonNormal)},
        {{"text", 300, 80, [](HDC DC, const TRect& R) {
              FillRect(DC, R, clWindow);
              SetBkMode(DC, TRANSPARENT);
              SetTextColor(DC, clWindowText);
              TRect r = R;
              // Without DT_NOPREFIX the text shows the prefix rules: the F of File is underlined
              // and the double ampersand comes out as one.
              DrawTextW(DC, u"Tahoma -11: Salary = 1,234,567.50 &File && more", -1, &r, DT_LEFT);
              r.Top += 15;
              DrawTextW(DC, u"\uC120\uD0DD\uD55C \uB808\uCF54\uB4DC\uB97C \uC0AD\uC81C\uD558\uC2DC\uACA0\uC2B5\uB2C8\uAE4C?", -1, &r, DT_LEFT | DT_NOPREFIX);
              r.Top += 15;
              // Only 150 pixels wide, to make DT_END_ELLIPSIS cut the line.
              TRect narrow{r.Left, r.Top, r.Left + 150, r.Top + 13};
              DrawTextW(DC, u"A long line that ends in an ellipsis", -1, &narrow, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
              // Starts 45 pixels below the sample's top and is 30 high, so it ends at 75, inside
              // the sample's 80. DT_EDITCONTROL leaves out a last line that would show only in
              // part.
              TRect wrapped{r.Left, r.Top + 15, r.Left + 110, r.Top + 15 + 30};
              FillRect(DC, wrapped, clBtnFace);
              DrawTextW(DC, u"Wrapped at word boundaries, whole lines only", -1, &wrapped,
                        DT_WORDBREAK | DT_EDITCONTROL | DT_CENTER);
          }}},
    };
}

struct TLookSetup {
    const char* Name;
    bool VisualStyles;
    const char16_t* Style;
};

// Classic and themed use the same style and differ only in whether visual styles are on. The
// drawing code counts three looks in the bitmap's width and in its loop, so another entry here
// needs both changed.
constexpr TLookSetup Looks[] = {
    {"classic", false, SystemStyleName},
    {"themed", true, SystemStyleName},
    {"dark", true, DarkStyleName},
};

// The space between samples and between rows, and also the margin at the left of a column.
constexpr int Gap = 6;
constexpr int LabelHeight = 12;

// The widest row sets the width and all rows together the height. With this table the widest rows
// have 14 samples of 50 pixels, 700 in all, so a column is 706 wide; the ten rows add up to 446,
// and with the title 466. The bitmap is then 2118 by 466.
TSize ColumnSize()
{
    int w = 0, h = 0;
    for (const auto& row : Rows()) {
        int rw = 0, rh = 0;
        for (const auto& s : row) {
            // A sample takes at least 44 pixels, to leave room for its label: a 13-pixel check box
            // advances by 50, the 300-pixel text by 306.
            rw += std::max(s.Width, 44) + Gap;
            rh = std::max(rh, s.Height);
        }
        w = std::max(w, rw);
        h += rh + LabelHeight + Gap;
    }
    // The extra gap is the left margin; the 20 is the title strip, the same 20 at which the first
    // row starts when drawing.
    return {w + Gap, h + 20};
}

} // namespace

// Changes the application's look while it draws and ends with the system style and visual styles
// on, whatever was set before; a caller that wants another look must set it again.
std::unique_ptr<TBitmap> DrawGraphicsGallery()
{
    TSize col = ColumnSize();
    auto result = std::make_unique<TBitmap>(col.cx * 3, col.cy);
    TBitmap& gallery = *result;
    auto dc = CreateDeviceContext(gallery);
    TFont label;
    // A negative height is the height of the characters themselves, without the internal leading.
    label.SetHeight(-9);
    for (int look = 0; look < 3; ++look) {
        // Both settings must be in place before the first sample of the column is drawn.
        TStyleManager::SetVisualStylesEnabled(Looks[look].VisualStyles);
        TStyleManager::SetStyle(Looks[look].Style);
        int x0 = look * col.cx;
        FillRect(dc.get(), {x0, 0, x0 + col.cx, col.cy}, clBtnFace);
        dc->SelectFont(label);
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), clBtnText);
        TRect title{x0 + Gap, 2, x0 + col.cx, 16};
        DrawTextW(dc.get(), UTF8ToString(Looks[look].Name), &title, DT_LEFT | DT_SINGLELINE);
        int y = 20;
        for (const auto& row : Rows()) {
            int x = x0 + Gap, rh = 0;
            for (const auto& s : row) {
                // Set again for each label, because the sample before it was drawn in another font
                // and may have changed the text colour and background mode.
                dc->SelectFont(label);
                SetTextColor(dc.get(), clBtnText);
                SetBkMode(dc.get(), TRANSPARENT);
                // Ends one pixel short of the next label, so that a long label is clipped before
                // it touches its neighbour.
                TRect lr{x, y, x + std::max(s.Width, 44) + Gap - 1, y + LabelHeight};
                DrawTextW(dc.get(), UTF8ToString(s.Label), &lr, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
                // A default font for the sample, so that its text does not come out in the small
                // label font.
                TFont text;
                dc->SelectFont(text);
                s.Draw(dc.get(), {x, y + LabelHeight, x + s.Width, y + LabelHeight + s.Height});
                // The same advance as in ColumnSize; if the two differed, samples could run into
                // the next look's column.
                x += std::max(s.Width, 44) + Gap;
                rh = std::max(rh, s.Height);
            }
            y += rh + LabelHeight + Gap;
        }
    }
    TStyleManager::SetStyle(SystemStyleName);
    TStyleManager::SetVisualStylesEnabled(true);

    return result;
}
