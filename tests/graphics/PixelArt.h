#pragma once
// Pixel pictures for graphics tests: a region of a bitmap as rows of letters, one letter per
// colour of a legend, so a test states the expected look as a small drawing.

#include "Graphics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The classic palette's letters; anything else is '?'. '.' is the untouched background.
inline std::map<TColor, char> ClassicLegend()
{
    return {
        {ColorToRGB(clFuchsia), '.'},      {ColorToRGB(clBtnHighlight), 'W'}, {ColorToRGB(clBtnShadow), 's'},
        {ColorToRGB(cl3DDkShadow), 'd'},   {ColorToRGB(clBtnFace), 'f'},      {ColorToRGB(clWindowText), 'k'},
        {ColorToRGB(clWindowFrame), 'k'},
    };
}

inline std::vector<std::string> Art(const TBitmap& B, const TRect& R, const std::map<TColor, char>& Legend)
{
    std::vector<std::string> rows;
    for (int y = R.Top; y < R.Bottom; ++y) {
        std::string row;
        for (int x = R.Left; x < R.Right; ++x) {
            auto it = Legend.find(B.Pixel(x, y));
            row += it == Legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// The smallest rectangle holding every pixel that differs from Background.
inline TRect InkBounds(const TBitmap& B, TColor Background)
{
    TRect r{B.Width(), B.Height(), 0, 0};
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            if (B.Pixel(x, y) != Background) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r.IsEmpty() ? TRect{} : r;
}

inline std::string Joined(const std::vector<std::string>& Rows)
{
    std::string s;
    for (const auto& r : Rows)
        s += "\n" + r;
    return s;
}

// Puts the system style in the classic or themed look, or the dark style, for one test.
class TLookGuard {
public:
    enum TWhich { Classic, Themed, Dark };
    explicit TLookGuard(TWhich Which)
    {
        TStyleManager::SetStyle(Which == Dark ? DarkStyleName : SystemStyleName);
        TStyleManager::SetVisualStylesEnabled(Which != Classic);
    }
    ~TLookGuard()
    {
        TStyleManager::SetStyle(SystemStyleName);
        TStyleManager::SetVisualStylesEnabled(true);
    }
    TLookGuard(const TLookGuard&) = delete;
    TLookGuard& operator=(const TLookGuard&) = delete;
};

// A bitmap filled with a marker colour and a device context over all of it.
struct TSurfaceFixture : ::testing::Test {
    explicit TSurfaceFixture(int W = 48, int H = 48) : Bitmap(W, H)
    {
        Bitmap.Fill(clFuchsia);
        DC = CreateDeviceContext(Bitmap);
    }
    TBitmap Bitmap;
    std::unique_ptr<TDeviceContext> DC;
};
