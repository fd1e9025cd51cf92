#pragma once
// What differs between the grids that carry the check-box selection rules. The selection and
// drawing suites run over every type in CheckBoxGrids; each rule they check holds for all of
// them alike unless a test reads one of these traits. A grid joins the suites with one traits
// type here and its entry in CheckBoxGrids.

#include "Tickrow.h"
#include "zelDBGrid.h"

#include <gtest/gtest.h>


// When the key rule redraws the header box.
enum class TKeyRule {
    // After every key the grid's KeyDown sees, also with the link inactive.
    EveryKey,
    // Only after keys that reach the data grid's own key handling: not while the link is
    // inactive, not for keys the grid does not accept, not after the grid's own deletion.
    KeysTheDataGridHandles,
};

struct TTickrowTraits {
    // The class a form gets for a TDBGrid when it uses unit Tickrow.
    using TGrid = Tickrow::TDBGrid;
    static constexpr bool MultiSelectCheckboxDefault = true;
    // The press redraws the header box at once, before any repaint of a cell.
    static constexpr bool HeaderRedrawAfterPress = true;
    static constexpr TKeyRule KeyRule = TKeyRule::EveryKey;
};

struct TZelDBGridTraits {
    using TGrid = zelDBGrid::TZelDBGrid;
    static constexpr bool MultiSelectCheckboxDefault = false;
    // The header box shows a press's change at its next repaint, key or header toggle.
    static constexpr bool HeaderRedrawAfterPress = false;
    static constexpr TKeyRule KeyRule = TKeyRule::KeysTheDataGridHandles;
};

// CTest names each case after its traits: CheckBoxGridSelection.Test<TTickrowTraits>.
using CheckBoxGrids = ::testing::Types<TTickrowTraits, TZelDBGridTraits>;
