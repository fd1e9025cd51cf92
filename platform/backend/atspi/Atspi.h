#pragma once
// The accessibility bridge: the program's accessible objects on the session's accessibility
// bus, where screen readers find them. It uses the controls' accessibility model and the bus
// library, nothing else of the program.

#include "TAccessible.h"
#include "TickrowExport.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The running accessibility bridge, owned by the program (StartAccessibilityBridge makes it).
class TICKROW_API TAccessibilityBridge {
public:
    virtual ~TAccessibilityBridge() = default;
};

// Connects when the session bus says accessibility is on, registers the program with the
// accessibility registry and serves readers from the message loop from then on. Without a
// session bus, with accessibility off, or when any step fails, answers nullptr and leaves
// nothing behind: no thread, no sink, no message.
TICKROW_API std::unique_ptr<TAccessibilityBridge> StartAccessibilityBridge(const String& ApplicationName);

// Object paths: the application is ".../root"; a control ".../<serial>", a grid's row
// ".../<serial>_r<row>" (header row: "_rh"), a cell "..._c<column>" after its row, a list's item
// ".../<serial>_i<index>". A path names the same object for as long as the object exists.
TICKROW_API std::string AccessiblePath(const TAccessibleId& Id);
// The id a path names; nullopt for the application's path or a path that names nothing.
TICKROW_API std::optional<TAccessibleId> AccessibleIdOfPath(std::string_view Path);
