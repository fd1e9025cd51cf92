/*
 * Starts a real X server as a child process, points the environment at a display and pumps real
 * events until a condition holds. The server reports its display number through a pipe; an empty
 * display name means that the start failed. The destructors stop the server and put the
 * environment back.
 */
#include "XvfbServer.h"

#include "Backend.h"
#include "MessagePump.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

bool ProgramOnPath(const char* Program)
{
    return std::system((std::string("command -v ") + Program + " >/dev/null 2>&1").c_str()) == 0;
}

bool XvfbAndXdotoolInstalled()
{
    return ProgramOnPath("Xvfb") && ProgramOnPath("xdotool");
}

TXvfb::TXvfb(TXvfbReset Reset)
{
    int fds[2];
    // Leaves FPid at -1 and the display empty, so the destructor has nothing to stop.
    if (pipe(fds) != 0)
        return;
    FPid = fork();
    if (FPid == 0) {
        close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string fd = std::to_string(fds[1]);
        std::vector<const char*> args{"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp"};
        if (Reset == TXvfbReset::Never)
            args.push_back("-noreset");
        args.push_back(nullptr);
        execvp("Xvfb", const_cast<char* const*>(args.data()));
        // Reached only when Xvfb could not be run. _exit skips the exit handlers copied from the
        // test process.
        _exit(127);
    }
    // The parent must close its copy of the write end, or the read below would never see the end
    // of the pipe if the server died.
    close(fds[1]);
    // The number comes once the server accepts connections; the server writes the number and
    // the newline separately, and dies when the pipe is closed between the two: read up to the
    // newline.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (c == '\n' && !number.empty())
        FDisplay = ":" + number;
}

TXvfb::~TXvfb()
{
    if (FPid > 0) {
        kill(FPid, SIGTERM);
        // Collects the ended child, so that no zombie process is left.
        waitpid(FPid, nullptr, 0);
    }
}

bool TXvfb::XDoTool(const std::string& Arguments) const
{
    return std::system(("DISPLAY=" + FDisplay + " timeout 30 xdotool " + Arguments + " >/dev/null").c_str()) == 0;
}

TDisplayEnvironment::TDisplayEnvironment(const char* Display)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // Had tells an unset variable from an empty one, so each is restored as it was.
        FSaved.push_back({name, value != nullptr, value ? value : ""});
        unsetenv(name);
    }
    if (Display)
        setenv("DISPLAY", Display, 1);
}

TDisplayEnvironment::~TDisplayEnvironment()
{
    InstallBackend(nullptr);
    for (const TVariable& v : FSaved) {
        if (v.Had)
            setenv(v.Name, v.Value.c_str(), 1);
        else
            unsetenv(v.Name);
    }
}

bool PumpRealEventsUntil(const std::function<bool()>& Done, std::chrono::seconds Deadline)
{
    const auto until = std::chrono::steady_clock::now() + Deadline;
    while (!Done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        // Each wait is bounded, so Done and the deadline are checked again even when no event
        // comes.
        if (BackendInstalled())
            CurrentBackend().WaitEvent(100);
        ProcessMessages();
    }
    return true;
}
