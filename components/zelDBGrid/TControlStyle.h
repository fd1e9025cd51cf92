#pragma once
// What an extended-grid column shows in its cells: the field's text, a check box bound to the
// field's value, or a push button captioned with the field's text. Not the platform's
// control-style flags.

#include <cstdint>

namespace zelDBGrid {

enum TControlStyle : std::uint8_t { csNone, csCheckBox, csButton };

} // namespace zelDBGrid
