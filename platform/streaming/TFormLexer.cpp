/*
 * Turns UTF-8 form text into tokens, one per call of Next. The constructor checks the whole text
 * for valid UTF-8, and the later steps rely on that. Next skips blanks and comments, picks the
 * token kind from the next character and hands numbers, strings and binary blocks to their own
 * readers. FIndex and FPos are the shared state; Advance moves both together, so the positions in
 * tokens and errors match the text. Faults leave through Fail as EFormError.
 */
#include "TFormLexer.h"

#include "EFormError.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Only ASCII letters count, so an accented letter outside a string or comment starts no token and
// is refused by Next.
bool IsIdentStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Returns -1 for a character that is no hexadecimal digit. Peek gives 0 at the end of the text,
// which also maps to -1 and so ends the digit loops.
int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Appends one UTF-16 unit, or a surrogate pair above 0xFFFF. For 0x1F600 the subtraction leaves
// 0xF600, whose top bits give 0xD83D and whose low ten bits give 0xDE00. Cp must be at most
// 0x10FFFF and no surrogate; ReadString checks both first.
void AppendCodePoint(String& Out, unsigned long Cp)
{
    if (Cp < 0x10000) {
        Out += static_cast<char16_t>(Cp);
    } else {
        Cp -= 0x10000;
        Out += static_cast<char16_t>(0xD800 + (Cp >> 10));
        Out += static_cast<char16_t>(0xDC00 + (Cp & 0x3FF));
    }
}

} // namespace

TFormLexer::TFormLexer(std::string_view Source, String SourceName) : FSource(Source), FSourceName(std::move(SourceName))
{
    // A byte-order mark is not part of the text.
    if (FSource.substr(0, 3) == "\xEF\xBB\xBF")
        FIndex = 3;
    // Text that is not UTF-8 is refused where it goes wrong, not decoded to U+FFFD.
    if (const std::size_t bad = InvalidUTF8Offset(FSource); bad != std::string_view::npos) {
        // The byte offset is turned into a line and column by rescanning the text; continuation
        // bytes add no column, which matches how Advance counts.
        TSourcePos at;
        for (std::size_t i = FIndex; i < bad; ++i) {
            if (FSource[i] == '\n') {
                ++at.Line;
                at.Column = 1;
            } else if ((static_cast<unsigned char>(FSource[i]) & 0xC0) != 0x80) {
                ++at.Column;
            }
        }
        Fail(at, u"not valid UTF-8 (byte " + IntToStr(static_cast<long long>(bad)) + u")");
    }
}

void TFormLexer::Fail(TSourcePos Pos, const String& What) const
{
    throw EFormError(FSourceName, Pos.Line, Pos.Column, String(), What);
}

// Returns 0 past the end, so callers can look ahead without a bounds test. A zero byte in the text
// looks the same, so AtEnd has to decide whether the text is over.
unsigned char TFormLexer::Peek(std::size_t Ahead) const
{
    return FIndex + Ahead < FSource.size() ? static_cast<unsigned char>(FSource[FIndex + Ahead]) : 0;
}

// A three-byte character moves the index by three but the column by one. At the end of the text
// nothing moves.
void TFormLexer::Advance()
{
    if (AtEnd())
        return;
    const unsigned char c = Peek();
    ++FIndex;
    if (c == '\n') {
        ++FPos.Line;
        FPos.Column = 1;
        return;
    }
    // Continuation bytes belong to the character already counted.
    while (!AtEnd() && (Peek() & 0xC0) == 0x80 && c >= 0x80)
        ++FIndex;
    ++FPos.Column;
}

void TFormLexer::SkipBlanksAndComments()
{
    for (;;) {
        const unsigned char c = Peek();
        if (AtEnd())
            return;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            while (!AtEnd() && Peek() != '\n')
                Advance();
        } else if (c == '(' && Peek(1) == '*') {
            // An unterminated comment is noticed only at the end of the text, so the place where
            // it began is kept for the error.
            const TSourcePos start = FPos;
            // Both opening characters are consumed before the search, so the star in (*) cannot
            // also close the comment.
            Advance();
            Advance();
            while (!(Peek() == '*' && Peek(1) == ')')) {
                if (AtEnd())
                    Fail(start, u"unterminated comment");
                Advance();
            }
            Advance();
            Advance();
        } else {
            return;
        }
    }
}

TFormToken TFormLexer::Next()
{
    SkipBlanksAndComments();
    TFormToken t;
    t.Pos = FPos;
    // The token still has its default kind, EndOfFile, and further calls return the same again.
    if (AtEnd())
        return t;
    const unsigned char c = Peek();
    if (IsIdentStart(c)) {
        t.Kind = TTokenKind::Ident;
        while (IsIdentStart(Peek()) || IsDigit(Peek())) {
            t.Text += static_cast<char16_t>(Peek());
            Advance();
        }
        return t;
    }
    if (IsDigit(c) || c == '$')
        return ReadNumber(t.Pos);
    if (c == '\'' || c == '#')
        return ReadString(t.Pos);
    if (c == '{')
        return ReadBinary(t.Pos);
    // Signs and dots are tokens of their own here; the parser applies the signs and joins dotted
    // names.
    static constexpr std::string_view symbols = ":=[]<>(),.+-";
    if (symbols.find(static_cast<char>(c)) != std::string_view::npos) {
        t.Kind = TTokenKind::Symbol;
        t.Text = String(1, static_cast<char16_t>(c));
        Advance();
        return t;
    }
    if (c >= 0x20 && c < 0x7F)
        Fail(t.Pos, u"unexpected character '" + String(1, static_cast<char16_t>(c)) + u"'");
    Fail(t.Pos, u"unexpected character");
}

TFormToken TFormLexer::ReadNumber(TSourcePos Pos)
{
    TFormToken t;
    t.Pos = Pos;
    t.Kind = TTokenKind::Integer;
    // The limit is 2^63, one more than the largest long long, so the magnitude of the smallest one
    // can be read before its sign is known.
    constexpr unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1;
    unsigned long long v = 0;
    auto push = [&](unsigned digit, unsigned base) {
        // Testing before multiplying keeps v from wrapping. With v at 922337203685477580 a decimal
        // digit 8 gives exactly the limit and passes, while 9 lowers the quotient to
        // 922337203685477579 and is refused.
        if (v > (limit - digit) / base)
            Fail(Pos, u"number out of range");
        v = v * base + digit;
    };
    if (Peek() == '$') {
        Advance();
        if (HexValue(Peek()) < 0)
            Fail(Pos, u"'$' must be followed by hexadecimal digits");
        while (HexValue(Peek()) >= 0) {
            push(static_cast<unsigned>(HexValue(Peek())), 16);
            Advance();
        }
        // Colours are written as 32-bit patterns: $FF000008 is a system colour, not a large number.
        t.Int = static_cast<long long>(v);
        return t;
    }
    std::string text;
    while (IsDigit(Peek())) {
        text += static_cast<char>(Peek());
        push(static_cast<unsigned>(Peek() - '0'), 10);
        Advance();
    }
    // A dot belongs to the number only if a digit follows it; otherwise it is left for the next
    // token.
    const bool fraction = Peek() == '.' && IsDigit(Peek(1));
    const bool exponent = Peek() == 'e' || Peek() == 'E';
    if (fraction || exponent) {
        t.Kind = TTokenKind::Float;
        if (fraction) {
            text += '.';
            Advance();
            while (IsDigit(Peek())) {
                text += static_cast<char>(Peek());
                Advance();
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            text += 'e';
            Advance();
            if (Peek() == '+' || Peek() == '-') {
                text += static_cast<char>(Peek());
                Advance();
            }
            if (!IsDigit(Peek()))
                Fail(Pos, u"malformed number");
            while (IsDigit(Peek())) {
                text += static_cast<char>(Peek());
                Advance();
            }
        }
        t.Float = std::strtod(text.c_str(), nullptr);
        // An exponent too large for a double, as in 1e999, makes strtod return infinity.
        if (!std::isfinite(t.Float))
            Fail(Pos, u"number out of range");
        return t;
    }
    if (IsIdentStart(Peek()))
        Fail(Pos, u"malformed number");
    if (v == limit)
        t.Int = std::numeric_limits<long long>::min();  // only valid after a minus sign
    else
        t.Int = static_cast<long long>(v);
    return t;
}

// Alternates between quoted runs and character codes until neither follows directly, so 'a'#13'b'
// is one token of three characters. A blank between the parts ends the token.
TFormToken TFormLexer::ReadString(TSourcePos Pos)
{
    TFormToken t;
    t.Pos = Pos;
    t.Kind = TTokenKind::String;
    for (;;) {
        if (Peek() == '\'') {
            const TSourcePos start = FPos;
            Advance();
            std::size_t runStart = FIndex;
            for (;;) {
                if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                    Fail(start, u"unterminated string");
                if (Peek() == '\'') {
                    t.Text += UTF8ToString(FSource.substr(runStart, FIndex - runStart));
                    Advance();
                    if (Peek() != '\'')
                        break;
                    // A doubled quote stands for one quote.
                    runStart = FIndex;
                    // runStart is on the second quote, so the next run begins with it: 'it''s' is
                    // appended as it and then as 's.
                    Advance();
                    continue;
                }
                Advance();
            }
        } else if (Peek() == '#') {
            const TSourcePos start = FPos;
            Advance();
            unsigned long cp = 0;
            bool any = false;
            if (Peek() == '$') {
                Advance();
                while (HexValue(Peek()) >= 0) {
                    cp = cp * 16 + static_cast<unsigned>(HexValue(Peek()));
                    any = true;
                    // The test sits inside the loop so that a long row of digits is refused before
                    // cp can overflow.
                    if (cp > 0x10FFFF)
                        Fail(start, u"character code out of range");
                    Advance();
                }
            } else {
                while (IsDigit(Peek())) {
                    cp = cp * 10 + static_cast<unsigned>(Peek() - '0');
                    any = true;
                    if (cp > 0x10FFFF)
                        Fail(start, u"character code out of range");
                    Advance();
                }
            }
            if (!any)
                Fail(start, u"'#' must be followed by a character code");
            // A character above 0xFFFF has to be written as its single code, not as two surrogate
            // halves.
            if (cp >= 0xD800 && cp <= 0xDFFF)
                Fail(start, u"character code is a surrogate");
            AppendCodePoint(t.Text, cp);
        } else {
            return t;
        }
    }
}

TFormToken TFormLexer::ReadBinary(TSourcePos Pos)
{
    TFormToken t;
    t.Pos = Pos;
    t.Kind = TTokenKind::Binary;
    Advance();
    // Holds the first digit of a pair, or -1 between pairs. For 4A it becomes 4, and then 4 * 16 +
    // 10 adds the byte 74. Blanks leave it alone, so even a pair may be split across lines.
    int high = -1;
    for (;;) {
        if (AtEnd())
            Fail(Pos, u"unterminated binary data (missing '}')");
        const unsigned char c = Peek();
        if (c == '}') {
            if (high >= 0)
                Fail(FPos, u"binary data has an odd number of hexadecimal digits");
            Advance();
            return t;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            Advance();
            continue;
        }
        const int h = HexValue(c);
        if (h < 0)
            Fail(FPos, u"binary data holds a character that is no hexadecimal digit");
        if (high < 0) {
            high = h;
        } else {
            t.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + h));
            high = -1;
        }
        Advance();
    }
}
