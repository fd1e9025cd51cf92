/*
 * Collects accessibility notices while it exists and renders them as text on request. Construction
 * swaps it in as the sink and destruction puts the displaced one back, so nested recorders must be
 * destroyed in reverse order of creation. Events are stored raw and formatted only by Lines.
 */
#include "TAccessibleRecorder.h"

TAccessibleRecorder::TAccessibleRecorder() : FPrevious(SetAccessibleSink(this)) {}

TAccessibleRecorder::~TAccessibleRecorder()
{
    SetAccessibleSink(FPrevious);
}

void TAccessibleRecorder::AccessibleEvent(const TAccessibleEvent& Event)
{
    FEvents.push_back(Event);
}

// A cell in row 3, column 1 that becomes selected gives "cell 3,1 state-changed:selected 1";
// replacing one unit by three at offset 4 of a control's text gives "control text-changed at 4 -1
// +3".
std::string TAccessibleRecorder::Line(const TAccessibleEvent& Event)
{
    std::string where;
    const TAccessibleId& id = Event.Source;
    switch (id.Part) {
    case TAccessiblePart::Control: where = "control"; break;
    case TAccessiblePart::Row: where = "row " + std::to_string(id.Row); break;
    case TAccessiblePart::Cell: where = "cell " + std::to_string(id.Row) + "," + std::to_string(id.Column); break;
    case TAccessiblePart::Item: where = "item " + std::to_string(id.Row); break;
    }
    std::string line = where + " " + AccessibleEventName(Event.Kind);
    if (Event.Kind == TAccessibleEventKind::StateChanged)
        line += std::string(":") + AccessibleStateName(Event.State) + (Event.Value ? " 1" : " 0");
    if (Event.Kind == TAccessibleEventKind::TextChanged)
        line += " at " + std::to_string(Event.Offset) + " -" + std::to_string(Event.Removed) + " +" + std::to_string(Event.Inserted);
    return line;
}

std::vector<std::string> TAccessibleRecorder::Lines() const
{
    std::vector<std::string> lines;
    for (const TAccessibleEvent& event : FEvents)
        lines.push_back(Line(event));
    return lines;
}
