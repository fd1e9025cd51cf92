#pragma once
// Named values the platform's property tables use, for units that publish properties of the
// same types: colours, cursors, modal results and character sets.
//
//   ColorProp<TZelDBGrid>(u"SelectedForeColor", &TZelDBGrid::SelectedForeColor,
//                         &TZelDBGrid::SetSelectedForeColor, clWindowText)

#include "PropertyTables.h"
#include "TickrowExport.h"

#include <utility>
#include <vector>

using TIdentList = std::vector<std::pair<String, long long>>;

TICKROW_API const TIdentList& ColorIdents();
TICKROW_API const TIdentList& CursorIdents();
TICKROW_API const TIdentList& ModalResultIdents();
TICKROW_API const TIdentList& CharsetIdents();

template <typename T, typename G, typename S>
TPropInfo ColorProp(String Name, G Get, S Set, std::optional<long long> Default = std::nullopt)
{
    return ColorProp<T>(std::move(Name), Get, Set, ColorIdents(), Default);
}
