#pragma once
// What a window must paint again: a short list of rectangles rather than their union, so two
// rows far apart repaint as two rows and not as the band between them. Past a few rectangles
// the two whose union grows least are merged, which bounds the work per paint.

#include "TickrowExport.h"
#include "Types.h"

#include <vector>

class TICKROW_API TDirtyRegion {
public:
    static constexpr std::size_t MaxRects = 8;

    bool IsEmpty() const { return FRects.empty(); }
    const std::vector<TRect>& Rects() const { return FRects; }
    // The smallest rectangle holding every part; empty when the region is.
    TRect Bounds() const;

    void Add(const TRect& R);
    void Add(const TDirtyRegion& Other);
    // The parts inside Clip.
    TDirtyRegion Intersect(const TRect& Clip) const;
    void Clear() { FRects.clear(); }

private:
    void MergeClosest();

    std::vector<TRect> FRects;
};
