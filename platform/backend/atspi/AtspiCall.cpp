/*
 * Turns a raw sd-bus callback into work on one accessible object and builds the answer. Method
 * calls take their path from the message and property reads are given it; both then pass through
 * the same lookup, which runs inside a guard so that no exception unwinds into the C library.
 * Replies are created, filled and sent in one place, and object references are written as a bus
 * name with a path.
 */
#include "AtspiCall.h"

#include <cstring>

namespace atspi {

namespace {

int Failed(sd_bus_error* Error, const char* Text)
{
    // Setting the error also returns a negative code, which the handler passes on.
    return sd_bus_error_set(Error, SD_BUS_ERROR_FAILED, Text);
}

int Guard(sd_bus_error* Error, const std::function<int()>& Work)
{
    try {
        return Work();
    } catch (const std::exception& e) {
        return Failed(Error, e.what());
    } catch (...) {
        return Failed(Error, "the call failed");
    }
}

int Resolved(sd_bus_message* M, const char* Path, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work)
{
    return Guard(Error, [&] {
        TAtspiBridge& bridge = BridgeOf(Userdata);
        // The message is null for a property read, so such work must not use C.Message or
        // ReplyRef.
        TCall call{M, bridge, Path, IsRoot(Path), IsRoot(Path) ? nullptr : bridge.Resolve(Path)};
        if (!call.Root && !call.Object)
            return sd_bus_error_set(Error, SD_BUS_ERROR_UNKNOWN_OBJECT, "The object is gone");
        return Work(call);
    });
}

std::string PathOf(const TAccessiblePtr& Object)
{
    // An object path may not be empty in D-Bus, so a missing object needs this placeholder path.
    return Object ? AccessiblePath(Object->Id()) : std::string(AtspiNullPath);
}

} // namespace

bool IsRoot(const char* Path) { return Path && std::strcmp(Path, AtspiRootPath) == 0; }

int WithObject(sd_bus_message* M, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work)
{
    return Resolved(M, sd_bus_message_get_path(M), Userdata, Error, Work);
}

int WithProperty(const char* Path, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work)
{
    return Resolved(nullptr, Path, Userdata, Error, Work);
}

int Reply(sd_bus_message* Call, const std::function<int(sd_bus_message*)>& Fill)
{
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(Call, &reply);
    if (r < 0)
        return r;
    r = Fill(reply);
    // With a null bus, sd-bus sends on the connection the message belongs to. After a failed Fill
    // nothing is sent.
    if (r >= 0)
        r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int AppendRef(sd_bus_message* M, const TAtspiBridge& Bridge, const TAccessiblePtr& Object)
{
    return sd_bus_message_append(M, "(so)", Bridge.UniqueName().c_str(), PathOf(Object).c_str());
}

int AppendRootRef(sd_bus_message* M, const TAtspiBridge& Bridge)
{
    return sd_bus_message_append(M, "(so)", Bridge.UniqueName().c_str(), AtspiRootPath);
}

int ReplyRef(TCall& C, const TAccessiblePtr& Object)
{
    return Reply(C.Message, [&](sd_bus_message* reply) { return AppendRef(reply, C.Bridge, Object); });
}

} // namespace atspi
