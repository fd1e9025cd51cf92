/*
 * Keeps a list of rectangles in which none lies inside another. Both the Add for regions and
 * Intersect pass their parts through the Add for one rectangle, so their results keep that rule
 * and the limit of MaxRects. Parts may still overlap.
 */
#include "TDirtyRegion.h"

#include <limits>

namespace {

// Computed in long long, since 100000 by 50000 is already too much for a 32-bit int.
long long Area(const TRect& R)
{
    return static_cast<long long>(R.Width()) * R.Height();
}

bool Contains(const TRect& Outer, const TRect& Inner)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right && Inner.Bottom <= Outer.Bottom;
}

TRect Union(const TRect& A, const TRect& B)
{
    return UnionRect(A, B);
}

} // namespace

TRect TDirtyRegion::Bounds() const
{
    TRect r;
    for (const TRect& part : FRects)
        r = r.IsEmpty() ? part : Union(r, part);
    return r;
}

void TDirtyRegion::Add(const TRect& R)
{
    if (R.IsEmpty())
        return;
    for (const TRect& part : FRects)
        if (Contains(part, R))
            return;
    std::erase_if(FRects, [&](const TRect& part) { return Contains(R, part); });
    FRects.push_back(R);
    if (FRects.size() > MaxRects)
        MergeClosest();
}

void TDirtyRegion::Add(const TDirtyRegion& Other)
{
    for (const TRect& part : Other.FRects)
        Add(part);
}

TDirtyRegion TDirtyRegion::Intersect(const TRect& Clip) const
{
    TDirtyRegion r;
    for (const TRect& part : FRects)
        r.Add(IntersectRect(part, Clip));
    return r;
}

void TDirtyRegion::MergeClosest()
{
    std::size_t a = 0, b = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < FRects.size(); ++i)
        for (std::size_t j = i + 1; j < FRects.size(); ++j) {
            // Two 10 by 10 squares side by side grow by 200 - 100 - 100 = 0; with a gap of 10
            // between them, by 100. Overlap can make it negative.
            const long long growth = Area(Union(FRects[i], FRects[j])) - Area(FRects[i]) - Area(FRects[j]);
            if (growth < best) {
                best = growth;
                a = i;
                b = j;
            }
        }
    const TRect merged = Union(FRects[a], FRects[b]);
    // b is greater than a, so erasing b first leaves index a valid.
    FRects.erase(FRects.begin() + static_cast<std::ptrdiff_t>(b));
    FRects.erase(FRects.begin() + static_cast<std::ptrdiff_t>(a));
    // The merged rectangle may swallow others; adding it again drops them.
    Add(merged);
}
