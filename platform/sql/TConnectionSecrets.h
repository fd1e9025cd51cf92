#pragma once
// The passwords a connection string carries, found in every form the engines accept: the
// user-info of a URL (user:secret@host), a password= pair in a URL's query part, and a
// password= pair of the key=value form, quoted or not. Every path that shows a connection
// string or repeats an engine's message goes through here, so none of them repeats a password.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <vector>

class TICKROW_API TConnectionSecrets {
public:
    explicit TConnectionSecrets(const String& Connection);

    // The connection string with the value of each password replaced by ***.
    const String& Masked() const { return FMasked; }
    // Text (an engine's message) with every spelling of every password replaced by ***.
    String Scrub(const String& Text) const;
    // Each password as written, percent-decoded, with + read as a space, unescaped, and the
    // pieces an engine may read as other parts of the string; longest first.
    const std::vector<String>& Spellings() const { return FSpellings; }

private:
    struct TRange {
        std::size_t Begin, End;
    };
    void FindInUrl(const String& Text, std::size_t SchemeEnd);
    void FindInQuery(const String& Text, std::size_t Begin);
    void FindInKeyValues(const String& Text);
    // A value found at [Begin, End). Pieces are where an engine that ends the value sooner
    // splits it; it may then repeat each piece in a message as some other part.
    void AddPassword(const String& Text, std::size_t Begin, std::size_t End, const std::vector<String>& Pieces);
    void AddSpellings(const String& Raw);

    std::vector<TRange> FRanges;
    String FMasked;
    std::vector<String> FSpellings;
};
