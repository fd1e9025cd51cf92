/*
 * Turns a data set's field definitions into one CREATE TABLE and one INSERT text, then runs that
 * INSERT for each record. The checks on table and key come before Begin, so their errors leave no
 * transaction open. Each value passes through ToEngine on the way, which makes dates ISO text.
 */
#include "SqlTableCopy.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "SqlValues.h"
#include "TField.h"
#include "TSQLConnection.h"
#include "StrCat.h"

namespace {

std::string ColumnType(const TFieldDef& Def)
{
    switch (Def.DataType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: return "INTEGER";
    case ftLargeint: return "BIGINT";
    case ftBoolean: return "BOOLEAN";
    case ftFloat:
    case ftCurrency: return "DOUBLE PRECISION";
    case ftDate: return "DATE";
    case ftTime: return "TIME";
    case ftDateTime: return "TIMESTAMP";
    case ftMemo:
    case ftWideMemo: return "TEXT";
    // A string of width 20 gives VARCHAR(20); width 0 means no known limit, hence TEXT.
    default: return Def.Size > 0 ? "VARCHAR(" + std::to_string(Def.Size) + ")" : "TEXT";
    }
}

} // namespace

void CopyToNewTable(TDataSet& Source, TSQLConnection& Target, const String& Table, const String& KeyField)
{
    Target.Open();
    auto driver = Target.Driver();
    if (driver->TableExists(Table))
        throw EDatabaseError(u"The table '" + Table + u"' exists already in " + Target.DisplayName() + u"; nothing was written");
    const TFieldDefs& defs = Source.FieldDefs();
    if (defs.IndexOf(KeyField) < 0)
        throw EDatabaseError(u"The key '" + KeyField + u"' is not a field of the data set");
    std::string columns, names, marks;
    // The three lists grow in one field order, so mark i+1, column i and the i-th value pushed
    // below belong together.
    for (int i = 0; i < defs.Count(); ++i) {
        const std::string name = QuoteIdentifier(defs[i].Name);
        columns += StrCat(i ? ", " : "", name, " ", ColumnType(defs[i]), i == defs.IndexOf(KeyField) ? " PRIMARY KEY" : "");
        names += StrCat(i ? ", " : "", name);
        marks += StrCat(i ? ", " : "", driver->Placeholder(i + 1));
    }
    const std::string insert = "INSERT INTO " + QuoteIdentifier(Table) + " (" + names + ") VALUES (" + marks + ")";

    driver->Begin();
    try {
        driver->Execute("CREATE TABLE " + QuoteIdentifier(Table) + " (" + columns + ")", {});
        // The loop moves the source's own cursor and leaves it at the end; the guard enables the
        // controls again when a write throws, too.
        Source.DisableControls();
        TScopeGuard enable([&] { Source.EnableControls(); });
        for (Source.First(); !Source.EOF(); Source.Next()) {
            std::vector<TFieldValue> values;
            for (int i = 0; i < defs.Count(); ++i)
                values.push_back(ToEngine(Source.FieldValue(*Source.FieldByName(defs[i].Name)), defs[i].DataType));
            driver->Execute(insert, values);
        }
        driver->Commit();
    } catch (...) {
        // Takes back the new table along with its rows, then hands on the first error.
        driver->Rollback();
        throw;
    }
}
