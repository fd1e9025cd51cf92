// The interfaces readers call, served for every path below the object prefix by one set of
// handlers: each call resolves its path to an accessible object (made on demand for rows and
// cells) and answers from it. The application's root object stands at ".../root".

#include "AtspiBus.h"

#include "MessagePump.h"

#include <atspi/atspi-constants.h>
#include <systemd/sd-bus.h>

#include <cstring>
#include <functional>

namespace {

// Answers screen readers' calls by turning the path of a call into an accessible object and
// reading the reply from it. The bus library first asks an interface's Find function whether the
// path carries that interface, then runs the getter or method, which resolves the path again
// through WithProperty or WithObject. The userdata pointer is the bridge throughout. Since the
// Find functions turn away the root and objects without the feature, handlers for components,
// actions, selections, tables, cells and text use the object without a null check.
// AddAtspiInterfaces registers it all on an open bus.
TAtspiBridge& BridgeOf(void* Userdata) { return *static_cast<TAtspiBridge*>(Userdata); }

bool IsRoot(const char* Path) { return Path && std::strcmp(Path, AtspiRootPath) == 0; }

std::string Utf8(const String& Text) { return StringToUTF8(Text); }

// Fills the error and returns the negative code that goes with it, which the bus library turns
// into an error reply. The text is copied, so a message from a caught exception may be passed.
int Failed(sd_bus_error* Error, const char* Text)
{
    return sd_bus_error_set(Error, SD_BUS_ERROR_FAILED, Text);
}

// Runs a handler; an escaping exception becomes the call's error, never crosses the bus library.
int Guard(sd_bus_error* Error, const std::function<int()>& Work)
{
    // The bus library is C code, so an exception must not unwind through it. The second catch
    // covers objects that do not derive from std::exception.
    try {
        return Work();
    } catch (const std::exception& e) {
        return Failed(Error, e.what());
    } catch (...) {
        return Failed(Error, "the call failed");
    }
}

// What a handler needs for one call. It lives on the stack of WithObject or WithProperty and must
// not be kept: Path belongs to the bus library and Message is borrowed. Exactly one of two cases
// holds when a handler runs: Root is true and Object is null, or Root is false and Object is set.
struct TCall {
    sd_bus_message* Message;
    TAtspiBridge& Bridge;
    const char* Path;
    bool Root;
    TAccessiblePtr Object;
};

// Resolves the call's object; an error reply when the path names nothing any more.
int WithObject(sd_bus_message* M, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work)
{
    return Guard(Error, [&] {
        TAtspiBridge& bridge = BridgeOf(Userdata);
        const char* path = sd_bus_message_get_path(M);
        // The root has no accessible object behind it, so it is not resolved and handlers must
        // test Root before they touch Object.
        TCall call{M, bridge, path, IsRoot(path), IsRoot(path) ? nullptr : bridge.Resolve(path)};
        if (!call.Root && !call.Object)
            return sd_bus_error_set(Error, SD_BUS_ERROR_UNKNOWN_OBJECT, "The object is gone");
        return Work(call);
    });
}

// The same as WithObject for property getters, which receive the path as an argument. Message is
// null here, so a getter appends to the Reply it was given and must not use ReplyRef.
int WithProperty(const char* Path, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work)
{
    return Guard(Error, [&] {
        TAtspiBridge& bridge = BridgeOf(Userdata);
        // The object is looked up afresh for each property, so nothing is held between two reads
        // and an object destroyed in between is reported as gone.
        TCall call{nullptr, bridge, Path, IsRoot(Path), IsRoot(Path) ? nullptr : bridge.Resolve(Path)};
        if (!call.Root && !call.Object)
            return sd_bus_error_set(Error, SD_BUS_ERROR_UNKNOWN_OBJECT, "The object is gone");
        return Work(call);
    });
}

// A null object becomes the null path, which is how a reference to nothing is sent; the reply
// still has its full "(so)" shape.
std::string PathOf(const TAccessiblePtr& Object)
{
    return Object ? AccessiblePath(Object->Id()) : std::string(AtspiNullPath);
}

// A reference is a pair of bus name and object path. The name is this connection's own, since the
// objects referred to are served here. The append copies both strings, so the temporary from
// PathOf may end with the statement.
int AppendRef(sd_bus_message* M, const TAtspiBridge& Bridge, const TAccessiblePtr& Object)
{
    return sd_bus_message_append(M, "(so)", Bridge.UniqueName().c_str(), PathOf(Object).c_str());
}

// The root needs its own function because it has no TAccessiblePtr, and a null one passed to
// AppendRef would name the null path instead.
int AppendRootRef(sd_bus_message* M, const TAtspiBridge& Bridge)
{
    return sd_bus_message_append(M, "(so)", Bridge.UniqueName().c_str(), AtspiRootPath);
}

// Builds and sends the reply itself, for methods that return "(so)". A null object is a valid
// answer and gives the null path. The caller returns the result directly, as a second reply to the
// same call must not follow.
int ReplyRef(TCall& C, const TAccessiblePtr& Object)
{
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(C.Message, &reply);
    if (r < 0)
        return r;
    r = AppendRef(reply, C.Bridge, Object);
    // With a null bus the message goes out on the bus it was created for. Sending keeps its own
    // reference where needed, so ours is dropped below whether or not the send worked.
    if (r >= 0)
        r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

// The root's children are the top-level windows; other objects are asked child by child. Each
// ChildAt may create a part on demand, which is why the list is capped at 65536 entries.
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

// Asks for the count alone and creates no children. The cap of ChildrenOf does not apply, so a
// table with 1000000 children reports 1000000 here while GetChildren lists the first 65536.
long long ChildCountOf(TCall& C)
{
    return C.Root ? static_cast<long long>(AccessibleTopLevels().size()) : C.Object->ChildCount();
}

// The bus type "i" has 32 bits while the model counts in 64. Only the upper end is limited:
// 3000000000 becomes 2147483647, and -1, used for "no index", passes through.
int ClampToInt(long long Value) { return Value > 0x7fffffff ? 0x7fffffff : static_cast<int>(Value); }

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

// Shared test behind the Find functions for optional interfaces. The root is refused like a path
// that names nothing, which lets the handlers of these interfaces rely on Object being set and on
// the tested feature being there.
int FindWhere(const char* Path, void* Userdata, void** Found, bool (*Has)(TAccessible&))
{
    try {
        TAccessiblePtr object = IsRoot(Path) ? nullptr : BridgeOf(Userdata).Resolve(Path);
        if (!object || !Has(*object))
            return 0;
        *Found = Userdata;
        return 1;
    } catch (...) {
        // An exception counts as "not here": it may not reach the bus library, and this path has
        // no error text to report.
        return 0;
    }
}

// These tests decide both which paths serve an interface and which names GetInterfaces lists.
// Using the same functions in both places keeps a reader from being promised an interface that the
// bus then denies.
bool HasComponent(TAccessible&) { return true; }
bool HasAction(TAccessible& A) { return A.ActionCount() > 0; }
bool HasSelection(TAccessible& A) { return A.Selection() != nullptr; }
bool HasTable(TAccessible& A) { return A.Table() != nullptr; }
bool HasTableCell(TAccessible& A) { return A.TableCell() != nullptr; }
bool HasText(TAccessible& A) { return A.HasText(); }

// Application belongs to the root alone, so its handlers need neither an object nor a check of the
// path.
int FindRoot(sd_bus*, const char* Path, const char*, void* Userdata, void** Found, sd_bus_error*)
{
    if (!IsRoot(Path))
        return 0;
    *Found = Userdata;
    return 1;
}
int FindComponent(sd_bus*, const char* P, const char*, void* U, void** F, sd_bus_error*) { return FindWhere(P, U, F, HasComponent); }
int FindAction(sd_bus*, const char* P, const char*, void* U, void** F, sd_bus_error*) { return FindWhere(P, U, F, HasAction); }
int FindSelection(sd_bus*, const char* P, const char*, void* U, void** F, sd_bus_error*) { return FindWhere(P, U, F, HasSelection); }
int FindTable(sd_bus*, const char* P, const char*, void* U, void** F, sd_bus_error*) { return FindWhere(P, U, F, HasTable); }
int FindTableCell(sd_bus*, const char* P, const char*, void* U, void** F, sd_bus_error*) { return FindWhere(P, U, F, HasTableCell); }
int FindText(sd_bus*, const char* P, const char*, void* U, void** F, sd_bus_error*) { return FindWhere(P, U, F, HasText); }

// ---- org.a11y.atspi.Accessible
int GetName(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) {
        // The string is held in a local so that its characters outlive the append, which copies
        // them into the reply.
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
        // The root hangs below the desktop object, whose name and path the bridge holds. It lies
        // on another connection, so AppendRef, which fills in our own name, would not do.
        if (C.Root)
            return sd_bus_message_append(Reply, "(so)", C.Bridge.DesktopName().c_str(), C.Bridge.DesktopPath().c_str());
        TAccessiblePtr parent = C.Object->Parent();
        // A top-level window has no parent in the model. Answering with the root matches
        // ChildrenOf, which lists these windows as the root's children, so a reader can walk the
        // tree both ways.
        return parent ? AppendRef(Reply, C.Bridge, parent) : AppendRootRef(Reply, C.Bridge);
    });
}

int GetChildCount(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) { return sd_bus_message_append(Reply, "i", ClampToInt(ChildCountOf(C))); });
}

int GetLocale(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "s", "");
}

int GetAccessibleId(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    // The path doubles as the identifier, as it names the same object while that object exists.
    return sd_bus_message_append(Reply, "s", Path);
}

int GetChildAtIndex(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        int r = sd_bus_message_read(M, "i", &index);
        if (r < 0)
            return r;
        if (C.Root) {
            const std::vector<TAccessiblePtr> tops = AccessibleTopLevels();
            // The list of windows is checked here, because a vector index out of range is
            // undefined. An index of -1 or past the end answers with the null reference, not with
            // an error.
            return ReplyRef(C, index >= 0 && index < static_cast<int>(tops.size()) ? tops[static_cast<std::size_t>(index)] : nullptr);
        }
        return ReplyRef(C, C.Object->ChildAt(index));
    });
}

int GetChildren(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_return(M, &reply);
        if (r < 0)
            return r;
        r = sd_bus_message_open_container(reply, 'a', "(so)");
        // After a failed step the loop runs on without appending, so one unref at the end serves
        // success and failure alike. The container must be closed before sending, or the message
        // is incomplete.
        for (const TAccessiblePtr& child : ChildrenOf(C))
            if (r >= 0)
                r = AppendRef(reply, C.Bridge, child);
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
        if (r >= 0)
            r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    });
}

int GetIndexInParent(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // -1 is the answer for the root and for a window that is not in the top-level list.
        long long index = -1;
        if (!C.Root) {
            if (C.Object->Parent()) {
                index = C.Object->IndexInParent();
            } else {
                // A window without a parent takes its position from the same list that
                // GetChildAtIndex uses for the root, so the two calls agree. Ids are compared, not
                // pointers, so two handles to one object still match.
                const std::vector<TAccessiblePtr> tops = AccessibleTopLevels();
                for (std::size_t i = 0; i < tops.size(); ++i)
                    if (tops[i]->Id() == C.Object->Id())
                        index = static_cast<long long>(i);
            }
        }
        return sd_bus_reply_method_return(M, "i", ClampToInt(index));
    });
}

int GetRelationSet(sd_bus_message* M, void*, sd_bus_error*)
{
    // An empty array: the count 0 follows the signature and no elements are read. The type is
    // still spelled in full, since the reply must match the signature in the vtable.
    return sd_bus_reply_method_return(M, "a(ua(so))", 0);
}

int GetRole(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // Both branches are made the same 32-bit type, because the reply is a variadic call that
        // reads exactly that width for "u".
        const std::uint32_t role = C.Root ? std::uint32_t{ATSPI_ROLE_APPLICATION} : AtspiRoleOf(C.Object->Role());
        return sd_bus_reply_method_return(M, "u", role);
    });
}

int GetRoleName(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        return sd_bus_reply_method_return(M, "s", C.Root ? "application" : AccessibleRoleName(C.Object->Role()));
    });
}

int GetState(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // States travel as two 32-bit words. The root keeps both at zero, as it has no object to
        // ask.
        std::uint32_t words[2] = {0, 0};
        if (!C.Root)
            AtspiStateWords(C.Object->States(), words);
        // For "au" the element count comes first, here 2, then the words one by one.
        return sd_bus_reply_method_return(M, "au", 2, words[0], words[1]);
    });
}

int GetAttributes(sd_bus_message* M, void* U, sd_bus_error* E)
{
    // One dictionary entry: the count 1, then its key and value. The lambda ignores the object,
    // but going through WithObject still gives an error for a path that is gone.
    return WithObject(M, U, E, [&](TCall&) { return sd_bus_reply_method_return(M, "a{ss}", 1, "toolkit", "Tickrow"); });
}

int GetApplication(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        return sd_bus_reply_method_return(M, "(so)", C.Bridge.UniqueName().c_str(), AtspiRootPath);
    });
}

int GetInterfaces(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // The list is built from the tests used by the Find functions. A new optional interface
        // has to be added here as well as to the entries of AddAtspiInterfaces; registering it
        // alone would leave it unannounced.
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
        // Stays null if creating the reply fails. The later steps are then skipped by their
        // checks, and unref accepts null.
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_return(M, &reply);
        if (r >= 0)
            r = sd_bus_message_open_container(reply, 'a', "s");
        for (const char* name : names)
            if (r >= 0)
                r = sd_bus_message_append(reply, "s", name);
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
        if (r >= 0)
            r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    });
}

// The signatures are a contract with the handlers: the types read from a call and those appended
// to its reply must match the strings here. GetRoleName serves both role name methods, so the
// localized name equals the plain one.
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

// ---- org.a11y.atspi.Application (the root)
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
// The id is kept in the bridge and not here: SetId stores what a caller writes to the property,
// and this getter reads the same value back.
int GetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", BridgeOf(U).ApplicationId());
}
int SetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* Value, void* U, sd_bus_error*)
{
    int id = 0;
    const int r = sd_bus_message_read(Value, "i", &id);
    // The stored id is changed only when the value could be read; otherwise the old one stays and
    // the error goes back to the caller.
    if (r >= 0)
        BridgeOf(U).SetApplicationId(id);
    return r;
}
int GetAppLocale(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }
int GetBusAddress(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }

// The first three properties are marked constant, since their getters return fixed text. Id is the
// one writable entry and has a setter beside its getter.
const sd_bus_vtable ApplicationVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ToolkitName", "s", GetToolkitName, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Version", "s", GetVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AtspiVersion", "s", GetAtspiVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", GetId, SetId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", GetAppLocale, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetApplicationBusAddress", "", "s", GetBusAddress, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// ---- org.a11y.atspi.Component (screen coordinates; window-relative asks get the same)
int GetExtents(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        std::uint32_t coords = 0;
        sd_bus_message_read(M, "u", &coords);
        const TRect r = C.Object->ScreenBounds();
        // The rectangle is sent as left, top, width and height, not as two corners: left 10, top
        // 20, right 110, bottom 50 becomes (10, 20, 100, 30).
        return sd_bus_reply_method_return(M, "(iiii)", r.Left, r.Top, r.Width(), r.Height());
    });
}
int GetPosition(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        const TRect r = C.Object->ScreenBounds();
        return sd_bus_reply_method_return(M, "ii", r.Left, r.Top);
    });
}
int GetSize(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        const TRect r = C.Object->ScreenBounds();
        return sd_bus_reply_method_return(M, "ii", r.Width(), r.Height());
    });
}
int Contains(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int x = 0, y = 0;
        std::uint32_t coords = 0;
        // The coordinate type is read because it is part of the call's signature, but the test
        // treats the point as screen coordinates whatever it says.
        const int r = sd_bus_message_read(M, "iiu", &x, &y, &coords);
        if (r < 0)
            return r;
        return sd_bus_reply_method_return(M, "b", C.Object->ScreenBounds().Contains(TPoint{x, y}) ? 1 : 0);
    });
}
// Looks at direct children only and does not descend; a reader that wants a deeper object asks the
// returned child again. When children overlap, the first in child order wins, and if none contains
// the point the answer is the null reference.
int GetAccessibleAtPoint(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int x = 0, y = 0;
        std::uint32_t coords = 0;
        const int r = sd_bus_message_read(M, "iiu", &x, &y, &coords);
        if (r < 0)
            return r;
        TAccessiblePtr hit;
        // The same limit as in ChildrenOf, since each ChildAt can create a part. Children past the
        // first 65536 are not tested.
        const long long count = std::min<long long>(C.Object->ChildCount(), 65536);
        for (long long i = 0; i < count && !hit; ++i)
            if (TAccessiblePtr child = C.Object->ChildAt(i); child && child->ScreenBounds().Contains(TPoint{x, y}))
                hit = child;
        return ReplyRef(C, hit);
    });
}
int GetLayer(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "u", ATSPI_LAYER_WIDGET); }
// The type "n" is a 16-bit integer, and the argument is widened to int on its way through the
// variadic call, as the library expects.
int GetMDIZOrder(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "n", static_cast<std::int16_t>(0)); }
int GetAlpha(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "d", 1.0); }
// Answers false and moves no focus.
int GrabFocus(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "b", 0); }

const sd_bus_vtable ComponentVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Contains", "iiu", "b", Contains, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", GetAccessibleAtPoint, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", GetExtents, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetPosition", "u", "ii", GetPosition, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSize", "", "ii", GetSize, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetLayer", "", "u", GetLayer, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", GetMDIZOrder, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GrabFocus", "", "b", GrabFocus, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetAlpha", "", "d", GetAlpha, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// ---- org.a11y.atspi.Action
int GetNActions(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Object can be used without a root check because FindAction let this path through. The same
    // holds for the other handlers of this interface.
    return WithProperty(Path, U, E, [&](TCall& C) { return sd_bus_message_append(Reply, "i", C.Object->ActionCount()); });
}
int ActionName(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        const int r = sd_bus_message_read(M, "i", &index);
        if (r < 0)
            return r;
        // The index goes to the object unchecked, so the object decides what name an unknown index
        // gets.
        return sd_bus_reply_method_return(M, "s", Utf8(C.Object->ActionName(index)).c_str());
    });
}
// Stands in for both the description and the key binding, which are reported as empty texts.
// GetActions puts the same empty texts in the second and third place of its entries.
int ActionEmpty(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }
int GetActions(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_return(M, &reply);
        if (r >= 0)
            r = sd_bus_message_open_container(reply, 'a', "(sss)");
        // Stops at the first failed append, unlike the loop in GetChildren, so no further names
        // are fetched for a reply that cannot be sent.
        for (int i = 0; i < C.Object->ActionCount() && r >= 0; ++i) {
            const std::string name = Utf8(C.Object->ActionName(i));
            r = sd_bus_message_append(reply, "(sss)", name.c_str(), "", "");
        }
        if (r >= 0)
            r = sd_bus_message_close_container(reply);
        if (r >= 0)
            r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    });
}
int DoAction(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        const int r = sd_bus_message_read(M, "i", &index);
        if (r < 0)
            return r;
        // Done later from the loop: an action that opens a modal window runs its own loop,
        // which must not read the bus from inside this handler.
        const bool known = index >= 0 && index < C.Object->ActionCount();
        // The id is carried into the delayed call instead of the object. The object may be
        // destroyed before the loop gets to it, and a fresh lookup finds that out.
        const TAccessibleId id = C.Object->Id();
        if (known)
            PostCall([id, index] {
                if (TAccessiblePtr object = FindAccessible(id))
                    object->DoAction(index);
            });
        // The reply leaves before the action runs. True means only that the index names an action,
        // so with two actions 0 and 1 give true and 2 gives false; a reader learns the outcome
        // from later events or queries.
        const int sent = sd_bus_reply_method_return(M, "b", known ? 1 : 0);
        return sent;
    });
}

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

// ---- org.a11y.atspi.Selection
int GetNSelectedChildren(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Selection() is not null here, because FindSelection tested it before the bus library chose
    // this handler. A vtable registered with another Find function would lose that guarantee.
    return WithProperty(Path, U, E, [&](TCall& C) {
        return sd_bus_message_append(Reply, "i", ClampToInt(C.Object->Selection()->SelectedCount()));
    });
}
int GetSelectedChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        const int r = sd_bus_message_read(M, "i", &index);
        // The index counts selected children, not all children; SelectChild and IsChildSelected
        // below take the position among all children.
        return r < 0 ? r : ReplyRef(C, C.Object->Selection()->SelectedChild(index));
    });
}
// Common body of the methods that take one index and return a boolean. Call is a plain function
// pointer, so the lambdas passed in must not capture anything. On a failed read the selection is
// left alone.
int SelectionCall(sd_bus_message* M, void* U, sd_bus_error* E, bool (*Call)(TAccessibleSelection&, int))
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        const int r = sd_bus_message_read(M, "i", &index);
        return r < 0 ? r : sd_bus_reply_method_return(M, "b", Call(*C.Object->Selection(), index) ? 1 : 0);
    });
}
int SelectChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) { return S.SelectChild(I, true); });
}
int DeselectChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) { return S.SelectChild(I, false); });
}
int DeselectSelectedChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) {
        // Translates between the two ways of counting. If the second selected child is the fourth
        // child of the list, the call arrives with 1, SelectedChild(1) returns that child, its
        // IndexInParent is 3, and 3 is what gets deselected. A null child answers false.
        TAccessiblePtr child = S.SelectedChild(I);
        return child && S.SelectChild(child->IndexInParent(), false);
    });
}
int IsChildSelected(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) { return S.IsChildSelected(I); });
}
int SelectAll(sd_bus_message* M, void* U, sd_bus_error* E)
{
    // The boolean is the model's own answer, so a control that refuses to select everything can
    // report false.
    return WithObject(M, U, E, [&](TCall& C) { return sd_bus_reply_method_return(M, "b", C.Object->Selection()->SelectAll() ? 1 : 0); });
}
int ClearSelection(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        return sd_bus_reply_method_return(M, "b", C.Object->Selection()->ClearSelection() ? 1 : 0);
    });
}

const sd_bus_vtable SelectionVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NSelectedChildren", "i", GetNSelectedChildren, 0, 0),
    SD_BUS_METHOD("GetSelectedChild", "i", "(so)", GetSelectedChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SelectChild", "i", "b", SelectChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("DeselectSelectedChild", "i", "b", DeselectSelectedChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsChildSelected", "i", "b", IsChildSelected, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SelectAll", "", "b", SelectAll, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ClearSelection", "", "b", ClearSelection, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("DeselectChild", "i", "b", DeselectChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// ---- org.a11y.atspi.Table (cells by index: row * NColumns + column)
int GetNRows(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Row counts are 64-bit in the model and are limited for the bus; column counts are already
    // int and go out as they are.
    return WithProperty(Path, U, E, [&](TCall& C) { return sd_bus_message_append(Reply, "i", ClampToInt(C.Object->Table()->RowCount())); });
}
int GetNColumns(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) { return sd_bus_message_append(Reply, "i", C.Object->Table()->ColumnCount()); });
}
int GetNSelectedRows(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) {
        // Counts by fetching the whole list of selected rows, so the cost grows with the
        // selection.
        return sd_bus_message_append(Reply, "i", ClampToInt(static_cast<long long>(C.Object->Table()->SelectedRows().size())));
    });
}
// Used for two properties: the number of selected columns, as this table model selects by row, and
// the caret offset of the Text interface.
int GetZero(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", 0);
}
// Caption and summary are answered with a reference to nothing, which keeps the "(so)" type that
// readers expect.
int GetNullRef(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "(so)", BridgeOf(U).UniqueName().c_str(), AtspiNullPath);
}
int TableCellAt(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int row = 0, column = 0;
        const int r = sd_bus_message_read(M, "ii", &row, &column);
        return r < 0 ? r : ReplyRef(C, C.Object->Table()->CellAt(row, column));
    });
}
int TableIndexAt(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int row = 0, column = 0;
        const int r = sd_bus_message_read(M, "ii", &row, &column);
        // The product is taken in 64 bits before it is limited. With 4 columns, row 2 and column 1
        // give 2 * 4 + 1 = 9; row 1000000000 would overflow a 32-bit int and is sent as
        // 2147483647.
        return r < 0 ? r : sd_bus_reply_method_return(M, "i", ClampToInt(static_cast<long long>(row) * C.Object->Table()->ColumnCount() + column));
    });
}
// The reverse of TableIndexAt: with 4 columns, index 9 gives row 9 / 4 = 2 and column 9 % 4 = 1.
// Row chooses which half is returned.
int TableIndexPart(sd_bus_message* M, void* U, sd_bus_error* E, bool Row)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        const int r = sd_bus_message_read(M, "i", &index);
        // A table without columns would otherwise divide by zero. The value is worked out before
        // the read result is looked at, which does no harm as index starts at 0.
        const int columns = std::max(1, C.Object->Table()->ColumnCount());
        return r < 0 ? r : sd_bus_reply_method_return(M, "i", Row ? index / columns : index % columns);
    });
}
int TableRowAtIndex(sd_bus_message* M, void* U, sd_bus_error* E) { return TableIndexPart(M, U, E, true); }
int TableColumnAtIndex(sd_bus_message* M, void* U, sd_bus_error* E) { return TableIndexPart(M, U, E, false); }
int TableEmptyText(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }
int TableColumnDescription(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int column = 0;
        const int r = sd_bus_message_read(M, "i", &column);
        return r < 0 ? r : sd_bus_reply_method_return(M, "s", Utf8(C.Object->Table()->ColumnName(column)).c_str());
    });
}
// Each cell covers one row and one column, so both extent methods share this answer. GetOne says
// the same for the cell's own span properties.
int TableOne(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "i", 1); }
int TableRowHeader(sd_bus_message* M, void* U, sd_bus_error* E)
{
    // Rows have no header object, so the answer is the null reference. The object is still
    // resolved first, so a table that is gone gives an error instead.
    return WithObject(M, U, E, [&](TCall& C) { return ReplyRef(C, nullptr); });
}
int TableColumnHeader(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int column = 0;
        const int r = sd_bus_message_read(M, "i", &column);
        return r < 0 ? r : ReplyRef(C, C.Object->Table()->ColumnHeader(column));
    });
}
int TableSelectedRows(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        sd_bus_message* reply = nullptr;
        int r = sd_bus_message_new_method_return(M, &reply);
        if (r >= 0) {
            // The row numbers are gathered as 32-bit values because the array is sent as one block
            // of type "i".
            std::vector<std::int32_t> rows;
            for (long long row : C.Object->Table()->SelectedRows())
                rows.push_back(ClampToInt(row));
            // The length is given in bytes, not in elements: three rows make 12. An empty
            // selection sends an empty array.
            r = sd_bus_message_append_array(reply, 'i', rows.data(), rows.size() * sizeof(std::int32_t));
        }
        if (r >= 0)
            r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    });
}
int TableNoColumns(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "ai", 0); }
int TableRowSelected(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int row = 0;
        const int r = sd_bus_message_read(M, "i", &row);
        return r < 0 ? r : sd_bus_reply_method_return(M, "b", C.Object->Table()->IsRowSelected(row) ? 1 : 0);
    });
}
int TableCellSelected(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int row = 0, column = 0;
        const int r = sd_bus_message_read(M, "ii", &row, &column);
        // Selection covers whole rows, so a cell is selected exactly when its row is. The column
        // is read to match the signature and has no effect on the answer.
        return r < 0 ? r : sd_bus_reply_method_return(M, "b", C.Object->Table()->IsRowSelected(row) ? 1 : 0);
    });
}
// Answers false for the column selection methods: no column is ever selected, and requests to add
// or remove one are declined.
int TableNo(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "b", 0); }
// Adding and removing a row differ only in Value. The reply passes on what the model's SelectRow
// returned.
int TableSelectRow(sd_bus_message* M, void* U, sd_bus_error* E, bool Value)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int row = 0;
        const int r = sd_bus_message_read(M, "i", &row);
        return r < 0 ? r : sd_bus_reply_method_return(M, "b", C.Object->Table()->SelectRow(row, Value) ? 1 : 0);
    });
}
int TableAddRow(sd_bus_message* M, void* U, sd_bus_error* E) { return TableSelectRow(M, U, E, true); }
int TableRemoveRow(sd_bus_message* M, void* U, sd_bus_error* E) { return TableSelectRow(M, U, E, false); }
int TableExtentsAtIndex(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int index = 0;
        const int r = sd_bus_message_read(M, "i", &index);
        const int columns = std::max(1, C.Object->Table()->ColumnCount());
        // Splits the index as TableIndexPart does. The reply then holds row, column, a span of 1
        // by 1 and whether the row is selected.
        const int row = index / columns, column = index % columns;
        return r < 0 ? r
                     : sd_bus_reply_method_return(M, "biiiib", 1, row, column, 1, 1,
                                                  C.Object->Table()->IsRowSelected(row) ? 1 : 0);
    });
}

// Several entries share a handler where the answer does not depend on what is asked, such as
// TableNo and TableOne. These do not read their arguments, so one function can serve methods with
// different input signatures.
const sd_bus_vtable TableVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NRows", "i", GetNRows, 0, 0),
    SD_BUS_PROPERTY("NColumns", "i", GetNColumns, 0, 0),
    SD_BUS_PROPERTY("Caption", "(so)", GetNullRef, 0, 0),
    SD_BUS_PROPERTY("Summary", "(so)", GetNullRef, 0, 0),
    SD_BUS_PROPERTY("NSelectedRows", "i", GetNSelectedRows, 0, 0),
    SD_BUS_PROPERTY("NSelectedColumns", "i", GetZero, 0, 0),
    SD_BUS_METHOD("GetAccessibleAt", "ii", "(so)", TableCellAt, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetIndexAt", "ii", "i", TableIndexAt, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowAtIndex", "i", "i", TableRowAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnAtIndex", "i", "i", TableColumnAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowDescription", "i", "s", TableEmptyText, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnDescription", "i", "s", TableColumnDescription, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowExtentAt", "ii", "i", TableOne, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnExtentAt", "ii", "i", TableOne, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowHeader", "i", "(so)", TableRowHeader, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnHeader", "i", "(so)", TableColumnHeader, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSelectedRows", "", "ai", TableSelectedRows, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSelectedColumns", "", "ai", TableNoColumns, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsRowSelected", "i", "b", TableRowSelected, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsColumnSelected", "i", "b", TableNo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsSelected", "ii", "b", TableCellSelected, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AddRowSelection", "i", "b", TableAddRow, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AddColumnSelection", "i", "b", TableNo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("RemoveRowSelection", "i", "b", TableRemoveRow, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("RemoveColumnSelection", "i", "b", TableNo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowColumnExtentsAtIndex", "i", "biiiib", TableExtentsAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// ---- org.a11y.atspi.TableCell
int GetOne(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", 1);
}
int GetCellPosition(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return WithProperty(Path, U, E, [&](TCall& C) {
        TAccessibleTableCell* cell = C.Object->TableCell();
        // The row is limited to 32 bits like the row count of the table; the column needs no
        // conversion.
        return sd_bus_message_append(Reply, "(ii)", ClampToInt(cell->Row()), cell->Column());
    });
}
int GetCellTable(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Leads from a cell back to its table, the opposite direction to TableCellAt.
    return WithProperty(Path, U, E, [&](TCall& C) { return AppendRef(Reply, C.Bridge, C.Object->TableCell()->Table()); });
}
int GetRowColumnSpan(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        TAccessibleTableCell* cell = C.Object->TableCell();
        // Four separate values and not a struct: row, column, then the fixed span of one row and
        // one column, as GetOne reports it.
        return sd_bus_reply_method_return(M, "iiii", ClampToInt(cell->Row()), cell->Column(), 1, 1);
    });
}

const sd_bus_vtable TableCellVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ColumnSpan", "i", GetOne, 0, 0),
    SD_BUS_PROPERTY("Position", "(ii)", GetCellPosition, 0, 0),
    SD_BUS_PROPERTY("RowSpan", "i", GetOne, 0, 0),
    SD_BUS_PROPERTY("Table", "(so)", GetCellTable, 0, 0),
    SD_BUS_METHOD("GetRowColumnSpan", "", "iiii", GetRowColumnSpan, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// ---- org.a11y.atspi.Text (reading only; offsets count UTF-16 units of our text)
int GetCharacterCount(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Counts UTF-16 units, the same units GetText takes as offsets. The UTF-8 text that is sent
    // can have a different length in bytes.
    return WithProperty(Path, U, E, [&](TCall& C) { return sd_bus_message_append(Reply, "i", ClampToInt(static_cast<long long>(C.Object->Text().size()))); });
}
int GetText(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        int start = 0, end = -1;
        const int r = sd_bus_message_read(M, "ii", &start, &end);
        if (r < 0)
            return r;
        const String text = C.Object->Text();
        const int size = static_cast<int>(text.size());
        // Start is limited first because it is the lower bound for end. With a text of 5 units,
        // (2, -1) runs to the end and returns units 2 to 4, (2, 99) returns the same, and (3, 1)
        // has its end raised to 3 and returns an empty text.
        start = std::clamp(start, 0, size);
        end = end < 0 ? size : std::clamp(end, start, size);
        return sd_bus_reply_method_return(M, "s", Utf8(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))).c_str());
    });
}

const sd_bus_vtable TextVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", GetCharacterCount, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", GetZero, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", GetText, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

// ---- org.a11y.atspi.Cache: readers may ask for every object at once; the grids' parts are
// made on demand, so the cache is always empty and readers ask object by object.
int GetItems(sd_bus_message* M, void*, sd_bus_error*)
{
    // The full element type has to be given even for an array of no elements, as it is the reply's
    // signature and must equal the one in CacheVtable.
    return sd_bus_reply_method_return(M, "a((so)(so)(so)iiassusau)", 0);
}

const sd_bus_vtable CacheVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", GetItems, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace

// Needs a bridge whose bus is already open. The bridge's address becomes the userdata of each
// registration, so the bridge must outlive the slots. On a failure it returns false at once and
// leaves the slots made so far in Slots, for the caller to release.
bool AddAtspiInterfaces(TAtspiBridge& Bridge, std::vector<sd_bus_slot*>& Slots)
{
    struct TEntry {
        const char* Interface;
        const sd_bus_vtable* Vtable;
        sd_bus_object_find_t Find;
    };
    // Pairs each interface with its handlers and with the test that says which paths have it. The
    // pairing matters: the handlers dereference the feature that their Find function tested for.
    const TEntry entries[] = {
        {ATSPI_DBUS_INTERFACE_ACCESSIBLE, AccessibleVtable, FindAny},
        {ATSPI_DBUS_INTERFACE_APPLICATION, ApplicationVtable, FindRoot},
        {ATSPI_DBUS_INTERFACE_COMPONENT, ComponentVtable, FindComponent},
        {ATSPI_DBUS_INTERFACE_ACTION, ActionVtable, FindAction},
        {ATSPI_DBUS_INTERFACE_SELECTION, SelectionVtable, FindSelection},
        {ATSPI_DBUS_INTERFACE_TABLE, TableVtable, FindTable},
        {ATSPI_DBUS_INTERFACE_TABLE_CELL, TableCellVtable, FindTableCell},
        {ATSPI_DBUS_INTERFACE_TEXT, TextVtable, FindText},
    };
    for (const TEntry& e : entries) {
        sd_bus_slot* slot = nullptr;
        // A fallback vtable covers the prefix and all paths below it, so objects need no
        // registration as they come and go; the Find function decides for each path.
        if (sd_bus_add_fallback_vtable(Bridge.Bus(), &slot, AtspiObjectPrefix, e.Interface, e.Vtable, e.Find, &Bridge) < 0)
            return false;
        Slots.push_back(slot);
    }
    sd_bus_slot* cache = nullptr;
    // The cache has one fixed path outside the object prefix, so it is registered as a plain
    // object without a Find function.
    if (sd_bus_add_object_vtable(Bridge.Bus(), &cache, "/org/a11y/atspi/cache", ATSPI_DBUS_INTERFACE_CACHE, CacheVtable, &Bridge) < 0)
        return false;
    Slots.push_back(cache);
    return true;
}
