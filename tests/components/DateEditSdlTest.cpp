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

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using zelDateEdit::TZelDateEdit;

// The X and GL libraries SDL loads keep a few allocations for the life of the process.
struct TIgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    TIgnoreSystemLeaks() { __lsan_disable(); }
    ~TIgnoreSystemLeaks() { __lsan_enable(); }
#endif
};

bool OnPath(const char* Program)
{
    return std::system((std::string("command -v ") + Program + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server on a display it picks itself, for the life of the object.
class TXvfb {
public:
    TXvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        FPid = fork();
        if (FPid == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes the number and the newline separately, and dies when the pipe is
        // closed between the two: read up to the newline.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty())
            FDisplay = ":" + number;
    }
    ~TXvfb()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    const std::string& Display() const { return FDisplay; }

    // Runs xdotool with Arguments on this display; true when it succeeded.
    bool XDoTool(const std::string& Arguments) const
    {
        return std::system(("DISPLAY=" + FDisplay + " timeout 30 xdotool " + Arguments + " >/dev/null").c_str()) == 0;
    }

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// Pumps real events until Done; the deadline only bounds a failure.
template <typename F>
bool WaitFor(F Done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        CurrentBackend().WaitEvent(100);
        ProcessMessages();
    }
    return true;
}

std::string Point(TPoint P) { return std::to_string(P.X) + " " + std::to_string(P.Y); }

TEST(DateEditInSdl, AClickedDayLandsInTheEditAndAClickElsewhereCloses)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    [[maybe_unused]] TIgnoreSystemLeaks ignore;
    TXvfb server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb did not start";
    const char* old = std::getenv("DISPLAY");
    struct TRestore {
        std::string Saved;
        bool Had;
        ~TRestore()
        {
            InstallBackend(nullptr);
            if (Had)
                setenv("DISPLAY", Saved.c_str(), 1);
            else
                unsetenv("DISPLAY");
        }
    } restore{old ? old : "", old != nullptr};
    setenv("DISPLAY", server.Display().c_str(), 1);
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
        ASSERT_TRUE(WaitFor([&] { return edit->DroppedDown(); }));
        ASSERT_TRUE(server.XDoTool("search --sync --onlyvisible --name '^Tickrow calendar$'"));
        auto& calendar = *edit->DropDownWindow()->Calendar();
        EXPECT_EQ(calendar.Date(), EncodeDate(2026, 12, 21));
        // A window of its own on the screen, under the edit.
        EXPECT_EQ(edit->DropDownWindow()->BoundsRect().TopLeft(), (TPoint{120, 142}));

        const TPoint day = calendar.ClientToScreen(calendar.DayCenter(EncodeDate(2026, 12, 9)));
        ASSERT_GE(day.Y, window.Top() + window.Height());
        ASSERT_TRUE(server.XDoTool("mousemove " + Point(day) + " click 1"));
        ASSERT_TRUE(WaitFor([&] { return !edit->DroppedDown() && edit->Text() == u"20261209"; })) << StringToUTF8(edit->Text());

        // Open again, then click on another window: it closes, nothing picked.
        ASSERT_TRUE(server.XDoTool("mousemove " + Point({buttonCenter.X, buttonCenter.Y + 1}) + " click 1"));
        ASSERT_TRUE(WaitFor([&] { return edit->DroppedDown(); }));
        ASSERT_TRUE(server.XDoTool("mousemove 600 400 click 1"));
        ASSERT_TRUE(WaitFor([&] { return !edit->DroppedDown(); }));
        EXPECT_EQ(edit->Text(), u"20261209");
    }
}

} // namespace
