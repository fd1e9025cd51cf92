// Builds a connection string around a password taken from the input, in one of the forms the
// engines accept (URL user-info, a query pair, a key=value pair quoted or not, written the way
// a careless user would), and checks that the password reaches neither the masked string nor
// a scrubbed engine message. The engine's own reading is asked too: libpq's parse of the string
// (its password must be one the masking knows, its error message scrubbed), a failed connection
// to a socket that is not there, and SQLite's failure to open a file: URI that carries it.
//
// Input: a byte choosing the form, a byte of encoding choices, a byte placing a marker, then
// password, user, database, and the text an engine's message puts around it, split at zero
// bytes. The marker (U+0001) appears in no message text of the engines, so a password that
// shows up in one leaked rather than happened to be spelt there.

#include "Exceptions.h"
#include "TConnectionSecrets.h"
#include "TSQLConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

void Check(bool Condition, unsigned Line = __builtin_LINE())
{
    if (!Condition) {
        std::fprintf(stderr, "fuzz_connection_secrets: the check at line %u failed\n", Line);
        std::abort();
    }
}

bool Contains(const String& Text, const String& Part)
{
    return !Part.empty() && Text.find(Part) != String::npos;
}

// Keeps the letters and digits of a name, so that it cannot change the string's structure.
String NameFrom(const std::string& Bytes, const char16_t* Default)
{
    String out;
    for (char c : Bytes)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += static_cast<char16_t>(c);
    return out.empty() ? String(Default) : out;
}

// Percent-encodes what would change a URL's structure, or everything but the unreserved
// characters; a space may become +.
String UrlEncoded(const String& Password, bool Everything, bool PlusForSpace)
{
    static const std::string structural = "@/?#&=%+:'\\";
    std::string out;
    for (unsigned char c : StringToUTF8(Password)) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (c == ' ' && PlusForSpace)
            out += '+';
        else if (unreserved || (!Everything && c >= 0x20 && c != 0x7F && structural.find(static_cast<char>(c)) == std::string::npos))
            out += static_cast<char>(c);
        else {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return UTF8ToString(out);
}

String QuotedForKeyValue(const String& Password)
{
    String out = u"'";
    for (char16_t c : Password) {
        if (c == u'\'' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u"'";
}

struct TBuilt {
    String Connection;
    String Written; // the password as the string spells it
    bool Postgres = true;
};

// Nothing when the form cannot carry this password unambiguously.
std::optional<TBuilt> Build(int Form, int Flags, const String& Password, const String& User, const String& Db)
{
    const bool everything = Flags & 1, plus = Flags & 2;
    auto hasAny = [&](std::u16string_view chars) { return Password.find_first_of(chars) != String::npos; };
    const String socket = u"host=/nonexistent/tickrow";
    switch (Form) {
    case 0: {
        const String e = UrlEncoded(Password, everything, plus);
        return TBuilt{u"postgresql://" + User + u":" + e + u"@/" + Db + u"?" + socket, e};
    }
    case 1: {
        const String e = UrlEncoded(Password, everything, plus);
        return TBuilt{u"postgresql:///" + Db + u"?user=" + User + u"&" + socket + u"&password=" + e + u"&sslmode=disable", e};
    }
    case 2: {
        // Written raw, as a user types it: spaces and all, only & would end it.
        if (hasAny(u"&\t\n\r\f\v"))
            return std::nullopt;
        return TBuilt{u"postgresql:///" + Db + u"?" + socket + u"&password=" + Password, Password};
    }
    case 3: {
        const String q = QuotedForKeyValue(Password);
        return TBuilt{socket + u" user=" + User + (Flags & 4 ? u" password = " : u" password=") + q + u" dbname=" + Db,
                      q.substr(1, q.size() - 2)};
    }
    case 4: {
        // Unquoted, spaces included, the way the engine would misread it.
        constexpr std::u16string_view spaces = u" \t\n\r\f\v";
        if (hasAny(u"'\\=") || spaces.find(Password.front()) != spaces.npos || spaces.find(Password.back()) != spaces.npos)
            return std::nullopt;
        return TBuilt{socket + u" password=" + Password + u" dbname=" + Db, Password};
    }
    case 5: {
        // Raw in the user-info, as a user types it: an @ or / inside is the engine's to misread.
        if (hasAny(u"?#"))
            return std::nullopt;
        return TBuilt{u"postgresql://" + User + u":" + Password + u"@/" + Db + u"?" + socket, Password};
    }
    default: {
        const String e = UrlEncoded(Password, everything, false);
        return TBuilt{u"file:/nonexistent/tickrow/" + Db + u".db?password=" + e + u"&mode=ro", e, false};
    }
    }
}

void CheckScrubbed(const TConnectionSecrets& Secrets, const String& Message, const String& Password)
{
    const String scrubbed = Secrets.Scrub(Message);
    Check(!Contains(scrubbed, Password));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size < 3)
        return 0;
    const int form = Data[0] % 7, flags = Data[1];
    const std::string rest(reinterpret_cast<const char*>(Data) + 3, Size - 3);
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = rest.find('\0', from);
        parts.push_back(rest.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    parts.resize(std::max<std::size_t>(parts.size(), 5));

    // A password of stars cannot be told from its mask; the marker makes every password one.
    String password;
    for (char16_t c : UTF8ToString(parts[0]))
        if (c != u'*')
            password += c;
    std::size_t mark = std::min<std::size_t>(Data[2], password.size());
    if (mark < password.size() && password[mark] >= 0xDC00 && password[mark] <= 0xDFFF)
        ++mark; // not between the halves of a surrogate pair
    password.insert(mark, 1, u'\x01');

    const auto built = Build(form, flags, password, NameFrom(parts[1], u"u"), NameFrom(parts[2], u"db"));
    if (!built)
        return 0;
    const auto other = Build(form, flags, u"\x01", NameFrom(parts[1], u"u"), NameFrom(parts[2], u"db"));
    const TConnectionSecrets secrets(built->Connection);

    // The mask hides the password wholly: it reads the same whatever the password was.
    Check(!Contains(secrets.Masked(), password));
    Check(secrets.Masked() == TConnectionSecrets(other->Connection).Masked());

    // An engine's message that quotes the password, as written or as read.
    const String before = UTF8ToString(parts[3]), after = UTF8ToString(parts[4]);
    CheckScrubbed(secrets, before + password + after, password);
    CheckScrubbed(secrets, before + built->Written + after, password);
    if (built->Written.find(u'*') == String::npos)
        Check(!Contains(secrets.Scrub(before + built->Written + after), built->Written));

    if (built->Postgres) {
        const std::string conninfo = StringToUTF8(built->Connection);
        char* error = nullptr;
        if (PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error)) {
            for (PQconninfoOption* o = options; o->keyword; ++o) {
                const std::string key = o->keyword;
                if ((key == "password" || key == "sslpassword") && o->val && *o->val) {
                    // What the engine takes for the password is a spelling the masking knows.
                    const String value = UTF8ToString(o->val);
                    Check(!Contains(secrets.Scrub(u"<" + value + u">"), value));
                }
            }
            PQconninfoFree(options);
        } else if (error) {
            CheckScrubbed(secrets, UTF8ToString(error), password);
            PQfreemem(error);
        }
    }

    // The whole path: the connection refuses (no server listens there) and says so, clean.
    TSQLConnection connection(nullptr);
    connection.SetConnectionString(built->Postgres ? built->Connection : u"sqlite:" + built->Connection);
    Check(!Contains(connection.DisplayName(), password));
    try {
        connection.Open();
        std::abort();
    } catch (const EDatabaseError& e) {
        Check(!Contains(e.Message(), password));
    }
    return 0;
}
