// The IBus connection of our own. The daemon's address: IBUS_ADDRESS, else the file the daemon
// writes for the display under $XDG_CONFIG_HOME/ibus/bus/ (named <machine>-<host>-<display>).
// The daemon sends an input context's signals to every connection that asks for them, so the
// match keeps only those of the context that has the focus while one of our windows has the keyboard focus:
// SDL's. A forwarded key is a press; its release comes from the X server as usual.

#include "SdlIbus.h"

#include <SDL.h>
#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Finds the IBus daemon's address, opens a bus connection of its own and turns the key presses
// that engines forward into SDL key events. The constructor either completes the whole set-up or
// leaves the bus null, and then Process does nothing. Process drains the bus, which makes the
// match callback collect key symbols with their context paths. It then asks the daemon once which
// context is focused and pushes only the keys that came from it.
constexpr const char* IbusService = "org.freedesktop.IBus";
constexpr const char* IbusPath = "/org/freedesktop/IBus";
constexpr const char* ContextInterface = "org.freedesktop.IBus.InputContext";
constexpr std::uint32_t ReleaseMask = 1u << 30;

// Derives the file name's ending from DISPLAY and takes the address from the first matching file
// that has one. ":0.0" gives host "unix" and number "0", so the suffix is "-unix-0";
// "localhost:10.0" gives "-localhost-10". An empty result means no address was found.
std::string AddressFromFile()
{
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return {};
    const std::string d = display;
    const auto colon = d.find(':');
    if (colon == std::string::npos)
        return {};
    const std::string host = colon == 0 ? "unix" : d.substr(0, colon);
    // Without a screen part, find returns npos and the length is huge; substr then cuts it at the
    // end of the string.
    const std::string number = d.substr(colon + 1, d.find('.', colon) - colon - 1);
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    folder /= "ibus/bus";
    std::error_code ec;
    const std::string suffix = "-" + host + "-" + number;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("IBUS_ADDRESS=", 0) == 0)
                return line.substr(13);
    }
    return {};
}

// The SDL key code of an X key symbol an engine forwards, 0 for others; Text gets what a
// printable key types.
SDL_Keycode KeycodeOf(std::uint32_t Keysym, char& Text)
{
    Text = 0;
    if (Keysym >= 0x20 && Keysym <= 0x7E) {
        Text = static_cast<char>(Keysym);
        // SDL names letter keys by their lower-case form, so 'A' (0x41) yields key 'a' (0x61)
        // while Text keeps the capital.
        return Keysym >= 'A' && Keysym <= 'Z' ? static_cast<SDL_Keycode>(Keysym - 'A' + 'a') : static_cast<SDL_Keycode>(Keysym);
    }
    if (Keysym >= 0xFFBE && Keysym <= 0xFFC9)
        return SDLK_F1 + static_cast<SDL_Keycode>(Keysym - 0xFFBE);
    switch (Keysym) {
    case 0xFF08: return SDLK_BACKSPACE;
    case 0xFF09: return SDLK_TAB;
    case 0xFF0D: return SDLK_RETURN;
    case 0xFF8D: return SDLK_KP_ENTER;
    case 0xFF1B: return SDLK_ESCAPE;
    case 0xFFFF: return SDLK_DELETE;
    case 0xFF50: return SDLK_HOME;
    case 0xFF51: return SDLK_LEFT;
    case 0xFF52: return SDLK_UP;
    case 0xFF53: return SDLK_RIGHT;
    case 0xFF54: return SDLK_DOWN;
    case 0xFF55: return SDLK_PAGEUP;
    case 0xFF56: return SDLK_PAGEDOWN;
    case 0xFF57: return SDLK_END;
    case 0xFF63: return SDLK_INSERT;
    }
    return 0;
}

} // namespace

struct TSdlIbus::TImpl {
    sd_bus* Bus = nullptr;
    sd_bus_slot* Match = nullptr;
    struct TForwarded {
        std::string Path;
        std::uint32_t Keysym = 0;
    };
    // Filled by OnMessage while the bus is processed, emptied by Process.
    std::vector<TForwarded> Forwarded;

    static int OnMessage(sd_bus_message* M, void* Self, sd_bus_error*)
    {
        if (!sd_bus_message_is_signal(M, ContextInterface, "ForwardKeyEvent"))
            return 0;
        std::uint32_t keysym = 0, keycode = 0, state = 0;
        // Messages that do not parse and key releases are dropped here.
        if (sd_bus_message_read(M, "uuu", &keysym, &keycode, &state) < 0 || (state & ReleaseMask))
            return 0;
        const char* path = sd_bus_message_get_path(M);
        static_cast<TImpl*>(Self)->Forwarded.push_back({path ? path : "", keysym});
        return 0;
    }

    // The focused input context, when one of our windows has the keyboard focus.
    std::string FocusedContext()
    {
        // An empty path makes Process discard the whole batch.
        if (!SDL_GetKeyboardFocus())
            return {};
        sd_bus_message* call = nullptr;
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        std::string path;
        // Bounded: a daemon that stops answering costs half a second, not the default 25.
        if (sd_bus_message_new_method_call(Bus, &call, IbusService, IbusPath, IbusService, "CurrentInputContext") >= 0
            && sd_bus_call(Bus, call, 500 * 1000, &error, &reply) >= 0) {
            // p points into the reply, so the path is copied before the reply is released.
            const char* p = nullptr;
            if (sd_bus_message_read(reply, "o", &p) >= 0 && p)
                path = p;
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        sd_bus_message_unref(call);
        return path;
    }

    // Queues the key press first and then, for printable keys, the text it types, the order in
    // which SDL reports real typing. Return, for example, gets a key press only, and a symbol
    // KeycodeOf does not know pushes nothing.
    static void Push(std::uint32_t Keysym)
    {
        char text = 0;
        const SDL_Keycode key = KeycodeOf(Keysym, text);
        if (!key)
            return;
        SDL_Window* window = SDL_GetKeyboardFocus();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window ? SDL_GetWindowID(window) : 0;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
        if (text) {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            t.text.windowID = e.key.windowID;
            t.text.text[0] = text;
            SDL_PushEvent(&t);
        }
    }
};

TSdlIbus::TSdlIbus() : FImpl(std::make_unique<TImpl>())
{
    const char* env = std::getenv("IBUS_ADDRESS");
    // An IBUS_ADDRESS that is set but empty counts as unset.
    const std::string address = env && *env ? env : AddressFromFile();
    if (address.empty())
        return;
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0)
        return;
    // The address and the bus-client mode must be set before the start; the client mode makes
    // sd-bus register with the daemon, which matches rely on.
    if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0
        || sd_bus_add_match(bus, &FImpl->Match,
                            "type='signal',interface='org.freedesktop.IBus.InputContext',member='ForwardKeyEvent'",
                            &TImpl::OnMessage, FImpl.get())
               < 0) {
        sd_bus_unref(bus);
        return;
    }
    // Stored only after every step has succeeded, so a non-null Bus means the match is in place
    // too.
    FImpl->Bus = bus;
}

TSdlIbus::~TSdlIbus()
{
    // The slot holds a reference to the bus, so it is released before the bus is closed.
    sd_bus_slot_unref(FImpl->Match);
    if (FImpl->Bus)
        sd_bus_flush_close_unref(FImpl->Bus);
}

bool TSdlIbus::Connected() const
{
    return FImpl->Bus != nullptr;
}

void TSdlIbus::Process()
{
    if (!FImpl->Bus)
        return;
    // Each call handles at most one message; zero means nothing is left and a negative value is an
    // error, and both end the loop.
    while (sd_bus_process(FImpl->Bus, nullptr) > 0) {
    }
    if (FImpl->Forwarded.empty())
        return;
    // The batch is taken out first, and the clear leaves the member definitely empty, which a move
    // alone does not promise.
    const auto forwarded = std::move(FImpl->Forwarded);
    FImpl->Forwarded.clear();
    const std::string ours = FImpl->FocusedContext();
    for (const auto& f : forwarded)
        if (!ours.empty() && f.Path == ours)
            TImpl::Push(f.Keysym);
}
