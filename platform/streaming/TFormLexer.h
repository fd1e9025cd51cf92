#pragma once
// Splits a form description (UTF-8) into tokens. Columns count characters, from 1.
// Strings arrive decoded: quoted runs and #n character codes joined into one token.

#include "FormSyntax.h"
#include "TickrowExport.h"

#include <string_view>

enum class TTokenKind { EndOfFile, Ident, Integer, Float, String, Binary, Symbol };

// One token of a form description: its kind, place and text or value.
struct TICKROW_API TFormToken {
    TTokenKind Kind = TTokenKind::EndOfFile;
    TSourcePos Pos;
    String Text;                      // Ident, String; the symbol character for Symbol
    long long Int = 0;                // Integer (unsigned magnitude; the parser applies a sign)
    double Float = 0;
    std::vector<std::uint8_t> Bytes;  // Binary
    bool Is(char16_t Symbol) const { return Kind == TTokenKind::Symbol && Text.size() == 1 && Text[0] == Symbol; }
};

class TICKROW_API TFormLexer {
public:
    TFormLexer(std::string_view Source, String SourceName);

    // Raises EFormError for an unterminated string, comment or binary block and for a
    // character that starts no token.
    TFormToken Next();
    const String& SourceName() const { return FSourceName; }

private:
    [[noreturn]] void Fail(TSourcePos Pos, const String& What) const;
    bool AtEnd() const { return FIndex >= FSource.size(); }
    unsigned char Peek(std::size_t Ahead = 0) const;
    void Advance();  // one character (a whole UTF-8 sequence), keeping line and column
    void SkipBlanksAndComments();
    TFormToken ReadNumber(TSourcePos Pos);
    TFormToken ReadString(TSourcePos Pos);
    TFormToken ReadBinary(TSourcePos Pos);

    std::string_view FSource;
    String FSourceName;
    std::size_t FIndex = 0;
    TSourcePos FPos;
};
