// Call flow: Connect -> is accessibility on (session bus, without starting anything) -> the
// accessibility bus's address -> connect -> serve every path below the prefix -> embed the
// root in the registry's desktop -> install the sink, the watcher and the loop's source.
// Then: bus traffic -> watcher wakes the loop -> Dispatch reads and answers on the loop's
// thread; a control's notice -> Emit a signal at once.

#include "AtspiBus.h"

#include "Backend.h"
#include "MessagePump.h"
#include "ScopeGuard.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t CallTimeoutUs = 5'000'000;

// Silent unless TICKROW_ACCESSIBILITY_DEBUG is set: then each reason for staying off is said.
bool Refused(const char* Why, int Error = 0)
{
    if (std::getenv("TICKROW_ACCESSIBILITY_DEBUG"))
        std::fprintf(stderr, "accessibility bridge: %s%s%s\n", Why, Error ? ": " : "", Error ? std::strerror(-Error) : "");
    return false;
}

struct TBusCloser {
    void operator()(sd_bus* Bus) const { sd_bus_flush_close_unref(Bus); }
};
struct TMessageUnref {
    void operator()(sd_bus_message* M) const { sd_bus_message_unref(M); }
};
using TBusPtr = std::unique_ptr<sd_bus, TBusCloser>;
using TMessagePtr = std::unique_ptr<sd_bus_message, TMessageUnref>;

// Asks the session bus's accessibility service, without starting it, whether readers are
// wanted, and where their bus is. Empty when not.
std::string AccessibilityBusAddress()
{
    if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address)
        return address;
    sd_bus* raw = nullptr;
    if (const int r = sd_bus_open_user(&raw); r < 0) {
        Refused("no session bus", r);
        return {};
    }
    TBusPtr session(raw);
    sd_bus_set_method_call_timeout(session.get(), CallTimeoutUs);

    auto call = [&](const char* Interface, const char* Member, auto&& Fill) -> TMessagePtr {
        sd_bus_message* m = nullptr;
        if (sd_bus_message_new_method_call(session.get(), &m, "org.a11y.Bus", "/org/a11y/bus", Interface, Member) < 0)
            return nullptr;
        TMessagePtr message(m);
        sd_bus_message_set_auto_start(m, 0);
        if (Fill(m) < 0)
            return nullptr;
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int r = sd_bus_call(session.get(), m, CallTimeoutUs, &error, &reply);
        if (r < 0)
            Refused(error.message ? error.message : Member, r);
        sd_bus_error_free(&error);
        return r < 0 ? nullptr : TMessagePtr(reply);
    };

    TMessagePtr enabled = call("org.freedesktop.DBus.Properties", "Get", [](sd_bus_message* M) {
        return sd_bus_message_append(M, "ss", "org.a11y.Status", "IsEnabled");
    });
    int isEnabled = 0;
    if (!enabled || sd_bus_message_read(enabled.get(), "v", "b", &isEnabled) < 0 || !isEnabled) {
        Refused("accessibility is not enabled on the session bus");
        return {};
    }
    TMessagePtr address = call("org.a11y.Bus", "GetAddress", [](sd_bus_message*) { return 0; });
    const char* text = nullptr;
    if (!address || sd_bus_message_read(address.get(), "s", &text) < 0 || !text)
        return {};
    return text;
}

} // namespace

std::unique_ptr<TAccessibilityBridge> StartAccessibilityBridge(const String& ApplicationName)
{
    try {
        auto bridge = std::make_unique<TAtspiBridge>(ApplicationName);
        if (!bridge->Connect())
            return nullptr;
        return bridge;
    } catch (...) {
        // A reader's bus that misbehaves must not keep the program from starting.
        return nullptr;
    }
}

TAtspiBridge::TAtspiBridge(const String& ApplicationName) : FApplicationName(ApplicationName) {}

TAtspiBridge::~TAtspiBridge()
{
    Stop();
}

void TAtspiBridge::Stop()
{
    if (FSource)
        RemoveMessageSource(FSource);
    FSource = 0;
    Disconnect();
}

void TAtspiBridge::Disconnect()
{
    if (FWatcher.joinable()) {
        {
            std::lock_guard lock(FMutex);
            FStopping = true;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(FStopFd, &one, sizeof one);
        FHandedBack.notify_all();
        FWatcher.join();
    }
    if (FStopFd >= 0)
        close(FStopFd);
    FStopFd = -1;
    if (FSinkInstalled)
        SetAccessibleSink(FPreviousSink);
    FSinkInstalled = false;
    for (sd_bus_slot* slot : FSlots)
        sd_bus_slot_unref(slot);
    FSlots.clear();
    if (FBus)
        sd_bus_flush_close_unref(FBus);
    FBus = nullptr;
}

bool TAtspiBridge::Connect()
{
    const std::string address = AccessibilityBusAddress();
    if (address.empty() || !BackendInstalled())
        return false;
    if (sd_bus_new(&FBus) < 0)
        return Refused("no memory for a bus connection");
    if (const int r = sd_bus_set_address(FBus, address.c_str()) < 0 ? -EINVAL : sd_bus_set_bus_client(FBus, 1) < 0 ? -EINVAL : sd_bus_start(FBus); r < 0) {
        Stop();
        return Refused("cannot connect to the accessibility bus", r);
    }
    sd_bus_set_method_call_timeout(FBus, CallTimeoutUs);
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(FBus, &unique) < 0 || !AddAtspiInterfaces(*this, FSlots)) {
        Stop();
        return Refused("cannot serve the objects");
    }
    FUniqueName = unique;

    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(FBus, "org.a11y.atspi.Registry", AtspiRootPath, "org.a11y.atspi.Socket", "Embed", &error,
                                     &reply, "(so)", unique, AtspiRootPath);
    if (r < 0)
        Refused(error.message ? error.message : "the registry refused to embed the program", r);
    sd_bus_error_free(&error);
    TMessagePtr embedded(reply);
    const char* desktopName = nullptr;
    const char* desktopPath = nullptr;
    if (r < 0 || sd_bus_message_read(reply, "(so)", &desktopName, &desktopPath) < 0) {
        Stop();
        return false;
    }
    FDesktopName = desktopName;
    FDesktopPath = desktopPath;

    FStopFd = eventfd(0, EFD_CLOEXEC);
    if (FStopFd < 0) {
        Stop();
        return false;
    }
    FBackend = &CurrentBackend();
    FPreviousSink = SetAccessibleSink(this);
    FSinkInstalled = true;
    FSource = AddMessageSource([this] { return Dispatch(); });
    // Messages may have come in with the reply to Embed: the first round reads them.
    FReady = true;
    FWatcher = std::thread([this] { Watch(); });
    return true;
}

void TAtspiBridge::Watch()
{
    pollfd fds[2] = {{sd_bus_get_fd(FBus), POLLIN, 0}, {FStopFd, POLLIN, 0}};
    for (;;) {
        {
            std::unique_lock lock(FMutex);
            FHandedBack.wait(lock, [this] { return !FReady || FStopping; });
            if (FStopping)
                return;
        }
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            FReady = true;
            FBackend->Wake();
        }
    }
}

bool TAtspiBridge::Dispatch()
{
    // Not again from a loop that a handler runs (a modal window): the bus is being read.
    if (!FReady || !FBus || FDispatching)
        return false;
    FDispatching = true;
    TScopeGuard done([this] { FDispatching = false; });
    bool worked = false;
    int r = 0;
    // A bounded round, so that a flood of requests cannot starve input and painting.
    for (int i = 0; i < 64; ++i) {
        r = sd_bus_process(FBus, nullptr);
        if (r <= 0)
            break;
        worked = true;
    }
    sd_bus_flush(FBus);
    if (r < 0) {
        // The bus went away: readers are gone with it, the program goes on without them. (The
        // loop's source stays until the bridge goes: it is running now.)
        Disconnect();
        return worked;
    }
    if (r == 0) {
        std::lock_guard lock(FMutex);
        FReady = false;
        FHandedBack.notify_all();
    }
    return worked;
}

TAccessiblePtr TAtspiBridge::Resolve(const char* Path) const
{
    const std::optional<TAccessibleId> id = Path ? AccessibleIdOfPath(Path) : std::nullopt;
    return id ? FindAccessible(*id) : nullptr;
}

void TAtspiBridge::Emit(const char* Path, const char* Interface, const char* Member, const char* Minor, int Detail1,
                        int Detail2)
{
    if (!FBus)
        return;
    sd_bus_emit_signal(FBus, Path, Interface, Member, "siiva{sv}", Minor, Detail1, Detail2, "i", 0, 0);
}

void TAtspiBridge::AccessibleEvent(const TAccessibleEvent& Event)
{
    const std::string path = AccessiblePath(Event.Source);
    const char* object = "org.a11y.atspi.Event.Object";
    switch (Event.Kind) {
    case TAccessibleEventKind::StateChanged:
        Emit(path.c_str(), object, "StateChanged", AtspiStateEventName(Event.State), Event.Value ? 1 : 0, 0);
        break;
    case TAccessibleEventKind::SelectionChanged: Emit(path.c_str(), object, "SelectionChanged", "", 0, 0); break;
    case TAccessibleEventKind::NameChanged: {
        // Readers take the new name from the notice itself and say it when the object has the focus.
        const TAccessiblePtr source = FindAccessible(Event.Source);
        const std::string name = source ? StringToUTF8(source->Name()) : std::string();
        if (FBus)
            sd_bus_emit_signal(FBus, path.c_str(), object, "PropertyChange", "siiva{sv}", "accessible-name", 0, 0, "s",
                               name.c_str(), 0);
        break;
    }
    case TAccessibleEventKind::ModelChanged: Emit(path.c_str(), object, "ModelChanged", "", 0, 0); break;
    case TAccessibleEventKind::FocusChanged: Emit(path.c_str(), "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0); break;
    case TAccessibleEventKind::WindowShown:
        Emit(path.c_str(), "org.a11y.atspi.Event.Window", "Create", "", 0, 0);
        Emit(path.c_str(), "org.a11y.atspi.Event.Window", "Activate", "", 0, 0);
        break;
    case TAccessibleEventKind::WindowHidden: Emit(path.c_str(), "org.a11y.atspi.Event.Window", "Destroy", "", 0, 0); break;
    case TAccessibleEventKind::ActiveDescendantChanged:
        if (FBus)
            sd_bus_emit_signal(FBus, path.c_str(), object, "ActiveDescendantChanged", "siiva{sv}", "", 0, 0, "(so)",
                               FUniqueName.c_str(), AccessiblePath(Event.Child).c_str(), 0);
        break;
    case TAccessibleEventKind::ChildrenChanged:
        if (FBus)
            sd_bus_emit_signal(FBus, path.c_str(), object, "ChildrenChanged", "siiva{sv}", Event.Value ? "add" : "remove",
                               Event.Offset, 0, "(so)", FUniqueName.c_str(), AccessiblePath(Event.Child).c_str(), 0);
        break;
    case TAccessibleEventKind::TextChanged: {
        // Readers get the inserted text with the notice; the removed text is gone by now.
        std::string inserted;
        if (TAccessiblePtr source = FindAccessible(Event.Source); source && Event.Inserted > 0) {
            const String text = source->Text();
            const auto offset = static_cast<std::size_t>(std::max(Event.Offset, 0));
            if (offset < text.size())
                inserted = StringToUTF8(text.substr(offset, static_cast<std::size_t>(Event.Inserted)));
        }
        if (Event.Removed > 0 && FBus)
            sd_bus_emit_signal(FBus, path.c_str(), object, "TextChanged", "siiva{sv}", "delete", Event.Offset, Event.Removed, "s", "", 0);
        if (Event.Inserted > 0 && FBus)
            sd_bus_emit_signal(FBus, path.c_str(), object, "TextChanged", "siiva{sv}", "insert", Event.Offset, Event.Inserted, "s",
                               inserted.c_str(), 0);
        break;
    }
    }
    sd_bus_flush(FBus);
}
