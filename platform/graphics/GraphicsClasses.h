#pragma once
// The graphics layer's entries in the class registry: TFont's published properties, and the
// named values of colours and character sets for any table that publishes a colour:
//
//   ColorProp<TZelDBGrid>(u"SelectedForeColor", &TZelDBGrid::SelectedForeColor,
//                         &TZelDBGrid::SetSelectedForeColor, clWindowText)

#include "PropertyTables.h"
#include "TickrowExport.h"

#include <utility>
#include <vector>

using TIdentList = std::vector<std::pair<String, long long>>;

TICKROW_API const TIdentList& ColorIdents();
TICKROW_API const TIdentList& CharsetIdents();

template <typename T, typename G, typename S>
TPropInfo ColorProp(String Name, G Get, S Set, std::optional<long long> Default = std::nullopt)
{
    return ColorProp<T>(std::move(Name), Get, Set, ColorIdents(), Default);
}

// Registers TFont into Registry.
TICKROW_API void RegisterGraphicsClasses(TClassRegistry& Registry);
