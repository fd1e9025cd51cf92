#pragma once
// What a screen reader sees of a control: a tree of accessible objects with a role, a name,
// states, bounds on the screen and actions, and the table, table-cell and selection facets of
// grids. Controls own one object each; the parts of a control (list items, grid rows and
// cells) are made on demand and found again by their id, so a grid of a million records makes
// only the objects a reader asks for. Changes reach the one installed sink as event notices.

#include "TickrowExport.h"
#include "Types.h"
#include "UnicodeString.h"

#include <cstdint>
#include <memory>
#include <vector>

class TControl;

enum class TAccessibleRole {
    Unknown, Frame, Dialog, Alert, Panel, PushButton, CheckBox, Text, Label, List, ListItem,
    Table, TableRow, TableCell, ColumnHeader, ScrollBar, Calendar, Window, DateEditor, Notification,
};

enum class TAccessibleState {
    Enabled, Sensitive, Visible, Showing, Focusable, Focused, Active, Checkable, Checked,
    Indeterminate, Selectable, Selected, MultiSelectable, Editable, SingleLine, Modal,
    ManagesDescendants, Pressed, Expandable, Expanded, HasPopup, Defunct,
};
using TAccessibleStates = TSet<TAccessibleState>;

// What a part is within its control.
enum class TAccessiblePart : unsigned char { Control, Row, Cell, Item };

// Names an object for as long as its control lives: the control's serial number (never reused
// in a process), and for a part its row and column (row -1: a grid's header row).
struct TICKROW_API TAccessibleId {
    std::uint64_t Object = 0;
    TAccessiblePart Part = TAccessiblePart::Control;
    int Row = 0;
    int Column = 0;
    friend bool operator==(const TAccessibleId&, const TAccessibleId&) = default;
};

class TAccessible;
using TAccessiblePtr = std::shared_ptr<TAccessible>;

// A table: its cells by row and column (the rows are records; the header row is not counted).
class TICKROW_API TAccessibleTable {
public:
    virtual ~TAccessibleTable() = default;
    virtual long long RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // nullptr outside the table.
    virtual TAccessiblePtr CellAt(long long Row, int Column) const = 0;
    virtual TAccessiblePtr ColumnHeader(int Column) const = 0;
    virtual String ColumnName(int Column) const = 0;
    virtual std::vector<long long> SelectedRows() const = 0;
    virtual bool IsRowSelected(long long Row) const = 0;
    // False when the table refuses (no data, selection switched off).
    virtual bool SelectRow(long long Row, bool Value) = 0;
};

// A cell's place in its table.
class TICKROW_API TAccessibleTableCell {
public:
    virtual ~TAccessibleTableCell() = default;
    virtual long long Row() const = 0;
    virtual int Column() const = 0;
    virtual TAccessiblePtr Table() const = 0;
};

// Selection among an object's children (child indexes as ChildAt counts them).
class TICKROW_API TAccessibleSelection {
public:
    virtual ~TAccessibleSelection() = default;
    virtual long long SelectedCount() const = 0;
    // The Index-th selected child; nullptr outside.
    virtual TAccessiblePtr SelectedChild(long long Index) const = 0;
    virtual bool IsChildSelected(long long Index) const = 0;
    virtual bool SelectChild(long long Index, bool Value) = 0;
    virtual bool SelectAll() = 0;
    virtual bool ClearSelection() = 0;
};

class TICKROW_API TAccessible : public std::enable_shared_from_this<TAccessible> {
public:
    virtual ~TAccessible() = default;

    virtual TAccessibleId Id() const = 0;
    virtual TAccessibleRole Role() const = 0;
    virtual String Name() const = 0;
    virtual String Description() const { return {}; }
    virtual TAccessibleStates States() const = 0;

    // nullptr for a top-level window (the bridge's application object stands above it).
    virtual TAccessiblePtr Parent() const = 0;
    virtual long long IndexInParent() const = 0;
    virtual long long ChildCount() const = 0;
    // nullptr outside 0 .. ChildCount - 1.
    virtual TAccessiblePtr ChildAt(long long Index) const = 0;
    // A part of this object (row, cell, item) by its id; nullptr when it is gone.
    virtual TAccessiblePtr FindPart(const TAccessibleId& Id) const { (void)Id; return nullptr; }

    // Screen coordinates; empty when not showing.
    virtual TRect ScreenBounds() const = 0;

    virtual int ActionCount() const { return 0; }
    virtual String ActionName(int Index) const { (void)Index; return {}; }
    // False when there is no such action or the object refuses it now.
    virtual bool DoAction(int Index) { (void)Index; return false; }

    // Readable text (an edit's text, a message's text); HasText false: no text facet.
    virtual bool HasText() const { return false; }
    virtual String Text() const { return {}; }

    virtual TAccessibleTable* Table() { return nullptr; }
    virtual TAccessibleTableCell* TableCell() { return nullptr; }
    virtual TAccessibleSelection* Selection() { return nullptr; }
};

// ---- event notices
enum class TAccessibleEventKind {
    StateChanged,      // State, Value
    SelectionChanged,
    NameChanged,
    ModelChanged,      // the rows were read again (re-query, records added or deleted)
    FocusChanged,      // Source has the focus now
    WindowShown,
    WindowHidden,
    TextChanged,       // Offset, Removed and Inserted count UTF-16 units of the text
    ActiveDescendantChanged, // Child is the part of Source that has the focus now
    ChildrenChanged,   // Child came among Source's children (Value) or left them, at index Offset
};

// A notice to readers: which object changed and how (a state, the selection, the name, the rows,
// the focus, a window shown or hidden, the text).
struct TICKROW_API TAccessibleEvent {
    TAccessibleEventKind Kind = TAccessibleEventKind::StateChanged;
    TAccessibleId Source;
    TAccessibleState State = TAccessibleState::Enabled;
    bool Value = false;
    int Offset = 0;
    int Removed = 0;
    int Inserted = 0;
    TAccessibleId Child{};
};

// Receives the notices while installed. One sink at a time: the bridge, or a test's recorder.
class TICKROW_API TAccessibleSink {
public:
    virtual ~TAccessibleSink() = default;
    virtual void AccessibleEvent(const TAccessibleEvent& Event) = 0;
};

// Installs Sink (nullptr uninstalls); answers the sink it replaced.
TICKROW_API TAccessibleSink* SetAccessibleSink(TAccessibleSink* Sink);
// Whether a sink listens: controls skip the work of their notices when none does.
TICKROW_API bool AccessibilityActive();
TICKROW_API void RaiseAccessibleEvent(const TAccessibleEvent& Event);
TICKROW_API void RaiseAccessibleStateChanged(const TAccessibleId& Source, TAccessibleState State, bool Value);

// ---- finding objects
// The object of control Object (its id's Object), or of one of its parts; nullptr when gone.
TICKROW_API TAccessiblePtr FindAccessible(const TAccessibleId& Id);
// The objects of the top-level windows that are showing, bottom of the z-order first.
TICKROW_API std::vector<TAccessiblePtr> AccessibleTopLevels();
// The control's object (made on first use).
TICKROW_API TAccessiblePtr AccessibleOf(TControl* Control);

// For control objects: a new serial and its place in the lookup of FindAccessible.
TICKROW_API std::uint64_t RegisterAccessible(const std::weak_ptr<TAccessible>& Object);
TICKROW_API void UnregisterAccessible(std::uint64_t Serial);

// Events, roles and states as short words ("state-changed:checked"), for records and traces.
TICKROW_API const char* AccessibleEventName(TAccessibleEventKind Kind);
TICKROW_API const char* AccessibleStateName(TAccessibleState State);
TICKROW_API const char* AccessibleRoleName(TAccessibleRole Role);
