#pragma once
// An edit mask of the usual kind, parsed once into one slot per character of the edit text.
//
//   "mask;save-literals;blank"   e.g. "!99/99/0000;1;_"
//   0 digit        9 digit, optional     # digit or sign, optional
//   L letter       l letter, optional    A letter or digit    a the same, optional
//   C any char     c any char, optional  \ the next character is a literal
//   > upper case from here   < lower case from here   <> no conversion from here
//   ! blanks of optional characters lead instead of trail in Text
//   : / the locale's time and date separators     _ a literal space
// Every other character is a literal. The second field '0' keeps literals out of Text;
// the third gives the character that shows an empty slot (default '_').

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <optional>
#include <vector>

// An edit mask read into its slots: what each character position takes, whether it must be filled,
// and the literals between.
class TICKROW_API TEditMask {
public:
    enum class TKind { Literal, Digit, DigitOrSign, Letter, AlphaNum, AnyChar };
    enum class TCase { None, Upper, Lower };

    // One character position of the mask.
    struct TSlot {
        TKind Kind = TKind::Literal;
        bool Required = false;
        TCase Case = TCase::None;
        char16_t Literal = 0;
    };

    TEditMask() = default;
    // Raises EConvertError naming the mask when it ends in a lone '\' or its save-literals
    // field is neither 0 nor 1.
    explicit TEditMask(const String& Mask);

    const String& Mask() const { return FMask; }
    bool IsMasked() const { return !FSlots.empty(); }
    int Length() const { return static_cast<int>(FSlots.size()); }
    const TSlot& Slot(int Pos) const;
    bool IsLiteral(int Pos) const { return Slot(Pos).Kind == TKind::Literal; }
    bool SaveLiterals() const { return FSaveLiterals; }
    char16_t BlankChar() const { return FBlank; }

    // The edit text with every input slot empty.
    String BlankEditText() const;
    // The character stored when Ch is typed into slot Pos (case converted), or nothing when
    // the slot refuses it. Literal slots refuse everything.
    std::optional<char16_t> Accept(int Pos, char16_t Ch) const;
    // The first input slot at or after Pos, or Length() when there is none.
    int NextInput(int Pos) const;
    // The last input slot before Pos, or -1.
    int PrevInput(int Pos) const;

    // Text as the program reads it: empty slots as spaces, literals only when saved.
    String TextFromEditText(const String& EditText) const;
    // Lays Text over the mask: literals in Text are matched where the mask has them,
    // characters a slot refuses leave it empty.
    String EditTextFromText(const String& Text) const;
    // The first required slot still empty, or -1 when the edit text is complete.
    int FirstMissing(const String& EditText) const;

private:
    String FMask;
    std::vector<TSlot> FSlots;
    bool FSaveLiterals = true;
    bool FLeadingBlanks = false;
    char16_t FBlank = u'_';
};

// Value formatted through EditMask, as a masked edit holding Value would show it.
TICKROW_API String FormatMaskText(const String& EditMask, const String& Value);
