// The SDL backend: a real window under Xvfb, clicked by xdotool, whose events reach our routing;
// and without a display no start on a driver that shows nothing.

#include "ControlProbes.h"

#include "Exceptions.h"
#include "MessagePump.h"
#include "ScopeGuard.h"
#include "Sdl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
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

// An Xvfb server on a display it chooses itself (-displayfd), for the life of the object.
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

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// Pumps real events until Done or the deadline.
template <typename F>
bool PumpFor(int Ms, F Done)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    while (std::chrono::steady_clock::now() < until) {
        ProcessMessages();
        if (Done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Done();
}

TEST(SdlBackend, AClickOnARealWindowArrives)
{
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    [[maybe_unused]] TIgnoreSystemLeaks ignore;
    TXvfb server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb did not start";
    const char* old = std::getenv("DISPLAY");
    std::string saved = old ? old : "";
    setenv("DISPLAY", server.Display().c_str(), 1);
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
    } restore{saved, old != nullptr};

    ASSERT_TRUE(SdlBackendAvailable());
    InstallSdlBackend();
    EXPECT_EQ(Screen->DesktopWidth(), 800);
    EXPECT_EQ(Screen->DesktopHeight(), 600);
    TLog log;
    {
        TTestWindow window(Bounds(100, 100, 200, 150));
        auto* probe = new TWinProbe(&window, "probe", Bounds(20, 30, 100, 50), log);
        probe->Fill = clRed;
        PumpFor(500, [] { return false; });
        // A busy machine may map the window late; the click is tried again until it lands.
        bool clicked = false;
        for (int attempt = 0; attempt < 3 && !clicked; ++attempt) {
            ASSERT_EQ(std::system(("DISPLAY=" + server.Display() + " xdotool mousemove 135 145 click 1").c_str()), 0);
            clicked = PumpFor(3000, [&] { return std::find(log.begin(), log.end(), "probe.click") != log.end(); });
        }
        ASSERT_TRUE(clicked) << ::testing::PrintToString(log);
        EXPECT_EQ(Clicks(log).front(), "probe.down L 15,15");
    }
}

TEST(SdlBackend, WithoutADisplayItRefusesTheInvisibleFallbackUnlessAskedForIt)
{
    [[maybe_unused]] TIgnoreSystemLeaks ignore;
    struct TVariable {
        const char* Name;
        bool Had;
        std::string Value;
    };
    std::vector<TVariable> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value != nullptr, value ? value : ""});
        unsetenv(name);
    }
    TScopeGuard restore([&] {
        InstallBackend(nullptr);
        for (const TVariable& v : saved) {
            if (v.Had)
                setenv(v.Name, v.Value.c_str(), 1);
            else
                unsetenv(v.Name);
        }
    });

    EXPECT_THROW(InstallSdlBackend(), EInvalidOperation);
    setenv("SDL_VIDEODRIVER", "x11,offscreen", 1);
    EXPECT_NO_THROW(InstallSdlBackend());
}

} // namespace
