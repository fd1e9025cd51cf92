/*
 * Turns a name into a quoted SQL identifier, doubling the quotes inside it: a"b becomes "a""b", so
 * no quote ends it early.
 */
#include "TSqlDriver.h"

#include "Exceptions.h"

std::string QuoteIdentifier(const String& Name)
{
    if (Name.empty())
        throw EDatabaseError(u"An empty name cannot name a table or column");
    if (Name.find(u'\0') != String::npos)
        throw EDatabaseError(u"The name '" + Name + u"' holds a NUL character");
    std::string out = "\"";
    for (char c : StringToUTF8(Name)) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}
