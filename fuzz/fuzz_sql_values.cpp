// Feeds arbitrary values through the SQL value mapping over SQLite in memory: each value is
// stored in a column of a declared type picked by the input, read as the data set reads it,
// written back as the data set writes it, and read again. What a field's type holds must read
// back the same; what it cannot hold must read as the engine's text both times. Keys of either
// kind must sort by CompareKeys as the engine orders them, and the data set must show every
// row without failing.
//
// Input: byte 0 picks the declared type; then values, each a kind byte (null, integer, real,
// text) and, for text, a length byte and that many bytes; integers and reals take 8 bytes.

#include "Db.h"
#include "Exceptions.h"
#include "FMTBcd.h"
#include "Sql.h"
#include "SqlValues.h"
#include "TSqlDriver.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

const char* const Declared[] = {"INTEGER", "SMALLINT", "BIGINT", "REAL", "NUMERIC(12,2)", "DECIMAL", "DATE", "TIME",
                                "TIMESTAMP", "BOOLEAN", "TEXT", "VARCHAR(8)", "BLOB", "MONEY"};

std::vector<TFieldValue> Values(const std::uint8_t* Data, std::size_t Size)
{
    std::vector<TFieldValue> out;
    std::size_t i = 1;
    while (i < Size && out.size() < 32) {
        const std::uint8_t kind = Data[i++] % 4;
        if (kind == 0) {
            out.emplace_back();
        } else if (kind == 1 || kind == 2) {
            std::uint64_t bits = 0;
            const std::size_t n = std::min<std::size_t>(8, Size - i);
            std::memcpy(&bits, Data + i, n);
            i += n;
            if (kind == 1) {
                out.emplace_back(static_cast<long long>(bits));
            } else {
                double d = 0;
                std::memcpy(&d, &bits, sizeof d);
                out.emplace_back(d);
            }
        } else {
            const std::size_t length = i < Size ? Data[i++] : 0;
            const std::size_t n = std::min<std::size_t>(length, Size - i);
            out.emplace_back(UTF8ToString(std::string(reinterpret_cast<const char*>(Data + i), n)));
            i += n;
        }
    }
    return out;
}

// Read, write back, read again: stable.
void RoundTrip(TSqlDriver& Driver, TFieldType Type, long long Key)
{
    const auto raw = Driver.Query("SELECT v FROM t WHERE k = ?1", {Key}).at(0).at(0);
    TFieldValue read;
    const bool fits = FromEngine(raw, Type, read);
    Check(fits || std::holds_alternative<String>(read));
    if (!fits)
        return;   // the data set never writes such a value back
    Driver.Execute("UPDATE t SET v = ?1 WHERE k = ?2", {ToEngine(read, Type), Key});
    const auto again = Driver.Query("SELECT v FROM t WHERE k = ?1", {Key}).at(0).at(0);
    TFieldValue reread;
    Check(FromEngine(again, Type, reread));
    // NaN reads back as NULL in SQLite, and is no value of a float column to compare.
    if (const auto* d = std::get_if<double>(&read); d && *d != *d)
        return;
    // A decimal SQLite keeps as a double comes back from its digits to within a unit in the
    // last place: SQLite's own reading of decimal text is no closer.
    if (const auto* d = std::get_if<double>(&raw); d && Type == ftFMTBcd) {
        const double back = BcdToDouble(StrToBcd(std::get<String>(reread)));
        Check(back == *d || back == std::nextafter(*d, HUGE_VAL) || back == std::nextafter(*d, -HUGE_VAL));
        return;
    }
    Check(reread == read);
}

void KeyOrder(TSqlDriver& Driver, const std::vector<TFieldValue>& Values)
{
    Driver.Execute("CREATE TABLE keys (k PRIMARY KEY)", {});
    for (const TFieldValue& v : Values)
        if (std::holds_alternative<long long>(v) || std::holds_alternative<String>(v))
            Driver.Execute("INSERT OR IGNORE INTO keys VALUES (?1)", {v});
    const auto rows = Driver.Query("SELECT k FROM keys WHERE k IS NOT NULL ORDER BY k", {});
    for (std::size_t i = 1; i < rows.size(); ++i)
        Check(CompareKeys(rows[i - 1].at(0), rows[i].at(0)) < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const std::string declared = Declared[Data[0] % (sizeof Declared / sizeof Declared[0])];
    const TFieldType type = FieldTypeFromDeclared(UTF8ToString(declared)).Type;
    const std::vector<TFieldValue> values = Values(Data, Size);

    TComponent owner(nullptr);
    auto* connection = new TSQLConnection(&owner);
    connection->SetConnectionString(u"sqlite::memory:");
    connection->Open();
    TSqlDriver& driver = *connection->Driver();
    driver.Execute("CREATE TABLE t (k INTEGER PRIMARY KEY, v " + declared + ")", {});
    for (std::size_t i = 0; i < values.size(); ++i)
        driver.Execute("INSERT INTO t VALUES (?1, ?2)", {static_cast<long long>(i + 1), values[i]});
    for (std::size_t i = 0; i < values.size(); ++i)
        RoundTrip(driver, type, static_cast<long long>(i + 1));

    // Every row shows; a cell that holds the engine's text refuses a write with an EDatabaseError.
    auto* data = new TSQLDataSet(&owner);
    data->SetConnection(connection);
    data->SetTableName(u"t");
    data->SetPageSize(4);
    data->Open();
    for (data->First(); !data->EOF(); data->Next()) {
        TField* v = data->FieldByName(u"v");
        (void)v->DisplayText();
        (void)v->AsString();
        try {
            data->Edit();
            v->SetAsString(v->Text());
            data->Post();
        } catch (const EDatabaseError&) {
            data->Cancel();
        }
    }
    data->Close();

    KeyOrder(driver, values);
    return 0;
}
