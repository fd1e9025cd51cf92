#pragma once
// Geometry, alignment and set types shared by every layer.

#include "TickrowExport.h"

#include <cstdint>
#include <initializer_list>
#include <type_traits>

// A point in pixels.
struct TICKROW_API TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A width and a height in pixels.
struct TICKROW_API TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// How a text sits beside or in its box (a field's text in a cell: numbers to the right).
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The two sides only: a caption to the left or to the right of its glyph.
using TLeftRight = TAlignment;

// A rectangle in pixels, from its left-top corner to its right-bottom one.
// Right and bottom are exclusive, as on the platform the components were written for.
struct TICKROW_API TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
    TPoint TopLeft() const { return {Left, Top}; }
    TPoint BottomRight() const { return {Right, Bottom}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int X, int Y) { return {X, Y}; }
inline TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }
inline void InflateRect(TRect& R, int DX, int DY) { R.Left -= DX; R.Top -= DY; R.Right += DX; R.Bottom += DY; }
inline void OffsetRect(TRect& R, int DX, int DY) { R.Left += DX; R.Right += DX; R.Top += DY; R.Bottom += DY; }
TICKROW_API TRect IntersectRect(const TRect& A, const TRect& B);
TICKROW_API TRect UnionRect(const TRect& A, const TRect& B);
inline bool PtInRect(const TRect& R, TPoint P) { return R.Contains(P); }

// A set of an unscoped enumeration with at most 64 members, used like the platform's sets:
// TShiftState Shift{ssCtrl}; Shift.Contains(ssCtrl); Shift << ssShift; Options - TSet{dgEditing}.
template <typename E>
class TICKROW_API TSet {
    static_assert(std::is_enum_v<E>);
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items) { for (E e : Items) Bits |= Bit(e); }

    constexpr bool Contains(E e) const { return (Bits & Bit(e)) != 0; }
    constexpr bool Empty() const { return Bits == 0; }
    constexpr TSet& Include(E e) { Bits |= Bit(e); return *this; }
    constexpr TSet& Exclude(E e) { Bits &= ~Bit(e); return *this; }
    constexpr TSet& operator<<(E e) { return Include(e); }
    constexpr TSet& operator>>(E e) { return Exclude(e); }
    constexpr std::uint64_t Raw() const { return Bits; }
    static constexpr TSet FromRaw(std::uint64_t Raw) { TSet s; s.Bits = Raw; return s; }

    friend constexpr TSet operator+(TSet A, TSet B) { return FromRaw(A.Bits | B.Bits); }
    friend constexpr TSet operator-(TSet A, TSet B) { return FromRaw(A.Bits & ~B.Bits); }
    friend constexpr TSet operator*(TSet A, TSet B) { return FromRaw(A.Bits & B.Bits); }
    friend constexpr TSet operator+(TSet A, E e) { return A.Include(e); }
    friend constexpr TSet operator-(TSet A, E e) { return A.Exclude(e); }
    friend constexpr bool operator==(TSet A, TSet B) { return A.Bits == B.Bits; }

private:
    static constexpr std::uint64_t Bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
    std::uint64_t Bits = 0;
};
