#pragma once
// A sink that keeps every notice in order, for tests and traces: installed for its lifetime,
// the sink before it comes back afterwards.

#include "TAccessible.h"
#include "TickrowExport.h"

#include <string>
#include <vector>

class TICKROW_API TAccessibleRecorder : public TAccessibleSink {
public:
    TAccessibleRecorder();
    ~TAccessibleRecorder() override;
    TAccessibleRecorder(const TAccessibleRecorder&) = delete;
    TAccessibleRecorder& operator=(const TAccessibleRecorder&) = delete;

    void AccessibleEvent(const TAccessibleEvent& Event) override;

    const std::vector<TAccessibleEvent>& Events() const { return FEvents; }
    // One line a notice: "<where> <event>[:<state> <0|1>]" (a text change adds
    // " at <offset> -<removed> +<inserted>", an active-descendant change the child's where, a
    // change of the children ":add <index>" or ":remove <index>"),
    // where is "control", "row R",
    // "cell R,C" or "item I"; row -1 is a grid's header row.
    std::vector<std::string> Lines() const;
    static std::string Line(const TAccessibleEvent& Event);
    void Clear() { FEvents.clear(); }

private:
    std::vector<TAccessibleEvent> FEvents;
    TAccessibleSink* FPrevious = nullptr;
};
