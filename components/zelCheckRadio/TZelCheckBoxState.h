#pragma once
// The three states of the owner-drawn check box, also the state a grid column maps field values to.

#include "CheckGlyph.h"

#include <cstdint>

namespace zelCheckRadio {

enum TZelCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

// The glyph that shows State; anything past cbGrayed shows grayed.
constexpr TCheckGlyphState CheckGlyphState(TZelCheckBoxState State)
{
    switch (State) {
    case cbUnchecked: return TCheckGlyphState::Unchecked;
    case cbChecked: return TCheckGlyphState::Checked;
    default: return TCheckGlyphState::Grayed;
    }
}

} // namespace zelCheckRadio
