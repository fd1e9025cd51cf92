#pragma once
// The three states of the owner-drawn check box, also the state a grid column maps field values to.

#include <cstdint>

namespace zelCheckRadio {

enum TZelCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

} // namespace zelCheckRadio
