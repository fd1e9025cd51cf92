/*
 * Translates the accessibility model's roles and states into the numbers and names used on the
 * AT-SPI bus. A role maps straight to one constant. A set of states becomes a 64-bit mask in two
 * words: AtspiStateWords walks the model's states, and AtspiStateOf gives the bit number for each
 * one in the set. A single state change travels by name instead, through AtspiStateEventName.
 * Nothing is kept between calls, so they need no order.
 */
#include "AtspiBus.h"

#include <atspi/atspi-constants.h>

std::uint32_t AtspiRoleOf(TAccessibleRole Role)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a role is added.
    switch (Role) {
    case TAccessibleRole::Unknown: return ATSPI_ROLE_UNKNOWN;
    case TAccessibleRole::Frame: return ATSPI_ROLE_FRAME;
    case TAccessibleRole::Dialog: return ATSPI_ROLE_DIALOG;
    case TAccessibleRole::Alert: return ATSPI_ROLE_ALERT;
    case TAccessibleRole::Panel: return ATSPI_ROLE_PANEL;
    case TAccessibleRole::PushButton: return ATSPI_ROLE_PUSH_BUTTON;
    case TAccessibleRole::CheckBox: return ATSPI_ROLE_CHECK_BOX;
    case TAccessibleRole::Text: return ATSPI_ROLE_TEXT;
    case TAccessibleRole::Label: return ATSPI_ROLE_LABEL;
    case TAccessibleRole::List: return ATSPI_ROLE_LIST;
    case TAccessibleRole::ListItem: return ATSPI_ROLE_LIST_ITEM;
    case TAccessibleRole::Table: return ATSPI_ROLE_TABLE;
    case TAccessibleRole::TableRow: return ATSPI_ROLE_TABLE_ROW;
    case TAccessibleRole::TableCell: return ATSPI_ROLE_TABLE_CELL;
    case TAccessibleRole::ColumnHeader: return ATSPI_ROLE_COLUMN_HEADER;
    case TAccessibleRole::ScrollBar: return ATSPI_ROLE_SCROLL_BAR;
    case TAccessibleRole::Calendar: return ATSPI_ROLE_CALENDAR;
    case TAccessibleRole::Window: return ATSPI_ROLE_WINDOW;
    case TAccessibleRole::DateEditor: return ATSPI_ROLE_DATE_EDITOR;
    case TAccessibleRole::Notification: return ATSPI_ROLE_NOTIFICATION;
    }
    // Reached only by a value that is none of the enumerators above.
    return ATSPI_ROLE_UNKNOWN;
}

namespace {

// The result is a bit number, not a mask; AtspiStateWords does the shifting.
AtspiStateType AtspiStateOf(TAccessibleState State)
{
    switch (State) {
    case TAccessibleState::Enabled: return ATSPI_STATE_ENABLED;
    case TAccessibleState::Sensitive: return ATSPI_STATE_SENSITIVE;
    case TAccessibleState::Visible: return ATSPI_STATE_VISIBLE;
    case TAccessibleState::Showing: return ATSPI_STATE_SHOWING;
    case TAccessibleState::Focusable: return ATSPI_STATE_FOCUSABLE;
    case TAccessibleState::Focused: return ATSPI_STATE_FOCUSED;
    case TAccessibleState::Active: return ATSPI_STATE_ACTIVE;
    case TAccessibleState::Checkable: return ATSPI_STATE_CHECKABLE;
    case TAccessibleState::Checked: return ATSPI_STATE_CHECKED;
    case TAccessibleState::Indeterminate: return ATSPI_STATE_INDETERMINATE;
    case TAccessibleState::Selectable: return ATSPI_STATE_SELECTABLE;
    case TAccessibleState::Selected: return ATSPI_STATE_SELECTED;
    case TAccessibleState::MultiSelectable: return ATSPI_STATE_MULTISELECTABLE;
    case TAccessibleState::Editable: return ATSPI_STATE_EDITABLE;
    case TAccessibleState::SingleLine: return ATSPI_STATE_SINGLE_LINE;
    case TAccessibleState::Modal: return ATSPI_STATE_MODAL;
    case TAccessibleState::ManagesDescendants: return ATSPI_STATE_MANAGES_DESCENDANTS;
    case TAccessibleState::Pressed: return ATSPI_STATE_PRESSED;
    case TAccessibleState::Expandable: return ATSPI_STATE_EXPANDABLE;
    case TAccessibleState::Expanded: return ATSPI_STATE_EXPANDED;
    case TAccessibleState::HasPopup: return ATSPI_STATE_HAS_POPUP;
    case TAccessibleState::Defunct: return ATSPI_STATE_DEFUNCT;
    }
    return ATSPI_STATE_INVALID;
}

} // namespace

// Words must have room for two elements, and what they held before is overwritten. Word 0 takes
// bits 0 to 31, word 1 takes bits 32 to 63.
void AtspiStateWords(TAccessibleStates States, std::uint32_t Words[2])
{
    Words[0] = Words[1] = 0;
    // Counts on the enumerators running from 0 without gaps and on Defunct being the last: a state
    // added after it would not be reported.
    for (int i = 0; i <= static_cast<int>(TAccessibleState::Defunct); ++i) {
        const auto state = static_cast<TAccessibleState>(i);
        if (!States.Contains(state))
            continue;
        const unsigned bit = static_cast<unsigned>(AtspiStateOf(state));
        // The limit of 64 keeps the index within the two words. Bit 35, for example, lands in word
        // 1 as bit 3.
        if (bit != ATSPI_STATE_INVALID && bit < 64)
            Words[bit / 32] |= 1u << (bit % 32);
    }
}

// Used for the StateChanged signal, where the state goes out as text. A new state therefore needs
// a name here as well as a case in AtspiStateOf.
const char* AtspiStateEventName(TAccessibleState State)
{
    // The readers' names are the model's own words for every state this model has.
    return AccessibleStateName(State);
}
