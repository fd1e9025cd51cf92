/*
 * Combines two rectangles edge by edge into their overlap, or into the smallest one around both,
 * where an empty input does not count.
 */
#include "Types.h"

#include <algorithm>

TRect IntersectRect(const TRect& A, const TRect& B)
{
    TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
    // Rectangles that merely touch, 0 to 10 and 10 to 20, do not overlap.
    if (R.IsEmpty())
        return {};
    return R;
}

TRect UnionRect(const TRect& A, const TRect& B)
{
    if (A.IsEmpty())
        return B;
    if (B.IsEmpty())
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)};
}
