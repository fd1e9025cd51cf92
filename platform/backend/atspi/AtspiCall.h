#pragma once
// What every interface handler shares: the call resolved to its accessible object, the
// arguments read by their signature, and replies built in one place, so no handler repeats
// the bus library's steps or lets an exception cross it.

#include "AtspiBus.h"
#include "TickrowExport.h"

#include <systemd/sd-bus.h>

#include <functional>
#include <string>
#include <tuple>

namespace atspi {

inline TAtspiBridge& BridgeOf(void* Userdata) { return *static_cast<TAtspiBridge*>(Userdata); }

TICKROW_API bool IsRoot(const char* Path);

inline std::string Utf8(const String& Text) { return StringToUTF8(Text); }

inline int ClampToInt(long long Value) { return Value > 0x7fffffff ? 0x7fffffff : static_cast<int>(Value); }

// One call on one path: the root stands for the application and has no object.
struct TICKROW_API TCall {
    sd_bus_message* Message;
    TAtspiBridge& Bridge;
    const char* Path;
    bool Root;
    TAccessiblePtr Object;
};

// Resolves a method call's object and runs Work on it; an error reply when the path names
// nothing any more, and an escaping exception becomes the call's error.
TICKROW_API int WithObject(sd_bus_message* M, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work);

// The same for a property read, which has a path but no message of its own.
TICKROW_API int WithProperty(const char* Path, void* Userdata, sd_bus_error* Error, const std::function<int(TCall&)>& Work);

// A property read whose value is one basic value of type Type, computed from the call.
template <typename F>
int AppendProperty(const char* Path, void* Userdata, sd_bus_error* Error, sd_bus_message* Reply, const char* Type, F Value)
{
    return WithProperty(Path, Userdata, Error, [&](TCall& C) { return sd_bus_message_append(Reply, Type, Value(C)); });
}

// A method call whose arguments of signature Types are read before Work runs with them.
template <typename... T, typename F>
int WithArgs(sd_bus_message* M, void* Userdata, sd_bus_error* Error, const char* Types, F Work)
{
    return WithObject(M, Userdata, Error, [&](TCall& C) {
        std::tuple<T...> args{};
        const int r = std::apply([&](T&... a) { return sd_bus_message_read(M, Types, &a...); }, args);
        return r < 0 ? r : std::apply([&](T&... a) { return Work(C, a...); }, args);
    });
}

// Builds the method's reply with Fill and sends it; the first failing step's code is returned.
TICKROW_API int Reply(sd_bus_message* Call, const std::function<int(sd_bus_message*)>& Fill);

// A reply of one array whose items Append writes one by one.
template <typename Items, typename F>
int ReplyArray(sd_bus_message* Call, const char* ItemType, const Items& List, F Append)
{
    return Reply(Call, [&](sd_bus_message* reply) {
        int r = sd_bus_message_open_container(reply, 'a', ItemType);
        for (const auto& item : List)
            if (r >= 0)
                r = Append(reply, item);
        return r < 0 ? r : sd_bus_message_close_container(reply);
    });
}

// An object reference: the bridge's bus name and the object's path (the null path for none).
TICKROW_API int AppendRef(sd_bus_message* M, const TAtspiBridge& Bridge, const TAccessiblePtr& Object);
TICKROW_API int AppendRootRef(sd_bus_message* M, const TAtspiBridge& Bridge);
TICKROW_API int ReplyRef(TCall& C, const TAccessiblePtr& Object);

// Which objects carry which interface besides Accessible and Component.
inline bool HasAction(TAccessible& A) { return A.ActionCount() > 0; }
inline bool HasSelection(TAccessible& A) { return A.Selection() != nullptr; }
inline bool HasTable(TAccessible& A) { return A.Table() != nullptr; }
inline bool HasTableCell(TAccessible& A) { return A.TableCell() != nullptr; }
inline bool HasText(TAccessible& A) { return A.HasText(); }

// The handlers' tables, one file each.
TICKROW_API extern const sd_bus_vtable AccessibleVtable[];
TICKROW_API extern const sd_bus_vtable ApplicationVtable[];
TICKROW_API extern const sd_bus_vtable ComponentVtable[];
TICKROW_API extern const sd_bus_vtable ActionVtable[];
TICKROW_API extern const sd_bus_vtable SelectionVtable[];
TICKROW_API extern const sd_bus_vtable TableVtable[];
TICKROW_API extern const sd_bus_vtable TableCellVtable[];
TICKROW_API extern const sd_bus_vtable TextVtable[];
TICKROW_API extern const sd_bus_vtable CacheVtable[];

} // namespace atspi
