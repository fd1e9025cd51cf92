#pragma once
// The bridge's machinery, shared by its files: the connection to the accessibility bus, the
// objects it serves (one handler for every path below the prefix, so parts made on demand
// need no registration), and the values readers expect for roles and states.

#include "Atspi.h"
#include "TickrowExport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct sd_bus;
struct sd_bus_slot;
class TBackend;

inline constexpr const char* AtspiObjectPrefix = "/org/a11y/atspi/accessible";
inline constexpr const char* AtspiRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* AtspiNullPath = "/org/a11y/atspi/null";

// The bridge on the bus: serves the accessible objects under its paths and turns the controls'
// notices into the bus's signals.
class TICKROW_API TAtspiBridge : public TAccessibilityBridge, public TAccessibleSink {
public:
    explicit TAtspiBridge(const String& ApplicationName);
    ~TAtspiBridge() override;
    TAtspiBridge(const TAtspiBridge&) = delete;
    TAtspiBridge& operator=(const TAtspiBridge&) = delete;

    // False (and nothing kept) when the bus is not there, accessibility is off, or a step fails.
    bool Connect();

    void AccessibleEvent(const TAccessibleEvent& Event) override;

    // ---- for the interface handlers
    sd_bus* Bus() const { return FBus; }
    const std::string& UniqueName() const { return FUniqueName; }
    const String& ApplicationName() const { return FApplicationName; }
    const std::string& DesktopName() const { return FDesktopName; }
    const std::string& DesktopPath() const { return FDesktopPath; }
    int ApplicationId() const { return FApplicationId; }
    void SetApplicationId(int Value) { FApplicationId = Value; }
    // The object a path names (nullptr for the root and for nothing).
    TAccessiblePtr Resolve(const char* Path) const;

private:
    bool Dispatch();
    void Watch();
    void Stop();
    // Everything but the loop's source, which may be the caller.
    void Disconnect();
    void Emit(const char* Path, const char* Interface, const char* Member, const char* Minor, int Detail1, int Detail2);

    String FApplicationName;
    sd_bus* FBus = nullptr;
    std::vector<sd_bus_slot*> FSlots;
    std::string FUniqueName;
    std::string FDesktopName;
    std::string FDesktopPath;
    int FApplicationId = 0;
    TBackend* FBackend = nullptr;
    TAccessibleSink* FPreviousSink = nullptr;
    bool FSinkInstalled = false;
    int FSource = 0;

    // The watcher sleeps in poll() on the bus socket, marks it ready and wakes the loop; the
    // loop reads the bus and hands the socket back. No timer, no polling of our own.
    std::thread FWatcher;
    std::mutex FMutex;
    std::condition_variable FHandedBack;
    std::atomic<bool> FReady{false};
    bool FStopping = false;
    bool FDispatching = false;
    int FStopFd = -1;
};

// Adds the vtables of every interface below the object prefix (AtspiInterfaces.cpp).
TICKROW_API bool AddAtspiInterfaces(TAtspiBridge& Bridge, std::vector<sd_bus_slot*>& Slots);

// Values from the readers' own header (AtspiValues.cpp).
TICKROW_API std::uint32_t AtspiRoleOf(TAccessibleRole Role);
TICKROW_API void AtspiStateWords(TAccessibleStates States, std::uint32_t Words[2]);
// The state's name in a "state-changed" event.
TICKROW_API const char* AtspiStateEventName(TAccessibleState State);
