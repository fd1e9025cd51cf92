// Which interfaces an object carries, and their registration: one set of handlers serves every
// path below the object prefix (each interface's handlers live in their own file). A call
// resolves its path to an accessible object, made on demand for rows and cells, and answers
// from it; the application's root object stands at ".../root".

#include "AtspiCall.h"

#include <atspi/atspi-constants.h>

using namespace atspi;

namespace {

// ---- which objects carry which interface
int FindAny(sd_bus*, const char* Path, const char*, void* Userdata, void** Found, sd_bus_error*)
{
    // The Accessible interface exists on the root and on any path that resolves. Returning 0 tells
    // the bus library that this path has no such object, and 1 that Found holds the userdata for
    // the handlers.
    if (!IsRoot(Path) && !BridgeOf(Userdata).Resolve(Path))
        return 0;
    *Found = Userdata;
    return 1;
}

int FindRoot(sd_bus*, const char* Path, const char*, void* Userdata, void** Found, sd_bus_error*)
{
    if (!IsRoot(Path))
        return 0;
    *Found = Userdata;
    return 1;
}

// Objects below the root whose accessible object answers Has.
template <bool (*Has)(TAccessible&)>
int FindWhere(sd_bus*, const char* Path, const char*, void* Userdata, void** Found, sd_bus_error*)
{
    try {
        TAccessiblePtr object = IsRoot(Path) ? nullptr : BridgeOf(Userdata).Resolve(Path);
        if (!object || !Has(*object))
            return 0;
        *Found = Userdata;
        return 1;
    } catch (...) {
        return 0;
    }
}

bool HasComponent(TAccessible&) { return true; }

} // namespace

bool AddAtspiInterfaces(TAtspiBridge& Bridge, std::vector<sd_bus_slot*>& Slots)
{
    struct TEntry {
        const char* Interface;
        const sd_bus_vtable* Vtable;
        sd_bus_object_find_t Find;
    };
    const TEntry entries[] = {
        {ATSPI_DBUS_INTERFACE_ACCESSIBLE, AccessibleVtable, FindAny},
        {ATSPI_DBUS_INTERFACE_APPLICATION, ApplicationVtable, FindRoot},
        {ATSPI_DBUS_INTERFACE_COMPONENT, ComponentVtable, FindWhere<HasComponent>},
        {ATSPI_DBUS_INTERFACE_ACTION, ActionVtable, FindWhere<HasAction>},
        {ATSPI_DBUS_INTERFACE_SELECTION, SelectionVtable, FindWhere<HasSelection>},
        {ATSPI_DBUS_INTERFACE_TABLE, TableVtable, FindWhere<HasTable>},
        {ATSPI_DBUS_INTERFACE_TABLE_CELL, TableCellVtable, FindWhere<HasTableCell>},
        {ATSPI_DBUS_INTERFACE_TEXT, TextVtable, FindWhere<HasText>},
    };
    for (const TEntry& e : entries) {
        sd_bus_slot* slot = nullptr;
        if (sd_bus_add_fallback_vtable(Bridge.Bus(), &slot, AtspiObjectPrefix, e.Interface, e.Vtable, e.Find, &Bridge) < 0)
            return false;
        Slots.push_back(slot);
    }
    sd_bus_slot* cache = nullptr;
    if (sd_bus_add_object_vtable(Bridge.Bus(), &cache, "/org/a11y/atspi/cache", ATSPI_DBUS_INTERFACE_CACHE, CacheVtable, &Bridge) < 0)
        return false;
    Slots.push_back(cache);
    return true;
}
