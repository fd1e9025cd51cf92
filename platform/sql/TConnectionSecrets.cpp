#include "TConnectionSecrets.h"

#include <algorithm>

namespace {

constexpr std::u16string_view Mask = u"***";

bool IsSpace(char16_t C)
{
    return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f' || C == u'\v';
}

// password, sslpassword, PASSWORD: any key that names a password. A key is a word; a quote
// or a dot makes it part of some value instead.
bool IsPasswordKey(std::u16string_view Key)
{
    constexpr std::u16string_view word = u"password";
    auto isWordChar = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    };
    if (Key.size() < word.size() || !std::all_of(Key.begin(), Key.end(), isWordChar))
        return false;
    const auto tail = Key.substr(Key.size() - word.size());
    return std::equal(tail.begin(), tail.end(), word.begin(),
                      [](char16_t a, char16_t b) { return (a >= u'A' && a <= u'Z' ? a + 32 : a) == b; });
}

// The end of a URL scheme ("postgresql:" -> 10), or npos when Text does not open with one.
std::size_t SchemeEnd(const String& Text)
{
    auto isAlpha = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (Text.empty() || !isAlpha(Text[0]))
        return String::npos;
    for (std::size_t i = 1; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        if (c == u':')
            return i;
        if (!isAlpha(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return String::npos;
    }
    return String::npos;
}

int HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// %XX decoded byte-wise (the bytes are UTF-8); a malformed escape stays as written.
String PercentDecoded(const String& Raw, bool PlusIsSpace)
{
    const std::string bytes = StringToUTF8(Raw);
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '%' && i + 2 < bytes.size() && HexDigit(bytes[i + 1]) >= 0 && HexDigit(bytes[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(bytes[i + 1]) * 16 + HexDigit(bytes[i + 2]));
            i += 2;
        } else
            out += PlusIsSpace && bytes[i] == '+' ? ' ' : bytes[i];
    }
    return UTF8ToString(out);
}

// A key=value value without its outer quotes, the escapes inside kept as written.
String Unquoted(const String& Raw)
{
    if (Raw.empty() || Raw.front() != u'\'')
        return Raw;
    std::size_t i = 1;
    while (i < Raw.size() && Raw[i] != u'\'')
        i += Raw[i] == u'\\' ? 2 : 1;
    return Raw.substr(1, std::min(i, Raw.size()) - 1);
}

// A key=value value as the engine reads it: backslash escapes resolved.
String Unescaped(const String& Raw)
{
    String out;
    for (std::size_t i = 0; i < Raw.size(); ++i) {
        if (Raw[i] == u'\\' && i + 1 < Raw.size())
            ++i;
        out += Raw[i];
    }
    return out;
}

std::vector<String> SplitAt(const String& Raw, std::u16string_view Separators)
{
    std::vector<String> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = Raw.find_first_of(Separators, from);
        pieces.push_back(Raw.substr(from, at == String::npos ? String::npos : at - from));
        if (at == String::npos)
            return pieces;
        from = at + 1;
    }
}

} // namespace

TConnectionSecrets::TConnectionSecrets(const String& Connection)
{
    const std::size_t scheme = SchemeEnd(Connection);
    if (scheme != String::npos)
        FindInUrl(Connection, scheme);
    else
        FindInKeyValues(Connection);

    // Replaced from the back, overlapping finds joined first.
    std::sort(FRanges.begin(), FRanges.end(), [](const TRange& a, const TRange& b) { return a.Begin < b.Begin; });
    std::vector<TRange> joined;
    for (const TRange& r : FRanges) {
        if (!joined.empty() && r.Begin <= joined.back().End)
            joined.back().End = std::max(joined.back().End, r.End);
        else
            joined.push_back(r);
    }
    FMasked = Connection;
    for (auto r = joined.rbegin(); r != joined.rend(); ++r)
        FMasked.replace(r->Begin, r->End - r->Begin, Mask);

    std::erase_if(FSpellings, [](const String& s) { return s.empty(); });
    std::sort(FSpellings.begin(), FSpellings.end(),
              [](const String& a, const String& b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
    FSpellings.erase(std::unique(FSpellings.begin(), FSpellings.end()), FSpellings.end());
}

String TConnectionSecrets::Scrub(const String& Text) const
{
    String out = Text;
    for (const String& secret : FSpellings)
        for (std::size_t at = out.find(secret); at != String::npos; at = out.find(secret, at + Mask.size()))
            out.replace(at, secret.size(), Mask);
    return out;
}

void TConnectionSecrets::FindInUrl(const String& Text, std::size_t SchemeEnd)
{
    std::size_t queryFrom = SchemeEnd + 1;
    if (Text.compare(SchemeEnd, 3, u"://") == 0) {
        const std::size_t authority = SchemeEnd + 3;
        // The last @ before the query ends the user-info: a password may hold a raw @, / or ?,
        // which the engine reads as the start of the host, the database or the query instead.
        const std::size_t firstAt = Text.find(u'@', authority);
        const std::size_t query = Text.find(u'?', firstAt == String::npos ? authority : firstAt);
        const std::size_t at = firstAt == String::npos ? String::npos : Text.rfind(u'@', query == String::npos ? query : query - 1);
        const std::size_t colon = Text.find(u':', authority);
        if (at != String::npos && colon < at) {
            AddPassword(Text, colon + 1, at, SplitAt(Text.substr(colon + 1, at - colon - 1), u"@/?"));
            // The query after that @; and, should that @ have been in the query, from its start.
            if (const std::size_t after = Text.find(u'?', at); after != String::npos)
                FindInQuery(Text, after + 1);
        }
        queryFrom = authority;
    }
    const std::size_t query = Text.find(u'?', queryFrom);
    if (query != String::npos)
        FindInQuery(Text, query + 1);
}

void TConnectionSecrets::FindInQuery(const String& Text, std::size_t Begin)
{
    auto segmentEnd = [&](std::size_t from) { return std::min(Text.find(u'&', from), Text.size()); };
    for (std::size_t from = Begin; from < Text.size();) {
        const std::size_t end = segmentEnd(from);
        const std::size_t eq = Text.find(u'=', from);
        if (eq >= end || !IsPasswordKey(std::u16string_view(Text).substr(from, eq - from))) {
            from = end + 1;
            continue;
        }
        // A raw & inside the password: what follows it up to a segment that is a key=value
        // pair is still the password, though the engine would take it for a malformed key.
        std::size_t valueEnd = end;
        while (valueEnd < Text.size()) {
            const std::size_t next = segmentEnd(valueEnd + 1);
            if (Text.find(u'=', valueEnd + 1) < next)
                break;
            valueEnd = next;
        }
        AddPassword(Text, eq + 1, valueEnd, SplitAt(Text.substr(eq + 1, valueEnd - eq - 1), u"&"));
        from = valueEnd + 1;
    }
}

// The key=value form as the engine reads it: spaces around =, values quoted with ' and
// backslash escapes, or unquoted up to the next space.
void TConnectionSecrets::FindInKeyValues(const String& Text)
{
    const std::size_t n = Text.size();
    auto skipSpaces = [&](std::size_t p) {
        while (p < n && IsSpace(Text[p]))
            ++p;
        return p;
    };
    auto wordEnd = [&](std::size_t p) {
        while (p < n && !IsSpace(Text[p]) && Text[p] != u'=')
            ++p;
        return p;
    };
    // At P a password key and its =.
    auto passwordPairAt = [&](std::size_t p) {
        const std::size_t end = wordEnd(p);
        const std::size_t eq = skipSpaces(end);
        return end > p && eq < n && Text[eq] == u'=' && IsPasswordKey(std::u16string_view(Text).substr(p, end - p));
    };
    bool misread = false;
    for (std::size_t pos = 0;;) {
        pos = skipSpaces(pos);
        if (pos >= n)
            return;
        const std::size_t keyBegin = pos;
        pos = wordEnd(pos);
        const std::u16string_view key = std::u16string_view(Text).substr(keyBegin, pos - keyBegin);
        pos = skipSpaces(pos);
        if (pos >= n || Text[pos] != u'=')
            continue;
        const std::size_t valueBegin = skipSpaces(pos + 1);
        // "user= password=x": the engine reads password=x as the user, but the person who
        // wrote it left the user empty and meant a password.
        if (valueBegin > pos + 1 && passwordPairAt(valueBegin)) {
            pos = valueBegin;
            misread = true;
            continue;
        }
        pos = valueBegin;
        if (pos < n && Text[pos] == u'\'') {
            for (++pos; pos < n && Text[pos] != u'\''; ++pos)
                if (Text[pos] == u'\\')
                    ++pos;
            pos = std::min(pos + 1, n);
        } else {
            for (; pos < n && !IsSpace(Text[pos]); ++pos)
                if (Text[pos] == u'\\' && pos + 1 < n)
                    ++pos;
        }
        if (!IsPasswordKey(key) || pos == valueBegin) {
            misread = false;
            continue;
        }
        // A password with spaces and no quotes: the words up to the next key=value pair are
        // still the password, though the engine would take each for a key without a value.
        std::vector<String> pieces{Text.substr(valueBegin, pos - valueBegin)};
        for (;;) {
            const std::size_t word = skipSpaces(pos);
            const std::size_t end = wordEnd(word);
            const std::size_t after = skipSpaces(end);
            if (end == word || (after < n && Text[after] == u'='))
                break;
            pieces.push_back(Text.substr(word, end - word));
            pos = end;
        }
        // Misread, the engine splits even a quoted password at its spaces.
        if (misread)
            pieces = SplitAt(Text.substr(valueBegin, pos - valueBegin), u" \t\n\r\f\v");
        misread = false;
        AddPassword(Text, valueBegin, pos, pieces);
    }
}

void TConnectionSecrets::AddPassword(const String& Text, std::size_t Begin, std::size_t End, const std::vector<String>& Pieces)
{
    if (Begin >= End)
        return;
    FRanges.push_back({Begin, End});
    AddSpellings(Text.substr(Begin, End - Begin));
    if (Pieces.size() > 1)
        for (const String& piece : Pieces)
            AddSpellings(piece);
}

void TConnectionSecrets::AddSpellings(const String& Raw)
{
    for (const String& s : {Raw, PercentDecoded(Raw, false), PercentDecoded(Raw, true), Unquoted(Raw), Unescaped(Unquoted(Raw))})
        FSpellings.push_back(s);
}
