/*
 * Answers metric queries from a table in memory that starts with fixed values and can be
 * overwritten entry by entry. GetSystemMetrics scales the density-dependent sizes on each read, so
 * a change of density leaves the table alone and rounding does not build up.
 */
#include "Gdi.h"

#include <cmath>
#include <map>

namespace {

// Values of a desktop at 96 pixels per inch; the window manager sets the screen's.
std::map<int, int>& Metrics()
{
    static std::map<int, int> m = {
        {SM_CXSCREEN, 1024},     {SM_CYSCREEN, 768},      {SM_CXVSCROLL, 17},     {SM_CYHSCROLL, 17},
        {SM_CYCAPTION, 22},      {SM_CXBORDER, 1},        {SM_CYBORDER, 1},       {SM_CXFIXEDFRAME, 3},
        {SM_CYFIXEDFRAME, 3},    {SM_CYVTHUMB, 17},       {SM_CXHTHUMB, 17},      {SM_CXICON, 32},
        {SM_CYICON, 32},         {SM_CXCURSOR, 32},       {SM_CYCURSOR, 32},      {SM_CYMENU, 19},
        {SM_CXFULLSCREEN, 1024}, {SM_CYFULLSCREEN, 746},  {SM_CYVSCROLL, 17},     {SM_CXHSCROLL, 17},
        {SM_SWAPBUTTON, 0},      {SM_CXMIN, 112},         {SM_CYMIN, 27},         {SM_CXSIZE, 18},
        {SM_CYSIZE, 18},         {SM_CXSIZEFRAME, 4},     {SM_CYSIZEFRAME, 4},    {SM_CXDOUBLECLK, 4},
        {SM_CYDOUBLECLK, 4},     {SM_CMOUSEBUTTONS, 3},   {SM_CXEDGE, 2},         {SM_CYEDGE, 2},
        {SM_CXSMICON, 16},       {SM_CYSMICON, 16},       {SM_CYSMCAPTION, 17},   {SM_CXDRAG, 4},
        {SM_CYDRAG, 4},          {SM_CXMENUCHECK, 13},    {SM_CYMENUCHECK, 13},   {SM_MOUSEWHEELPRESENT, 1},
        {SM_CXVIRTUALSCREEN, 1024}, {SM_CYVIRTUALSCREEN, 768}, {SM_CMONITORS, 1},
    };
    return m;
}

int SystemDpi = 96;

// The parts of controls that the density scales; the rest are counts, flags, the screen or
// frames, which stay as listed.
bool FollowsDensity(int Index)
{
    // At 192 dpi SM_CXMENUCHECK, 13 in the table, reads as 26, while SM_CXICON stays 32.
    switch (Index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: case SM_CXMENUCHECK: case SM_CYMENUCHECK:
        return true;
    default:
        return false;
    }
}

} // namespace

int MulDiv(int A, int B, int C)
{
    // The product is taken in double, so it cannot overflow int, and halves round away from zero:
    // 17 * 144 / 96 is 25.5 and gives 26. C must not be zero.
    return static_cast<int>(std::lround(static_cast<double>(A) * B / C));
}

int GetSystemMetrics(int Index)
{
    auto it = Metrics().find(Index);
    if (it == Metrics().end())
        return 0;
    return FollowsDensity(Index) ? MulDiv(it->second, SystemDpi, 96) : it->second;
}

void SetSystemMetricsDpi(int Dpi)
{
    SystemDpi = Dpi;
}

void SetSystemMetric(int Index, int Value)
{
    // Scaled entries take their 96 dpi size: 20 stored for SM_CXVSCROLL reads back as 30 at 144
    // dpi.
    Metrics()[Index] = Value;
    if (Index == SM_CXSCREEN) {
        Metrics()[SM_CXFULLSCREEN] = Value;
        Metrics()[SM_CXVIRTUALSCREEN] = Value;
    } else if (Index == SM_CYSCREEN) {
        // A height of 1080 with the caption at 22 gives 1058. The caption is read now, so setting
        // it later does not update this entry.
        Metrics()[SM_CYFULLSCREEN] = Value - Metrics()[SM_CYCAPTION];
        Metrics()[SM_CYVIRTUALSCREEN] = Value;
    }
}
