// The SDL backend: a real window under Xvfb, clicked by xdotool, whose events reach our routing;
// and without a display no start on a driver that shows nothing.

#include "ControlProbes.h"

#include "Exceptions.h"
#include "MessagePump.h"
#include "ScopeGuard.h"
#include "Sdl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The system libraries SDL loads for X11 keep a few allocations for the life of the process
// (and unload before the leak check can name them): they are not counted as ours.
struct TIgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    TIgnoreSystemLeaks() { __lsan_disable(); }
    ~TIgnoreSystemLeaks() { __lsan_enable(); }
#endif
};

bool OnPath(const char* Program)
{
    std::string cmd = std::string("command -v ") + Program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// An Xvfb server on a display it chooses itself (-displayfd), for the life of the object. It
// keeps the server's default of resetting when its last client leaves, as xvfb-run has it.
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
            // The server goes with the test even when the test dies without unwinding.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number comes once the server accepts connections, ended by a newline.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            FDisplay = ":" + number;
    }
    ~TXvfb()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;
    const std::string& Display() const { return FDisplay; }

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// The environment that picks the display, set for the life of the object and then restored;
// the backend is uninstalled first.
class TDisplayEnvironment {
public:
    explicit TDisplayEnvironment(const char* Display)
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* value = std::getenv(name);
            FSaved.push_back({name, value != nullptr, value ? value : ""});
            unsetenv(name);
        }
        if (Display)
            setenv("DISPLAY", Display, 1);
    }
    ~TDisplayEnvironment()
    {
        InstallBackend(nullptr);
        for (const TVariable& v : FSaved) {
            if (v.Had)
                setenv(v.Name, v.Value.c_str(), 1);
            else
                unsetenv(v.Name);
        }
    }
    TDisplayEnvironment(const TDisplayEnvironment&) = delete;
    TDisplayEnvironment& operator=(const TDisplayEnvironment&) = delete;

private:
    struct TVariable {
        const char* Name;
        bool Had;
        std::string Value;
    };
    std::vector<TVariable> FSaved;
};

// Pumps real events until Done. The bound only keeps a broken run from hanging: what is
// waited for is certain to come, so a slow machine makes the test slower, not red.
template <typename F>
bool PumpUntil(F Done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Done() && std::chrono::steady_clock::now() < until) {
        ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Done();
}

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    [[maybe_unused]] TIgnoreSystemLeaks FIgnore;
};

TEST_F(SdlBackend, AClickOnARealWindowArrives)
{
    TXvfb server;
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
    const std::string x = "DISPLAY=" + server.Display() + " xdotool ";
    ASSERT_EQ(std::system((x + "search --sync --onlyvisible --name '^sdl-click-probe$' >/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((x + "mousemove 135 145 click 1").c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return std::find(log.begin(), log.end(), "probe.click") != log.end(); }))
        << ::testing::PrintToString(log);
    EXPECT_EQ(Clicks(log).front(), "probe.down L 15,15");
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
        TXvfb server;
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
        if (access(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), F_OK) != 0 &&
            access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0)
            return ":" + std::to_string(n);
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
