// org.a11y.atspi.Accessible: the tree, names, roles and states every object answers.

#include "AtspiCall.h"

#include <atspi/atspi-constants.h>

namespace atspi {

namespace {

// The root lists the program's top-level objects. Any other object is asked for its children one
// at a time, with indexes 0 to 65535 at most: a table reporting 1,000,000 children yields 65,536
// entries here, while ChildCountOf still reports the full number. An entry for which ChildAt gives
// null stays in the list and goes out as the null path.
std::vector<TAccessiblePtr> ChildrenOf(TCall& C)
{
    if (C.Root)
        return AccessibleTopLevels();
    std::vector<TAccessiblePtr> children;
    const long long count = C.Object->ChildCount();
    // A table of a million records lists its children through the table, not here.
    for (long long i = 0; i < count && i < 65536; ++i)
        children.push_back(C.Object->ChildAt(i));
    return children;
}

// Not capped like ChildrenOf, so a reader may see a larger count than GetChildren returns. The
// value stays 64-bit, and the caller narrows it: 3,000,000,000 goes out as 2,147,483,647.
long long ChildCountOf(TCall& C)
{
    return C.Root ? static_cast<long long>(AccessibleTopLevels().size()) : C.Object->ChildCount();
}

// The root has no object behind it, so its name comes from the bridge. C.Object is null there,
// which is why each handler that uses it tests C.Root first.
int GetName(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) {
        const std::string name = Utf8(C.Root ? C.Bridge.ApplicationName() : C.Object->Name());
        return sd_bus_message_append(Reply, "s", name.c_str());
    });
}

int GetDescription(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) {
        const std::string text = C.Root ? std::string() : Utf8(C.Object->Description());
        return sd_bus_message_append(Reply, "s", text.c_str());
    });
}

int GetParent(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) {
        // The root's parent is the desktop, which lives on another bus connection. AppendRef would
        // write the bridge's own bus name, so the pair is written directly.
        if (C.Root)
            return sd_bus_message_append(Reply, "(so)", C.Bridge.DesktopName().c_str(), C.Bridge.DesktopPath().c_str());
        TAccessiblePtr parent = C.Object->Parent();
        // An object without a parent is a top-level one and reports the root, matching the root's
        // list in ChildrenOf. Answering the null path instead would cut the way up from a window
        // to its application.
        return parent ? AppendRef(Reply, C.Bridge, parent) : AppendRootRef(Reply, C.Bridge);
    });
}

int GetChildCount(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return ClampToInt(ChildCountOf(C)); });
}

int GetLocale(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "s", "");
}

// The path itself serves as the id, because it names the same object for as long as that object
// exists. No lookup is needed.
int GetAccessibleId(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "s", Path);
}

int GetChildAtIndex(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [](TCall& C, int index) {
        if (C.Root) {
            const std::vector<TAccessiblePtr> tops = AccessibleTopLevels();
            // The vector does no range check of its own, so it is done here. With two top-level
            // objects, index 2 or -1 becomes nullptr, which ReplyRef sends as the null path and
            // not as an error.
            return ReplyRef(C, index >= 0 && index < static_cast<int>(tops.size()) ? tops[static_cast<std::size_t>(index)] : nullptr);
        }
        // The limit of 65,536 in ChildrenOf does not apply here; the index goes to the object as
        // it came.
        return ReplyRef(C, C.Object->ChildAt(index));
    });
}

// The list is complete before ReplyArray creates the message, so an exception while collecting
// children becomes an error reply with no half-built message behind it.
int GetChildren(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        return ReplyArray(M, "(so)", ChildrenOf(C), [&](sd_bus_message* reply, const TAccessiblePtr& child) {
            return AppendRef(reply, C.Bridge, child);
        });
    });
}

// Answers -1 for the root, and also for a parentless object that is not among the top-level ones.
// The third top-level object answers 2.
int GetIndexInParent(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        long long index = -1;
        if (!C.Root) {
            if (C.Object->Parent()) {
                index = C.Object->IndexInParent();
            } else {
                const std::vector<TAccessiblePtr> tops = AccessibleTopLevels();
                // Compares ids and not pointers, so a match does not depend on both sides holding
                // the same instance.
                for (std::size_t i = 0; i < tops.size(); ++i)
                    if (tops[i]->Id() == C.Object->Id())
                        index = static_cast<long long>(i);
            }
        }
        return sd_bus_reply_method_return(M, "i", ClampToInt(index));
    });
}

// The 0 is the element count that sd-bus expects after an array signature, so this sends an empty
// array.
int GetRelationSet(sd_bus_message* M, void*, sd_bus_error*)
{
    return sd_bus_reply_method_return(M, "a(ua(so))", 0);
}

int GetRole(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // Both branches must be 32-bit unsigned, since the value passes through variable arguments
        // and "u" reads exactly that type.
        const std::uint32_t role = C.Root ? std::uint32_t{ATSPI_ROLE_APPLICATION} : AtspiRoleOf(C.Object->Role());
        return sd_bus_reply_method_return(M, "u", role);
    });
}

// Also registered as GetLocalizedRoleName, so both methods give the same text.
int GetRoleName(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        return sd_bus_reply_method_return(M, "s", C.Root ? "application" : AccessibleRoleName(C.Object->Role()));
    });
}

int GetState(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // The state set travels as two 32-bit words. The root leaves both at zero and so reports
        // no state at all.
        std::uint32_t words[2] = {0, 0};
        if (!C.Root)
            AtspiStateWords(C.Object->States(), words);
        // The 2 is the array length and must equal the number of words after it; sd-bus cannot
        // check variable arguments.
        return sd_bus_reply_method_return(M, "au", 2, words[0], words[1]);
    });
}

int GetAttributes(sd_bus_message* M, void* U, sd_bus_error* E)
{
    // The object is not used, but going through WithObject makes a path that names nothing answer
    // with an error. The 1 counts the key and value pairs that follow.
    return WithObject(M, U, E, [&](TCall&) { return sd_bus_reply_method_return(M, "a{ss}", 1, "toolkit", "Tickrow"); });
}

int GetApplication(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        return sd_bus_reply_method_return(M, "(so)", C.Bridge.UniqueName().c_str(), AtspiRootPath);
    });
}

// The Has tests here are the ones AddAtspiInterfaces uses to decide which paths carry an
// interface. Keep the two in step: a name listed only here would announce an interface whose calls
// are then refused. Below the root, Accessible and Component are unconditional; the root has
// Application in place of Component.
int GetInterfaces(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        std::vector<const char*> names{ATSPI_DBUS_INTERFACE_ACCESSIBLE};
        if (C.Root) {
            names.push_back(ATSPI_DBUS_INTERFACE_APPLICATION);
        } else {
            TAccessible& a = *C.Object;
            names.push_back(ATSPI_DBUS_INTERFACE_COMPONENT);
            if (HasAction(a)) names.push_back(ATSPI_DBUS_INTERFACE_ACTION);
            if (HasSelection(a)) names.push_back(ATSPI_DBUS_INTERFACE_SELECTION);
            if (HasTable(a)) names.push_back(ATSPI_DBUS_INTERFACE_TABLE);
            if (HasTableCell(a)) names.push_back(ATSPI_DBUS_INTERFACE_TABLE_CELL);
            if (HasText(a)) names.push_back(ATSPI_DBUS_INTERFACE_TEXT);
        }
        return ReplyArray(M, "s", names, [](sd_bus_message* reply, const char* name) { return sd_bus_message_append(reply, "s", name); });
    });
}

} // namespace

// The signatures must match what the handlers read and append, because sd-bus checks messages
// against them. The table has static storage since sd-bus keeps using it after registration.
const sd_bus_vtable AccessibleVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Name", "s", GetName, 0, 0),
    SD_BUS_PROPERTY("Description", "s", GetDescription, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", GetParent, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", GetChildCount, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", GetLocale, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", GetAccessibleId, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", GetChildAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetChildren", "", "a(so)", GetChildren, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetIndexInParent", "", "i", GetIndexInParent, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRelationSet", "", "a(ua(so))", GetRelationSet, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRole", "", "u", GetRole, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRoleName", "", "s", GetRoleName, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetLocalizedRoleName", "", "s", GetRoleName, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetState", "", "au", GetState, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetAttributes", "", "a{ss}", GetAttributes, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetApplication", "", "(so)", GetApplication, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetInterfaces", "", "as", GetInterfaces, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
