// org.a11y.atspi.Selection: the ticked children of a list or a grid.

#include "AtspiCall.h"

namespace atspi {

namespace {

// One call on the selection with a child's index, answered yes or no.
int SelectionCall(sd_bus_message* M, void* U, sd_bus_error* E, bool (*Call)(TAccessibleSelection&, int))
{
    // Selection() can be dereferenced because FindWhere with HasSelection admits only objects that
    // have one. Call is a plain function pointer, so the lambdas passed in must not capture
    // anything.
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int index) {
        return sd_bus_reply_method_return(M, "b", Call(*C.Object->Selection(), index) ? 1 : 0);
    });
}

int GetNSelectedChildren(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // The count is narrowed to the 32-bit "i" of the property, stopping at 2,147,483,647.
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return ClampToInt(C.Object->Selection()->SelectedCount()); });
}
// The index counts within the selected children, not within all of them: with children 2, 5 and 9
// selected in that order, index 1 means child 5. An answer of null goes out as the null path.
int GetSelectedChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [](TCall& C, int index) { return ReplyRef(C, C.Object->Selection()->SelectedChild(index)); });
}
// Here the index is the child's place among all children. DeselectChild makes the same call with
// false.
int SelectChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) { return S.SelectChild(I, true); });
}
int DeselectChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) { return S.SelectChild(I, false); });
}
int DeselectSelectedChild(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) {
        // Translates a place in the selection into a place among all children, since SelectChild
        // expects the latter. With children 2, 5 and 9 selected, index 1 finds child 5, whose
        // IndexInParent is then deselected. Passing the index on directly would address child 1. A
        // missing child answers false and changes nothing.
        TAccessiblePtr child = S.SelectedChild(I);
        return child && S.SelectChild(child->IndexInParent(), false);
    });
}
int IsChildSelected(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return SelectionCall(M, U, E, [](TAccessibleSelection& S, int I) { return S.IsChildSelected(I); });
}
// Takes no index, so it bypasses SelectionCall; the answer is whatever the selection reports.
int SelectAll(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) { return sd_bus_reply_method_return(M, "b", C.Object->Selection()->SelectAll() ? 1 : 0); });
}
int ClearSelection(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) { return sd_bus_reply_method_return(M, "b", C.Object->Selection()->ClearSelection() ? 1 : 0); });
}

} // namespace

// DeselectSelectedChild and DeselectChild have the same signature but count differently, so
// swapping their handlers would go unnoticed by sd-bus.
const sd_bus_vtable SelectionVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NSelectedChildren", "i", GetNSelectedChildren, 0, 0),
    SD_BUS_METHOD("GetSelectedChild", "i", "(so)", GetSelectedChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SelectChild", "i", "b", SelectChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("DeselectSelectedChild", "i", "b", DeselectSelectedChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsChildSelected", "i", "b", IsChildSelected, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SelectAll", "", "b", SelectAll, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ClearSelection", "", "b", ClearSelection, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("DeselectChild", "i", "b", DeselectChild, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
