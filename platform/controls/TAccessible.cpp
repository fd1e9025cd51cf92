#include "TAccessible.h"

#include "Backend.h"
#include "TControlAccessible.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <unordered_map>

namespace {

TAccessibleSink* Sink = nullptr;

// The weak pointers keep no object alive. Serials start at 1, so a default id, whose Object is 0,
// finds nothing.
struct TRegistry {
    std::uint64_t Next = 1;
    std::unordered_map<std::uint64_t, std::weak_ptr<TAccessible>> Objects;
};

// Built on first call, so it is ready even for code that runs during static initialisation.
TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

} // namespace

// The sink is not owned. Callers keep the answer to put the earlier sink back.
TAccessibleSink* SetAccessibleSink(TAccessibleSink* NewSink)
{
    TAccessibleSink* previous = Sink;
    Sink = NewSink;
    return previous;
}

bool AccessibilityActive()
{
    return Sink != nullptr;
}

void RaiseAccessibleEvent(const TAccessibleEvent& Event)
{
    if (Sink)
        Sink->AccessibleEvent(Event);
}

void RaiseAccessibleStateChanged(const TAccessibleId& Source, TAccessibleState State, bool Value)
{
    RaiseAccessibleEvent({TAccessibleEventKind::StateChanged, Source, State, Value});
}

// The counter only goes up and erased serials are not handed out again, so an old id cannot reach
// a newer control.
std::uint64_t RegisterAccessible(const std::weak_ptr<TAccessible>& Object)
{
    TRegistry& registry = Registry();
    const std::uint64_t serial = registry.Next++;
    registry.Objects.emplace(serial, Object);
    return serial;
}

void UnregisterAccessible(std::uint64_t Serial)
{
    Registry().Objects.erase(Serial);
}

TAccessiblePtr FindAccessible(const TAccessibleId& Id)
{
    const auto& objects = Registry().Objects;
    const auto found = objects.find(Id.Object);
    if (found == objects.end())
        return nullptr;
    // The entry may outlive its object, so lock can still give null. On success the object is held
    // while FindPart runs.
    TAccessiblePtr object = found->second.lock();
    if (!object || Id.Part == TAccessiblePart::Control)
        return object;
    return object->FindPart(Id);
}

// Keeps the window manager's order, skipping hidden windows and those without a control.
std::vector<TAccessiblePtr> AccessibleTopLevels()
{
    std::vector<TAccessiblePtr> result;
    for (HWND wnd : WindowManagerTopLevels()) {
        TWinControl* control = FindControl(wnd);
        if (control && IsWindowVisible(wnd))
            result.push_back(AccessibleOf(control));
    }
    return result;
}

const char* AccessibleEventName(TAccessibleEventKind Kind)
{
    switch (Kind) {
    case TAccessibleEventKind::StateChanged: return "state-changed";
    case TAccessibleEventKind::SelectionChanged: return "selection-changed";
    case TAccessibleEventKind::NameChanged: return "name-changed";
    case TAccessibleEventKind::ModelChanged: return "model-changed";
    case TAccessibleEventKind::FocusChanged: return "focus";
    case TAccessibleEventKind::WindowShown: return "window-shown";
    case TAccessibleEventKind::WindowHidden: return "window-hidden";
    case TAccessibleEventKind::TextChanged: return "text-changed";
    case TAccessibleEventKind::ActiveDescendantChanged: return "active-descendant-changed";
    case TAccessibleEventKind::ChildrenChanged: return "children-changed";
    }
    return "?";
}

const char* AccessibleStateName(TAccessibleState State)
{
    // Indexed by the enumerator's value: a state added to TAccessibleState needs its name at the
    // same place here.
    static constexpr const char* names[] = {
        "enabled", "sensitive", "visible", "showing", "focusable", "focused", "active", "checkable", "checked",
        "indeterminate", "selectable", "selected", "multiselectable", "editable", "single-line", "modal",
        "manages-descendants", "pressed", "expandable", "expanded", "has-popup", "defunct"};
    const auto index = static_cast<std::size_t>(State);
    return index < std::size(names) ? names[index] : "?";
}

const char* AccessibleRoleName(TAccessibleRole Role)
{
    static constexpr const char* names[] = {
        "unknown", "frame", "dialog", "alert", "panel", "push button", "check box", "text", "label", "list",
        "list item", "table", "table row", "table cell", "column header", "scroll bar", "calendar", "window",
        "date editor", "notification"};
    const auto index = static_cast<std::size_t>(Role);
    return index < std::size(names) ? names[index] : "?";
}
