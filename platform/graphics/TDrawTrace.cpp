/*
 * Collects drawing calls in the traces that are alive. Constructing a trace adds it to one shared
 * list and destroying it takes it out; Record walks that list and gives each trace whose filter
 * matches its own copy of the call. The query methods then search a trace's copies in the order
 * they were recorded, and a failed Last throws with the full dump as its message.
 */
#include "TDrawTrace.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

std::vector<TDrawTrace*>& ActiveTraces()
{
    // Holds plain pointers and owns nothing, so each trace has to remove itself in its destructor.
    static std::vector<TDrawTrace*> traces;
    return traces;
}

std::string RectText(const TRect& R)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%d,%d,%d,%d)", R.Left, R.Top, R.Right, R.Bottom);
    return buf;
}

bool Inside(const TRect& Inner, const TRect& Outer)
{
    // Shared edges count as inside, so a rectangle lies inside itself.
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

} // namespace

std::string TDrawCall::Describe() const
{
    char buf[160];
    std::snprintf(buf, sizeof buf, " type %u flags 0x%X colour $%08X text colour $%08X bk %d owner %p",
                  Type, Flags, static_cast<unsigned>(Color), static_cast<unsigned>(TextColor), BkMode, Owner);
    std::string s = Name + " " + RectText(Rect) + buf;
    if (!Text.empty())
        s += " \"" + StringToUTF8(Text) + "\"";
    // The buffer can be reused because its earlier text has already been appended to s.
    if (Name == "DrawElement") {
        std::snprintf(buf, sizeof buf, " element %d part %d state %d", static_cast<int>(Element.Element),
                      Element.Part, Element.State);
        s += buf;
    }
    return s;
}

TDrawTrace::TDrawTrace()
{
    ActiveTraces().push_back(this);
}

TDrawTrace::TDrawTrace(const void* Owner) : FOwner(Owner), FFiltered(true)
{
    ActiveTraces().push_back(this);
}

TDrawTrace::~TDrawTrace()
{
    auto& t = ActiveTraces();
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

bool TDrawTrace::Active()
{
    return !ActiveTraces().empty();
}

void TDrawTrace::Record(const TDrawCall& Call)
{
    // FFiltered is kept apart from FOwner so that a filter on a null owner differs from no filter:
    // it takes only calls without an owner tag.
    for (TDrawTrace* t : ActiveTraces())
        if (!t->FFiltered || t->FOwner == Call.Owner)
            t->FCalls.push_back(Call);
}

std::vector<TDrawCall> TDrawTrace::Named(std::string_view Name) const
{
    std::vector<TDrawCall> r;
    for (const auto& c : FCalls)
        if (c.Name == Name)
            r.push_back(c);
    return r;
}

int TDrawTrace::Count(std::string_view Name) const
{
    return static_cast<int>(std::count_if(FCalls.begin(), FCalls.end(), [&](const TDrawCall& c) { return c.Name == Name; }));
}

const TDrawCall& TDrawTrace::Last(std::string_view Name) const
{
    // Searches from the newest call backwards. The reference returned points into FCalls, so it is
    // valid only until the trace is cleared, destroyed or records another call.
    for (auto it = FCalls.rbegin(); it != FCalls.rend(); ++it)
        if (it->Name == Name)
            return *it;
    throw std::logic_error("no " + std::string(Name) + " call was traced; the trace holds:\n" + Dump());
}

const TDrawCall& TDrawTrace::Last(std::string_view Name, const TRect& Within) const
{
    for (auto it = FCalls.rbegin(); it != FCalls.rend(); ++it)
        if (it->Name == Name && Inside(it->Rect, Within))
            return *it;
    throw std::logic_error("no " + std::string(Name) + " call inside " + RectText(Within) +
                           " was traced; the trace holds:\n" + Dump());
}

bool TDrawTrace::Any(std::string_view Name, const TRect& Within) const
{
    return std::any_of(FCalls.begin(), FCalls.end(),
                       [&](const TDrawCall& c) { return c.Name == Name && Inside(c.Rect, Within); });
}

std::string TDrawTrace::Dump() const
{
    std::string s;
    for (const auto& c : FCalls)
        s += c.Describe() + "\n";
    return s;
}
