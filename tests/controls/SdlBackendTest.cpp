// The SDL backend: a real window under Xvfb, clicked by xdotool, whose events reach our routing;
// and without a display no start on a driver that shows nothing.

#include "ControlProbes.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "MessagePump.h"
#include "ScopeGuard.h"
#include "Sdl.h"
#include "XvfbServer.h"
#include "XResources.h"
#include "StrCat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>


namespace {

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbAndXdotoolInstalled())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    [[maybe_unused]] TIgnoreSystemLeaks FIgnore;
};

TEST_F(SdlBackend, AClickOnARealWindowArrives)
{
    TXvfb server(TXvfbReset::WhenTheLastClientLeaves);
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TDisplayEnvironment environment(server.Display().c_str());
    ASSERT_TRUE(SdlBackendAvailable());
    InstallSdlBackend();
    EXPECT_EQ(Screen->DesktopWidth(), 800);
    EXPECT_EQ(Screen->DesktopHeight(), 600);
    TLog log;
    TTestWindow window(Bounds(100, 100, 200, 150), false);
    window.SetCaption(u"sdl-click-probe");
    auto* probe = new TWinProbe(&window, "probe", Bounds(20, 30, 100, 50), log);
    probe->Fill = clRed;
    window.Show();
    // The server maps the window without our help; xdotool waits until it is viewable, and
    // from then on a click at its place is the window's.
    ASSERT_TRUE(server.XDoTool("search --sync --onlyvisible --name '^sdl-click-probe$'"));
    ASSERT_TRUE(server.XDoTool("mousemove 135 145 click 1"));
    ASSERT_TRUE(PumpRealEventsUntil([&] { return std::find(log.begin(), log.end(), "probe.click") != log.end(); }))
        << ::testing::PrintToString(log);
    EXPECT_EQ(Clicks(log).front(), "probe.down L 15,15");
}

#ifdef TICKROW_HAVE_XLIB
// The desktop's density as a desktop sets it: Xft.dpi in the root window's resources.
TEST_F(SdlBackend, TheScreensDensityComesFromTheXResources)
{
    TXvfb server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TDisplayEnvironment environment(server.Display().c_str());
    ASSERT_TRUE(SdlBackendAvailable());
    ASSERT_TRUE(SetRootResources(server.Display(), "Xcursor.size:\t24\nXft.dpi:\t144\n"));
    InstallSdlBackend();
    EXPECT_EQ(Screen->PixelsPerInch(), 144);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 26) << "the scroll bars follow";
}
#endif

// SIGTERM and SIGINT end the loop's wait as the desktop's quit does, also when they land on
// another thread of the program while the loop sleeps on the X connection.
TEST_F(SdlBackend, SigtermAndSigintWakeTheWaitAsAQuit)
{
    TXvfb server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TDisplayEnvironment environment(server.Display().c_str());
    InstallSdlBackend();
    TTestWindow window(Bounds(10, 10, 50, 40));
    ProcessMessages();
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TRawEvent event;
        while (CurrentBackend().PollEvent(event)) {
        }
        std::thread sender([signal] { raise(signal); });
        bool quit = false;
        while (!quit) {
            CurrentBackend().WaitEvent(-1);
            while (!quit && CurrentBackend().PollEvent(event))
                quit = event.Kind == TRawEventKind::Quit;
        }
        sender.join();
        EXPECT_TRUE(quit);
    }
}

// A fresh server that resets when its last client leaves, twenty times: started straight
// away (as the program does) and after the availability check (which must keep its
// connection for the start), the backend opens a window every time.
TEST_F(SdlBackend, StartsEveryTimeOnAFreshServerThatResets)
{
    constexpr int Runs = 20;
    int started = 0;
    for (int run = 0; run < Runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        TXvfb server(TXvfbReset::WhenTheLastClientLeaves);
        ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
        TDisplayEnvironment environment(server.Display().c_str());
        try {
            if (run % 2 == 1) {
                ASSERT_TRUE(SdlBackendAvailable());
            }
            InstallSdlBackend();
            TTestWindow window(Bounds(10, 10, 50, 40));
            ProcessMessages();
            EXPECT_EQ(Screen->DesktopWidth(), 800);
            ++started;
        } catch (const Exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    std::cout << "[ figures  ] the SDL backend started " << started << " of " << Runs
              << " times on a fresh Xvfb that resets\n";
    EXPECT_EQ(started, Runs);
}

// A display number that no server serves (no socket, no lock), from the top of the range
// that servers choosing their own number reach last.
std::string UnservedDisplay()
{
    for (int n = 999; n > 900; --n)
        if (access(StrCat("/tmp/.X11-unix/X", std::to_string(n)).c_str(), F_OK) != 0 &&
            access(StrCat("/tmp/.X", std::to_string(n), "-lock").c_str(), F_OK) != 0)
            return StrCat(":", std::to_string(n));
    return ":999";
}

// Without a display the error says what failed, and the driver that shows nothing is used
// only when asked for by name.
TEST(SdlBackendNoDisplay, TheErrorSaysWhatFailedAndTheInvisibleFallbackNeedsAskingFor)
{
    [[maybe_unused]] TIgnoreSystemLeaks ignore;
    const std::string unserved = UnservedDisplay();
    struct {
        const char* Name;
        const char* Display;
        String Says;
    } cases[] = {
        {"nothing set", nullptr, u"DISPLAY and WAYLAND_DISPLAY are not set"},
        {"no server there", unserved.c_str(),
         u"X server of DISPLAY=" + UTF8ToString(unserved) + u" refused the connection or is not running"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDisplayEnvironment environment(c.Display);
        try {
            InstallSdlBackend();
            ADD_FAILURE() << "started without a display";
        } catch (const ENoDisplay& e) {
            EXPECT_NE(e.Message().find(c.Says), String::npos) << e.what();
        }
        EXPECT_FALSE(SdlBackendAvailable());
        setenv("SDL_VIDEODRIVER", "x11,offscreen", 1);
        EXPECT_NO_THROW(InstallSdlBackend());
    }
}

} // namespace
