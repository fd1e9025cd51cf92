/*
 * Runs FormatDisplayMask over a table of texts, masks and expected results, so covering another
 * rule takes one more row. In a mask, # takes the next UTF-16 unit of the text, or a blank once
 * none is left. A star puts in the whole text, including what earlier slots took, and other
 * characters are copied as they are.
 */
#include "MaskFormat.h"

#include <gtest/gtest.h>

namespace {

using mask_format::FormatDisplayMask;

struct MaskCase {
    const char* Name;
    const char16_t* Value;
    const char16_t* Mask;
    const char16_t* Result;
};

// With ABC in "#-*-#" the first slot takes A, the star writes ABC, and the last slot is blank
// because a star uses the text up.
const MaskCase Cases[] = {
    // A slot, a star and literals, each alone and together.
    {"text fills every slot", u"ABCDE", u"###-##", u"ABC-DE"},
    {"short text leaves blank slots", u"AB", u"###-##", u"AB -  "},
    {"literal between slots", u"WXYZ", u"##/##", u"WX/YZ"},
    {"star inside literals", u"ABC", u"(*)", u"(ABC)"},
    {"star repeats what a slot took", u"AB", u"#*", u"AAB"},
    {"slot after star is blank", u"AB", u"*#", u"AB "},
    {"slots around a star", u"ABC", u"#-*-#", u"A-ABC- "},
    {"empty text in slots", u"", u"##", u"  "},
    // Text and mask of unequal length, and a mask with no slot.
    {"text past the last slot is dropped", u"ABCDEFG", u"##", u"AB"},
    {"mask without slots shows itself", u"ABC", u"(--)", u"(--)"},
    {"empty mask gives empty text", u"ABC", u"", u""},
    {"mask far longer than the text", u"A", u"#####", u"A    "},
    {"two stars each take the whole text", u"AB", u"*|*", u"AB|AB"},
    {"star on empty text", u"", u"<*>", u"<>"},
    {"surrogate pair counts as two slots", u"\U0001F600Z", u"##-#", u"\U0001F600-Z"},
    {"Hangul fills slots", u"가나다", u"#.##", u"가.나다"},
};

TEST(FormatDisplayMask, LaysTheTextThroughTheMask)
{
    for (const MaskCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FormatDisplayMask(c.Value, c.Mask), String(c.Result));
    }
}

} // namespace
