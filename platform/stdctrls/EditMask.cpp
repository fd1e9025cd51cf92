/*
 * Parses an edit mask into slots and converts between the edit text, which has one character per
 * slot, and the plain value a program stores. The constructor splits off the option fields first
 * and then turns the mask body into slots, stamping each with the case conversion in force at that
 * point. Everything after that only reads the slots: Accept judges single characters, and laying a
 * value over the mask goes through it, so typed and assigned text obey the same rules. A mask
 * without slots passes text through unchanged.
 */
#include "EditMask.h"

#include "Exceptions.h"
#include "SysUtils.h"

#include <algorithm>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Letters beyond ASCII count as letters: the mask is about what a person may type, and a
// name field must take "Müller" or Hangul.
bool IsLetter(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return true;
    // Leaves out the multiplication and division signs, which sit among the Latin-1 letters, and
    // surrogates, which are halves of a character.
    return c >= 0x00C0 && c != 0x00D7 && c != 0x00F7 && !(c >= 0xD800 && c <= 0xDFFF);
}

char16_t ToUpper(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 32);
    // Latin-1 keeps its pairs 32 apart like ASCII, so 0xE9 becomes 0xC9. 0xDF and 0xFF stay as
    // they are, having no capital at that distance.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)
        return static_cast<char16_t>(c - 32);
    return c;
}

char16_t ToLower(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)
        return static_cast<char16_t>(c + 32);
    return c;
}

String Quoted(const String& Mask) { return u"\"" + Mask + u"\""; }

} // namespace

TEditMask::TEditMask(const String& Mask) : FMask(Mask)
{
    // Fields after the mask: the last two ';' that are not escaped.
    String body = Mask;
    std::vector<String> fields;
    {
        String current;
        for (std::size_t i = 0; i < Mask.size(); ++i) {
            // An escaped pair is copied whole, backslash included: its ';' does not split the
            // mask, and the slot loop below still sees the escape. A lone backslash at the end
            // falls through to the last branch and is refused in that loop.
            if (Mask[i] == u'\\' && i + 1 < Mask.size()) {
                current += Mask[i];
                current += Mask[++i];
            } else if (Mask[i] == u';') {
                fields.push_back(current);
                current.clear();
            } else {
                current += Mask[i];
            }
        }
        fields.push_back(current);
    }
    if (fields.size() > 3)
        throw EConvertError(u"Edit mask " + Quoted(Mask) + u" has more than three fields");
    body = fields[0];
    if (fields.size() >= 2) {
        if (fields[1] == u"0")
            FSaveLiterals = false;
        else if (fields[1] == u"1" || fields[1].empty())
            FSaveLiterals = true;
        else
            throw EConvertError(u"Edit mask " + Quoted(Mask) + u": save-literals field must be 0 or 1, not " + Quoted(fields[1]));
    }
    if (fields.size() == 3) {
        if (fields[2].size() > 1)
            throw EConvertError(u"Edit mask " + Quoted(Mask) + u": blank field must be one character, not " + Quoted(fields[2]));
        // An empty third field keeps the default blank.
        if (fields[2].size() == 1)
            FBlank = fields[2][0];
    }

    TCase kase = TCase::None;
    // Case marks and '!' set state and add no slot, so slot numbers count characters of the edit
    // text, not of the mask: ">LL-00" has five slots, the first two upper case.
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char16_t c = body[i];
        TSlot slot;
        slot.Case = kase;
        switch (c) {
        case u'\\':
            if (i + 1 >= body.size())
                throw EConvertError(u"Edit mask " + Quoted(Mask) + u" ends with an escape character");
            // Taken as it stands, so "\0" shows a zero instead of asking for a digit.
            slot.Literal = body[++i];
            FSlots.push_back(slot);
            continue;
        case u'>':
            kase = TCase::Upper;
            continue;
        case u'<':
            // "<>" has to be recognised as a pair here; read singly, its '>' would switch to upper
            // case.
            if (i + 1 < body.size() && body[i + 1] == u'>') {
                kase = TCase::None;
                ++i;
            } else {
                kase = TCase::Lower;
            }
            continue;
        case u'!':
            // Holds for the whole mask wherever it stands, unlike the case marks, which act only
            // on what follows.
            FLeadingBlanks = true;
            continue;
        case u'0': slot.Kind = TKind::Digit; slot.Required = true; break;
        case u'9': slot.Kind = TKind::Digit; break;
        case u'#': slot.Kind = TKind::DigitOrSign; break;
        case u'L': slot.Kind = TKind::Letter; slot.Required = true; break;
        case u'l': slot.Kind = TKind::Letter; break;
        case u'A': slot.Kind = TKind::AlphaNum; slot.Required = true; break;
        case u'a': slot.Kind = TKind::AlphaNum; break;
        case u'C': slot.Kind = TKind::AnyChar; slot.Required = true; break;
        case u'c': slot.Kind = TKind::AnyChar; break;
        case u'_': slot.Literal = u' '; break;
        // The separators are read once, while parsing; a later change of FormatSettings does not
        // reach a mask already built.
        case u':': slot.Literal = FormatSettings.TimeSeparator; break;
        case u'/': slot.Literal = FormatSettings.DateSeparator; break;
        default: slot.Literal = c; break;
        }
        FSlots.push_back(slot);
    }
}

const TEditMask::TSlot& TEditMask::Slot(int Pos) const
{
    CheckListIndex(Pos, Length());
    return FSlots[static_cast<std::size_t>(Pos)];
}

String TEditMask::BlankEditText() const
{
    String out;
    out.reserve(FSlots.size());
    for (const TSlot& s : FSlots)
        out += s.Kind == TKind::Literal ? s.Literal : FBlank;
    return out;
}

std::optional<char16_t> TEditMask::Accept(int Pos, char16_t Ch) const
{
    // A position outside the mask is refused quietly, so callers may offer the one past the last
    // slot.
    if (Pos < 0 || Pos >= Length())
        return std::nullopt;
    const TSlot& s = FSlots[static_cast<std::size_t>(Pos)];
    bool ok = false;
    switch (s.Kind) {
    case TKind::Literal: ok = false; break;
    case TKind::Digit: ok = IsDigit(Ch); break;
    case TKind::DigitOrSign: ok = IsDigit(Ch) || Ch == u'+' || Ch == u'-'; break;
    case TKind::Letter: ok = IsLetter(Ch); break;
    case TKind::AlphaNum: ok = IsLetter(Ch) || IsDigit(Ch); break;
    // Control characters and DEL are refused even where any character will do.
    case TKind::AnyChar: ok = Ch >= u' ' && Ch != 0x7F; break;
    }
    if (!ok)
        return std::nullopt;
    if (s.Case == TCase::Upper)
        return ToUpper(Ch);
    if (s.Case == TCase::Lower)
        return ToLower(Ch);
    return Ch;
}

int TEditMask::NextInput(int Pos) const
{
    // Negative positions are raised to 0 because IsLiteral checks its index. With "99-99",
    // position 2 gives 3, and position 5 gives 5, the length.
    for (int i = std::max(Pos, 0); i < Length(); ++i)
        if (!IsLiteral(i))
            return i;
    return Length();
}

int TEditMask::PrevInput(int Pos) const
{
    for (int i = std::min(Pos, Length()) - 1; i >= 0; --i)
        if (!IsLiteral(i))
            return i;
    return -1;
}

String TEditMask::TextFromEditText(const String& EditText) const
{
    if (!IsMasked())
        return EditText;
    String out;
    for (int i = 0; i < Length(); ++i) {
        // Edit text shorter than the mask counts as blank for the rest; characters past the last
        // slot are ignored.
        const char16_t c = i < static_cast<int>(EditText.size()) ? EditText[static_cast<std::size_t>(i)] : FBlank;
        if (IsLiteral(i)) {
            if (FSaveLiterals)
                out += FSlots[static_cast<std::size_t>(i)].Literal;
        } else {
            // Blanks become spaces so that gaps inside the value survive: with "99-99;0", the edit
            // text "1_-2_" gives "1 2 ", trimmed to "1 2".
            out += c == FBlank ? u' ' : c;
        }
    }
    // Empty optional slots are blanks at one end of the text, not part of the value.
    if (FLeadingBlanks) {
        // Only the leading end is trimmed under '!': " 12 " becomes "12 ". Text of nothing but
        // spaces becomes empty in both branches.
        std::size_t first = out.find_first_not_of(u' ');
        out.erase(0, first == String::npos ? out.size() : first);
    } else {
        std::size_t last = out.find_last_not_of(u' ');
        out.erase(last == String::npos ? 0 : last + 1);
    }
    return out;
}

String TEditMask::EditTextFromText(const String& Text) const
{
    if (!IsMasked())
        return Text;
    String out;
    std::size_t t = 0;
    for (const TSlot& s : FSlots) {
        if (s.Kind == TKind::Literal) {
            // A literal in Text is consumed only where it matches, so "1234" and "12-34" both fill
            // "99-99" as "12-34".
            if (t < Text.size() && Text[t] == s.Literal)
                ++t;
            out += s.Literal;
            continue;
        }
        if (t >= Text.size()) {
            out += FBlank;
            continue;
        }
        // The character is used up even when refused, which keeps later ones in their slots: "1 2"
        // over "99-99" gives "1_-2_", undoing the conversion in TextFromEditText.
        const auto c = Accept(static_cast<int>(&s - FSlots.data()), Text[t++]);
        out += c ? *c : FBlank;
    }
    return out;
}

int TEditMask::FirstMissing(const String& EditText) const
{
    for (int i = 0; i < Length(); ++i) {
        const TSlot& s = FSlots[static_cast<std::size_t>(i)];
        if (!s.Required)
            continue;
        const char16_t c = i < static_cast<int>(EditText.size()) ? EditText[static_cast<std::size_t>(i)] : FBlank;
        // A space counts as missing too, even in a 'C' slot, where Accept lets it be typed.
        if (c == FBlank || c == u' ')
            return i;
    }
    return -1;
}

String FormatMaskText(const String& EditMask, const String& Value)
{
    // Parses the mask on every call, and a malformed one raises EConvertError from here.
    const TEditMask mask(EditMask);
    return mask.EditTextFromText(Value);
}
