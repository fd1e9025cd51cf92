// The date edit in a real SDL window under Xvfb, clicked with xdotool: the calendar opens in a
// top-level pop-up whose events reach it, a clicked day lands in the edit, and a click
// elsewhere closes it. Skipped where Xvfb or xdotool is missing.
//
// Robust under load: the server runs with -noreset (it never resets between clients), the
// test waits for the window to be mapped before it clicks, and it waits for the result of
// every action by pumping real events until it shows, with a deadline only to fail by.

#include "DropDownFixture.h"

#include "DateUtils.h"
#include "MessagePump.h"
#include "Sdl.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using zelDateEdit::TZelDateEdit;

std::string Point(TPoint P) { return std::to_string(P.X) + " " + std::to_string(P.Y); }

TEST(DateEditInSdl, AClickedDayLandsInTheEditAndAClickElsewhereCloses)
{
    if (!XvfbAndXdotoolInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    [[maybe_unused]] TIgnoreSystemLeaks ignore;
    TXvfb server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb did not start";
    TDisplayEnvironment environment(server.Display().c_str());
    ASSERT_TRUE(SdlBackendAvailable());
    InstallSdlBackend();
    {
        // A low window: the calendar hangs out below it, where only its own window is.
        TTestWindow window(Bounds(100, 100, 400, 60), false);
        window.SetText(u"Tickrow date edit");
        auto* edit = new TZelDateEdit(&window);
        edit->SetParent(&window);
        edit->SetBounds(20, 20, 140, 22);
        edit->SetText(u"20261221");
        edit->DropDownWindow()->SetText(u"Tickrow calendar");   // a name to find its window by
        TTestWindow another(Bounds(550, 350, 150, 100), false);
        another.SetText(u"Tickrow another window");
        window.SetVisible(true);
        another.SetVisible(true);
        PumpUntilIdle();
        ASSERT_TRUE(server.XDoTool("search --sync --onlyvisible --name '^Tickrow date edit$'"));
        ASSERT_TRUE(server.XDoTool("search --sync --onlyvisible --name '^Tickrow another window$'"));

        const TRect button = edit->ButtonRect();
        const TPoint buttonCenter = edit->ClientToScreen({(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
        ASSERT_TRUE(server.XDoTool("mousemove " + Point(buttonCenter) + " click 1"));
        ASSERT_TRUE(PumpRealEventsUntil([&] { return edit->DroppedDown(); }));
        ASSERT_TRUE(server.XDoTool("search --sync --onlyvisible --name '^Tickrow calendar$'"));
        auto& calendar = *edit->DropDownWindow()->Calendar();
        EXPECT_EQ(calendar.Date(), EncodeDate(2026, 12, 21));
        // A window of its own on the screen, under the edit.
        EXPECT_EQ(edit->DropDownWindow()->BoundsRect().TopLeft(), (TPoint{120, 142}));

        const TPoint day = calendar.ClientToScreen(calendar.DayCenter(EncodeDate(2026, 12, 9)));
        ASSERT_GE(day.Y, window.Top() + window.Height());
        ASSERT_TRUE(server.XDoTool("mousemove " + Point(day) + " click 1"));
        ASSERT_TRUE(PumpRealEventsUntil([&] { return !edit->DroppedDown() && edit->Text() == u"20261209"; })) << StringToUTF8(edit->Text());

        // Open again, then click on another window: it closes, nothing picked.
        ASSERT_TRUE(server.XDoTool("mousemove " + Point({buttonCenter.X, buttonCenter.Y + 1}) + " click 1"));
        ASSERT_TRUE(PumpRealEventsUntil([&] { return edit->DroppedDown(); }));
        ASSERT_TRUE(server.XDoTool("mousemove 600 400 click 1"));
        ASSERT_TRUE(PumpRealEventsUntil([&] { return !edit->DroppedDown(); }));
        EXPECT_EQ(edit->Text(), u"20261209");
    }
}

} // namespace
