#include "SdlQuitSignals.h"

#include "QuitRequest.h"
#include "ScopeGuard.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT};
// The handler's end of the pipe; -1 while no backend listens.
volatile int WriteEnd = -1;

void SignalArrived(int Signal)
{
    const int saved = errno;
    const unsigned char code = static_cast<unsigned char>(Signal);
    if (WriteEnd >= 0) {
        [[maybe_unused]] const ssize_t written = write(WriteEnd, &code, 1);
    }
    errno = saved;
}

} // namespace

struct TSdlQuitSignals::TImpl {
    int Pipe[2] = {-1, -1};
    struct sigaction Previous[std::size(Signals)] = {};
    std::thread Listener;
};

TSdlQuitSignals::TSdlQuitSignals() : FImpl(std::make_unique<TImpl>())
{
    if (pipe2(FImpl->Pipe, O_CLOEXEC) != 0)
        return; // no pipe: the signals keep what they did before (SDL installs none of its own)
    fcntl(FImpl->Pipe[1], F_SETFL, O_NONBLOCK);
    // The listener takes no signal itself, so none lands where nobody looks.
    const int readEnd = FImpl->Pipe[0];
    {
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        // Also when the thread cannot start: this thread must not keep every signal blocked.
        TScopeGuard unblock([&before] { pthread_sigmask(SIG_SETMASK, &before, nullptr); });
        FImpl->Listener = std::thread([readEnd] {
            for (;;) {
                unsigned char code = 0;
                const ssize_t n = read(readEnd, &code, 1);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0 || code == 0)
                    return; // the backend goes
                // A statement that holds the loop gives way first, so the quit is heard.
                RequestQuit();
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
    }
    WriteEnd = FImpl->Pipe[1];
    struct sigaction action = {};
    action.sa_handler = SignalArrived;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &action, &FImpl->Previous[i]);
}

TSdlQuitSignals::~TSdlQuitSignals()
{
    if (!FImpl->Listener.joinable())
        return;
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        sigaction(Signals[i], &FImpl->Previous[i], nullptr);
    WriteEnd = -1;
    const unsigned char stop = 0;
    [[maybe_unused]] const ssize_t written = write(FImpl->Pipe[1], &stop, 1);
    FImpl->Listener.join();
    close(FImpl->Pipe[0]);
    close(FImpl->Pipe[1]);
}
