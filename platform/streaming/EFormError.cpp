/*
 * Joins the position, property path and reason of a reading error into one message and keeps the
 * parts separately.
 */
#include "EFormError.h"

namespace {

String Compose(const String& Source, int Line, int Column, const String& Property, const String& What)
{
    String m = Source + u"(" + IntToStr(Line) + u"," + IntToStr(Column) + u"): ";
    if (!Property.empty())
        m += Property + u": ";
    return m + What;
}

} // namespace

// The base is initialised first, so Compose reads SourceName and Property before they are moved.
EFormError::EFormError(String SourceName, int Line, int Column, String Property, const String& What)
    : EReadError(Compose(SourceName, Line, Column, Property, What)), FSourceName(std::move(SourceName)), FLine(Line),
      FColumn(Column), FProperty(std::move(Property)), FWhat(What)
{
}
