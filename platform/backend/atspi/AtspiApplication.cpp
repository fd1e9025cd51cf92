// org.a11y.atspi.Application on the root, and the empty org.a11y.atspi.Cache: the grids' parts
// are made on demand, so readers ask object by object.

#include "AtspiCall.h"

namespace atspi {

namespace {

// Registered as a constant property, which tells clients they may cache it, so the value must not
// change while the program runs.
int GetToolkitName(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "s", "Tickrow");
}
int GetVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "s", "1.0");
}
int GetAtspiVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "s", "2.1");
}
// The user data is the bridge given at registration, so the id lives in the bridge and not in an
// accessible object.
int GetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", BridgeOf(U).ApplicationId());
}
int SetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* Value, void* U, sd_bus_error*)
{
    int id = 0;
    const int r = sd_bus_message_read(Value, "i", &id);
    // The id is stored only after a successful read. On failure the old one stays and the negative
    // code goes back to sd-bus as the error.
    if (r >= 0)
        BridgeOf(U).SetApplicationId(id);
    return r;
}
// Shared by GetLocale and GetApplicationBusAddress; the argument GetLocale declares is left
// unread.
int EmptyText(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }

int GetItems(sd_bus_message* M, void*, sd_bus_error*)
{
    // The 0 is the array length. The long signature must still equal the one in CacheVtable, even
    // with no items to send.
    return sd_bus_reply_method_return(M, "a((so)(so)(so)iiassusau)", 0);
}

} // namespace

// FindRoot offers this table on the root path alone, so its handlers need no object. Id lacks the
// constant flag because SetId can change it.
const sd_bus_vtable ApplicationVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ToolkitName", "s", GetToolkitName, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Version", "s", GetVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AtspiVersion", "s", GetAtspiVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", GetId, SetId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", EmptyText, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetApplicationBusAddress", "", "s", EmptyText, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// Registered on one fixed path outside the object prefix, so no finder runs for it.
const sd_bus_vtable CacheVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", GetItems, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
