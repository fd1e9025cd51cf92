#pragma once
// The sizes of the cells along one axis of a grid (column widths or row heights): a default
// size and the few cells that differ from it. Only cells whose size differs cost memory, and
// every sum walks only those, so a grid of a million rows measures as fast as one of fifty.

#include "TickrowExport.h"

#include <algorithm>
#include <map>

class TICKROW_API TGridAxis {
public:
    int Count() const { return FCount; }
    // Cells added by a larger count take the default size; cells cut off are forgotten.
    void SetCount(int Value);

    int DefaultSize() const { return FDefaultSize; }
    // Every cell takes the new default size, the ones set on their own included.
    void SetDefaultSize(int Value);

    // The size of cell Index; the caller checks 0 <= Index < Count.
    int Size(int Index) const;
    void SetSize(int Index, int Value);

    // The total size of the cells First .. Last - 1 (0 when Last <= First).
    long long Sum(int First, int Last) const;

    // Moves cell From to position To, shifting the cells in between by one.
    void Move(int From, int To);

private:
    int FCount = 0;
    int FDefaultSize = 0;
    std::map<int, int> FSizes; // only the cells whose size is not FDefaultSize
};

// One axis as laid out in the client area: the fixed cells from pixel 0, then the scrolling
// cells from First on, each followed by its grid line of LineWidth pixels.
struct TICKROW_API TGridAxisView {
    const TGridAxis* Sizes = nullptr;
    int FixedCount = 0;
    int First = 0;        // first scrolling cell shown (TopRow / LeftCol)
    int LineWidth = 0;
    int ClientExtent = 0;

    int Count() const { return Sizes->Count(); }
    long long FixedExtent() const { return Sizes->Sum(0, FixedCount) + static_cast<long long>(FixedCount) * LineWidth; }

    // Pixel where cell Index starts, or -1 when it is scrolled away or past the client edge.
    long long Start(int Index) const
    {
        if (Index < 0 || Index >= Count())
            return -1;
        long long pos;
        if (Index < FixedCount)
            pos = Sizes->Sum(0, Index) + static_cast<long long>(Index) * LineWidth;
        else if (Index < First)
            return -1;
        else
            pos = FixedExtent() + Sizes->Sum(First, Index) + static_cast<long long>(Index - First) * LineWidth;
        return pos < ClientExtent ? pos : -1;
    }

    // The cell whose area (its line included) holds pixel P; -1 for none.
    int Locate(int P) const
    {
        if (P < 0 || P >= ClientExtent)
            return -1;
        long long pos = 0;
        for (int i = 0; i < FixedCount && i < Count(); ++i) {
            pos += Sizes->Size(i) + LineWidth;
            if (P < pos)
                return i;
        }
        for (int i = std::max(First, FixedCount); i < Count() && pos < ClientExtent; ++i) {
            pos += Sizes->Size(i) + LineWidth;
            if (P < pos)
                return i;
        }
        return -1;
    }

    // Scrolling cells shown entirely from First on.
    int FullyVisible() const
    {
        long long pos = FixedExtent();
        int n = 0;
        for (int i = First; i < Count(); ++i) {
            if (pos + Sizes->Size(i) > ClientExtent)
                break;
            ++n;
            pos += Sizes->Size(i) + LineWidth;
        }
        if (n == 0 && First < Count() && FixedExtent() < ClientExtent)
            n = 1;
        return n;
    }

    // The smallest First that shows cell Last entirely (as far as the space allows).
    int FirstForLast(int Last) const
    {
        const long long room = ClientExtent - FixedExtent();
        long long used = 0;
        int first = Last;
        for (int i = Last; i >= FixedCount; --i) {
            used += Sizes->Size(i);
            if (used > room && i != Last)
                break;
            first = i;
            used += LineWidth;
        }
        return std::max(first, FixedCount);
    }
};
