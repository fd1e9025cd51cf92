#include "TAccessibleRecorder.h"

#include "StrCat.h"

TAccessibleRecorder::TAccessibleRecorder() : FPrevious(SetAccessibleSink(this)) {}

TAccessibleRecorder::~TAccessibleRecorder()
{
    SetAccessibleSink(FPrevious);
}

void TAccessibleRecorder::AccessibleEvent(const TAccessibleEvent& Event)
{
    FEvents.push_back(Event);
}

namespace {

std::string Where(const TAccessibleId& Id)
{
    switch (Id.Part) {
    case TAccessiblePart::Control: return "control";
    case TAccessiblePart::Row: return "row " + std::to_string(Id.Row);
    case TAccessiblePart::Cell: return "cell " + std::to_string(Id.Row) + "," + std::to_string(Id.Column);
    case TAccessiblePart::Item: return "item " + std::to_string(Id.Row);
    }
    return "?";
}

} // namespace

std::string TAccessibleRecorder::Line(const TAccessibleEvent& Event)
{
    std::string line = Where(Event.Source) + " " + AccessibleEventName(Event.Kind);
    if (Event.Kind == TAccessibleEventKind::ActiveDescendantChanged)
        line += StrCat(" ", Where(Event.Child));
    if (Event.Kind == TAccessibleEventKind::StateChanged)
        line += std::string(":") + AccessibleStateName(Event.State) + (Event.Value ? " 1" : " 0");
    if (Event.Kind == TAccessibleEventKind::ChildrenChanged)
        line += StrCat(Event.Value ? ":add " : ":remove ", std::to_string(Event.Offset));
    if (Event.Kind == TAccessibleEventKind::TextChanged)
        line += StrCat(" at ", std::to_string(Event.Offset), " -", std::to_string(Event.Removed), " +", std::to_string(Event.Inserted));
    return line;
}

std::vector<std::string> TAccessibleRecorder::Lines() const
{
    std::vector<std::string> lines;
    for (const TAccessibleEvent& event : FEvents)
        lines.push_back(Line(event));
    return lines;
}
