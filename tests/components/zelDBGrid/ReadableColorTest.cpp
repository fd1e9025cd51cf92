// The text colour of selected cells: the grid's own colours where they read well, black or
// white where the look turns the text colour too light or too dark for the selection colour.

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
        {"own readable pair", DarkStyleName, clYellow, clNavy, clYellow},
        {"white on a pale colour", SystemStyleName, clWhite, RGB(240, 240, 200), clBlack},
        {"black on a dark colour", SystemStyleName, clBlack, RGB(20, 20, 60), clWhite},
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
