// The text colour of selected cells: a system colour that the look makes too light or too dark
// for the selection colour gives way to black or white; colours the program chose stay.

#include "ReadableColor.h"
#include "TStyleManager.h"
#include "TZelDBGrid.h"

#include <gtest/gtest.h>

namespace {

using zelDBGrid::ReadableSelectedForeColor;
using zelDBGrid::TZelDBGrid;

TEST(ReadableSelectedText, KeepsReadableColoursAndReplacesFaintOnes)
{
    struct Case {
        const char* Name;
        const char16_t* Style;
        TColor Fore, Back, Expected;
    } cases[] = {
        {"default colours, system style", SystemStyleName, clWindowText, TZelDBGrid::DefaultSelectedBackColor, clWindowText},
        {"default colours, dark style", DarkStyleName, clWindowText, TZelDBGrid::DefaultSelectedBackColor, clBlack},
        {"window text on a dark selection", SystemStyleName, clWindowText, RGB(20, 20, 60), clWhite},
        {"chosen faint pair stays", SystemStyleName, clRed, clYellow, clRed},
        {"chosen pair in the dark style", DarkStyleName, clWhite, RGB(240, 240, 200), clWhite},
        {"no colour", SystemStyleName, clNone, TZelDBGrid::DefaultSelectedBackColor, clNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStyleManager::SetStyle(c.Style);
        EXPECT_EQ(ReadableSelectedForeColor(c.Fore, c.Back), c.Expected);
    }
    TStyleManager::SetStyle(SystemStyleName);
}

} // namespace
