// org.a11y.atspi.Component: where an object is on screen. Window-relative asks get screen
// coordinates too.

#include "AtspiCall.h"

#include <atspi/atspi-constants.h>

#include <algorithm>

namespace atspi {

namespace {

// The coordinate type is read because the signature carries it, then ignored. The four numbers go
// out as one structure, left and top before width and height, whereas GetPosition and GetSize send
// two separate values.
int GetExtents(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<std::uint32_t>(M, U, E, "u", [&](TCall& C, std::uint32_t) {
        const TRect r = C.Object->ScreenBounds();
        return sd_bus_reply_method_return(M, "(iiii)", r.Left, r.Top, r.Width(), r.Height());
    });
}
int GetPosition(sd_bus_message* M, void* U, sd_bus_error* E)
{
    // The declared coordinate argument is not needed, so it stays unread and WithObject is enough.
    return WithObject(M, U, E, [&](TCall& C) {
        const TRect r = C.Object->ScreenBounds();
        return sd_bus_reply_method_return(M, "ii", r.Left, r.Top);
    });
}
int GetSize(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        const TRect r = C.Object->ScreenBounds();
        return sd_bus_reply_method_return(M, "ii", r.Width(), r.Height());
    });
}
// Tests the object's own screen rectangle and no children, taking x and y as screen coordinates
// whatever type the caller named.
int Contains(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int, int, std::uint32_t>(M, U, E, "iiu", [&](TCall& C, int x, int y, std::uint32_t) {
        return sd_bus_reply_method_return(M, "b", C.Object->ScreenBounds().Contains(TPoint{x, y}) ? 1 : 0);
    });
}
// Looks at direct children only, in index order, and the first whose rectangle holds the point
// wins, so of two overlapping children the lower index is returned. A point that hits no child
// answers the null path, even when it lies inside the object itself.
int GetAccessibleAtPoint(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int, int, std::uint32_t>(M, U, E, "iiu", [](TCall& C, int x, int y, std::uint32_t) {
        TAccessiblePtr hit;
        // Bounds the work on a huge table, as ChildrenOf does: of 1,000,000 children only the
        // first 65,536 are tried. The explicit type is needed because std::min wants both
        // arguments alike.
        const long long count = std::min<long long>(C.Object->ChildCount(), 65536);
        for (long long i = 0; i < count && !hit; ++i)
            if (TAccessiblePtr child = C.Object->ChildAt(i); child && child->ScreenBounds().Contains(TPoint{x, y}))
                hit = child;
        return ReplyRef(C, hit);
    });
}
int GetLayer(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "u", ATSPI_LAYER_WIDGET); }
// The "n" type is a signed 16-bit number, unlike the "i" used elsewhere.
int GetMDIZOrder(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "n", static_cast<std::int16_t>(0)); }
int GetAlpha(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "d", 1.0); }
// Answers false without touching the focus, so a reader learns that the request was not carried
// out.
int GrabFocus(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "b", 0); }

} // namespace

// FindWhere with HasComponent offers this table for each object below the root, but not for the
// root, so C.Object is set in the handlers.
const sd_bus_vtable ComponentVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Contains", "iiu", "b", Contains, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", GetAccessibleAtPoint, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", GetExtents, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetPosition", "u", "ii", GetPosition, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSize", "", "ii", GetSize, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetLayer", "", "u", GetLayer, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", GetMDIZOrder, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GrabFocus", "", "b", GrabFocus, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetAlpha", "", "d", GetAlpha, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
