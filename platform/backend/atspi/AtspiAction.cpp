// org.a11y.atspi.Action: what an object can be told to do.

#include "AtspiCall.h"

#include "MessagePump.h"

namespace atspi {

namespace {

// C.Object is used without a root test throughout these handlers: FindWhere turns the root away
// and admits only objects with at least one action.
int GetNActions(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return C.Object->ActionCount(); });
}
// Serves both GetName and GetLocalizedName. The temporary UTF-8 string lives until the end of the
// statement, long enough for sd-bus to copy it into the reply.
int ActionName(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int index) {
        return sd_bus_reply_method_return(M, "s", Utf8(C.Object->ActionName(index)).c_str());
    });
}
int ActionEmpty(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }
int GetActions(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // A name's position in this list is the index DoAction takes, so the order must stay that
        // of the object's own actions.
        std::vector<std::string> names;
        for (int i = 0; i < C.Object->ActionCount(); ++i)
            names.push_back(Utf8(C.Object->ActionName(i)));
        return ReplyArray(M, "(sss)", names, [](sd_bus_message* reply, const std::string& name) {
            return sd_bus_message_append(reply, "(sss)", name.c_str(), "", "");
        });
    });
}
// The answer says only that the index was in range, not that the action has run. With two actions,
// 0 and 1 are posted and answer true; 2 answers false and posts nothing.
int DoAction(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int index) {
        // Done later from the loop: an action that opens a modal window runs its own loop,
        // which must not read the bus from inside this handler.
        const bool known = index >= 0 && index < C.Object->ActionCount();
        // The posted call keeps the id and not the object, which may be gone by the time the loop
        // gets to it. FindAccessible then gives null and the call does nothing.
        const TAccessibleId id = C.Object->Id();
        if (known)
            PostCall([id, index] {
                if (TAccessiblePtr object = FindAccessible(id))
                    object->DoAction(index);
            });
        return sd_bus_reply_method_return(M, "b", known ? 1 : 0);
    });
}

} // namespace

const sd_bus_vtable ActionVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NActions", "i", GetNActions, 0, 0),
    SD_BUS_METHOD("GetDescription", "i", "s", ActionEmpty, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetName", "i", "s", ActionName, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", ActionName, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", ActionEmpty, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetActions", "", "a(sss)", GetActions, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("DoAction", "i", "b", DoAction, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
