/*
 * Draws on a small bitmap through its canvas and checks the result pixel by pixel, along with the
 * state the canvas passes to its device context. The fixture's bitmap starts out in fuchsia, so
 * whatever has another colour counts as ink, and tests that draw several times refill it in
 * between. Ink bounds are half-open rectangles: right and bottom lie one past the last inked
 * pixel.
 */
#include "PixelArt.h"

#include "Exceptions.h"

namespace {

struct Canvases : TSurfaceFixture {
    TCanvas* Canvas = Bitmap.Canvas();
};

} // namespace

TEST_F(Canvases, HandleCarriesFontColourAndBrushUntilTheyChange)
{
    Canvas->Font()->SetColor(clRed);
    Canvas->Brush()->SetColor(clBtnFace);
    // Asking for the handle is what carries the pending font and brush settings over to the device
    // context.
    HDC dc = Canvas->Handle();
    EXPECT_EQ(GetTextColor(dc), clRed);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // A mode set on the handle lasts through later Handle() calls ...
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, clBtnText);
    EXPECT_EQ(GetBkMode(Canvas->Handle()), TRANSPARENT);
    EXPECT_EQ(GetTextColor(Canvas->Handle()), clBtnText);
    // ... until the canvas's own objects change again.
    Canvas->Font()->SetColor(clGrayText);
    Canvas->Brush()->SetStyle(bsClear);
    EXPECT_EQ(GetTextColor(Canvas->Handle()), clGrayText);
    EXPECT_EQ(GetBkMode(Canvas->Handle()), TRANSPARENT);
    Canvas->Brush()->SetColor(clWhite);
    EXPECT_EQ(Canvas->Brush()->Style(), bsSolid) << "a colour makes a clear brush solid";
    EXPECT_EQ(GetBkMode(Canvas->Handle()), OPAQUE);

    TCanvas detached;
    // A canvas with no surface behind it cannot give out a handle, yet the font alone is enough to
    // measure text.
    EXPECT_THROW(detached.Handle(), EInvalidOperation);
    EXPECT_EQ(detached.TextHeight(u"Ag"), 13) << "measuring needs no device context";
}

TEST_F(Canvases, LinesAndFramesCoverWholePixelsAndLeaveOutTheLastPoint)
{
    Canvas->Pen()->SetColor(clBlack);
    Canvas->MoveTo(2, 3);
    Canvas->LineTo(10, 3);
    // The end point is not drawn: x runs from 2 to 9 on row 3, which makes the exclusive bounds 10
    // and 4.
    EXPECT_EQ(InkBounds(Bitmap, clFuchsia), (TRect{2, 3, 10, 4}));
    EXPECT_EQ(Canvas->PenPos(), (TPoint{10, 3}));

    Bitmap.Fill(clFuchsia);
    // Goes up column 5 from row 10 to row 5, then left to x = 2. Only the very last point, (1, 5),
    // is left out; the corner is inked.
    Canvas->Polyline({{5, 10}, {5, 5}, {1, 5}});
    EXPECT_EQ(InkBounds(Bitmap, clFuchsia), (TRect{2, 5, 6, 11}));
    EXPECT_EQ(Bitmap.Pixel(1, 5), clFuchsia);
    EXPECT_EQ(Bitmap.Pixel(5, 10), clBlack);

    Bitmap.Fill(clFuchsia);
    Canvas->MoveTo(0, 0);
    Canvas->LineTo(4, 4);
    EXPECT_EQ(Art(Bitmap, {0, 0, 5, 5}, ClassicLegend()),
              (std::vector<std::string>{"k....", ".k...", "..k..", "...k.", "....."}));

    Bitmap.Fill(clFuchsia);
    Canvas->Brush()->SetColor(clWhite);
    // Right and bottom are exclusive, so the pen's outline covers columns 1 to 5 and rows 1 to 4,
    // with the brush filling what is inside.
    Canvas->Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Art(Bitmap, {0, 0, 7, 6}, {{clFuchsia, '.'}, {clBlack, 'k'}, {clWhite, 'W'}}),
              (std::vector<std::string>{".......", ".kkkkk.", ".kWWWk.", ".kWWWk.", ".kkkkk.", "......."}));

    Bitmap.Fill(clFuchsia);
    Canvas->Brush()->SetColor(clBlue);
    Canvas->FrameRect({0, 0, 3, 3});
    Canvas->FillRect({10, 10, 12, 11});
    EXPECT_EQ(Art(Bitmap, {0, 0, 3, 3}, {{clFuchsia, '.'}, {clBlue, 'b'}}),
              (std::vector<std::string>{"bbb", "b.b", "bbb"}));
    EXPECT_EQ(Bitmap.Pixel(11, 10), clBlue);
    EXPECT_EQ(Bitmap.Pixel(12, 10), clFuchsia);
}

TEST_F(Canvases, TextRectClipsAndFillsAndFocusRectsUndoThemselves)
{
    Canvas->Brush()->SetColor(clYellow);
    Canvas->Font()->SetColor(clBlack);
    // The text starts at y = 3, a row above the rectangle, and is too wide for it. Ink equal to
    // the rectangle therefore proves both the clipping and the fill.
    Canvas->TextRect({4, 4, 20, 12}, 5, 3, u"Wide text here");
    TRect ink = InkBounds(Bitmap, clFuchsia);
    EXPECT_EQ(ink, (TRect{4, 4, 20, 12}));
    EXPECT_EQ(Bitmap.Pixel(19, 4), clYellow);
    EXPECT_EQ(Canvas->TextWidth(u"ab"), Canvas->TextExtent(u"ab").cx);
    EXPECT_GT(Canvas->TextWidth(u"ab"), Canvas->TextWidth(u"a"));

    Bitmap.Fill(clWhite);
    Canvas->DrawFocusRect({2, 2, 12, 8});
    EXPECT_EQ(Bitmap.Pixel(2, 2), clBlack);
    EXPECT_EQ(Bitmap.Pixel(3, 2), clWhite);
    EXPECT_EQ(Bitmap.Pixel(5, 5), clWhite);
    // Drawing the same focus rectangle twice restores the pixels, which is how callers erase it.
    Canvas->DrawFocusRect({2, 2, 12, 8});
    EXPECT_EQ(InkBounds(Bitmap, clWhite), TRect{});
}

TEST_F(Canvases, DrawAndCopyRectMovePixelsBetweenSurfaces)
{
    TBitmap small(3, 2);
    small.Fill(clGreen);
    Canvas->Draw(40, 45, &small);
    EXPECT_EQ(InkBounds(Bitmap, clFuchsia), (TRect{40, 45, 43, 47}));
    EXPECT_EQ(Bitmap.Pixel(40, 46), clGreen);

    // Scrolling a surface within itself keeps the rows intact.
    Bitmap.Fill(clFuchsia);
    // Each row gets its own green value, so a row overwritten before it was read would show.
    // Copying down by two from the top without care would leave 10 in row 11 instead of row 9's
    // 90.
    for (int y = 0; y < 10; ++y)
        Bitmap.SetPixel(0, y, RGB(0, static_cast<std::uint8_t>(y * 10), 0));
    Canvas->CopyRect({0, 2, 1, 12}, Canvas, {0, 0, 1, 10});
    EXPECT_EQ(Bitmap.Pixel(0, 2), RGB(0, 0, 0));
    EXPECT_EQ(Bitmap.Pixel(0, 11), RGB(0, 90, 0));
    // Source and target must have the same size; a 3 x 3 source is refused for a 2 x 2 target, not
    // stretched.
    EXPECT_THROW(Canvas->CopyRect({0, 0, 2, 2}, Canvas, {0, 0, 3, 3}), EInvalidOperation);
}
