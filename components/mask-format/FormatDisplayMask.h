#pragma once
// Reshapes Value through Mask, one mask character at a time: '#' takes the next character of
// Value (a blank once Value is used up), '*' takes the whole of Value and uses it up, and any
// other character stands for itself. There is no escape character. Without '*' the result is
// exactly as long as the mask; characters of Value past the last '#' are dropped.
//
//   FormatDisplayMask(u"ABCDE", u"###-##") == u"ABC-DE"
//   FormatDisplayMask(u"AB", u"#*")        == u"AAB"

#include "TickrowExport.h"
#include "UnicodeString.h"

namespace mask_format {

TICKROW_API String FormatDisplayMask(const String& Value, const String& Mask);

} // namespace mask_format
