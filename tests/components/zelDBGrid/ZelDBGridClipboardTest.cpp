// Ctrl+C on the extended grid copies what its cells show: a display mask applied.

#include "ZelDBGridFixture.h"

#include "TClipboard.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ZelDBGridOnDesktop, ACopyTakesTheTextsTheCellsShow)
{
    ColumnOf(u"Name")->SetDisplayMask(u"<*>");
    Data->Next(); // Lee
    Desktop.PressKey('C', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), u"Flag\tOk\tName\n1\tTrue\t<Lee>\n");
}

} // namespace
