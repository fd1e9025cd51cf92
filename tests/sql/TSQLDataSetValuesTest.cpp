// Values as the engines keep them: exact decimals, fractions of a second, early years and time
// zones read, shown and written back unchanged; a value no field type holds is shown as stored
// and its cell refuses a write, saying which value of which record.

#include "SqlTableFixture.h"

#include "DateUtils.h"
#include "Exceptions.h"
#include "ScopeGuard.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace SqlTests;

template <typename Engine>
class SqlValues : public SqlTable<Engine> {
protected:
    static constexpr bool IsSqlite = std::is_same_v<Engine, Sqlite>;

    // One column of row k as the engine's text.
    String StoredText(const std::string& Table, const std::string& Column, long long Key)
    {
        const auto rows = this->Query("SELECT CAST(" + Column + " AS TEXT) FROM " + Table + " WHERE k = " + (IsSqlite ? "?1" : "$1"), {Key});
        return std::get<String>(rows.at(0).at(0));
    }
    void OpenTable(const String& Name)
    {
        this->Data->SetTableName(Name);
        this->Data->Open();
    }
    TField& Field(const char16_t* Name) { return *this->Data->FieldByName(Name); }
};

TYPED_TEST_SUITE(SqlValues, Engines, EngineNames);

TYPED_TEST(SqlValues, ExactDecimalsShowEditAndWriteBackEveryDigit)
{
    // SQLite keeps a NUMERIC column's values as doubles: its wide value has 15 digits.
    const std::string wide = this->IsSqlite ? "123456789012.345" : "12345678901234567890.1234567891";
    this->Db->Run("CREATE TABLE dec (k INTEGER PRIMARY KEY, amount NUMERIC(30,10), price DECIMAL(12,2))");
    this->Db->Run("INSERT INTO dec VALUES (1, " + wide + ", 12.50), (2, -0.0000000001, 0.10)");
    this->OpenTable(u"dec");

    auto* amount = dynamic_cast<TFMTBCDField*>(&this->Field(u"amount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->Precision(), 30);
    EXPECT_EQ(amount->Size(), 10);
    const String shown = this->IsSqlite ? u"123456789012.3450000000" : u"12345678901234567890.1234567891";
    EXPECT_EQ(amount->AsString(), shown);
    EXPECT_EQ(amount->DisplayText(), shown);
    EXPECT_DOUBLE_EQ(amount->AsFloat(), std::stod(wide));
    EXPECT_EQ(this->Field(u"price").AsString(), u"12.50");

    // Typed digits go to the engine as they were typed.
    const String typed = this->IsSqlite ? u"123456789012.346" : u"12345678901234567890.1234567892";
    this->Data->Edit();
    amount->SetAsString(typed);
    this->Data->Post();
    EXPECT_EQ(this->StoredText("dec", "amount", 1), this->IsSqlite ? u"123456789012.346" : u"12345678901234567890.1234567892");

    // What does not fit the column is refused with the field's name, and nothing changes.
    this->Data->Edit();
    for (const char16_t* refused : {u"0.001", u"12345678901", u"1.2.3"}) {
        SCOPED_TRACE(StringToUTF8(refused));
        try {
            this->Field(u"price").SetAsString(refused);
            ADD_FAILURE() << "took a value the column cannot hold";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(u"'price'"), String::npos) << StringToUTF8(e.Message());
        }
        EXPECT_EQ(this->Field(u"price").AsString(), u"12.50");
    }
    // A double from a program is rounded to the column's scale.
    this->Field(u"price").SetAsFloat(0.1 + 0.2);
    this->Data->Post();
    EXPECT_EQ(this->Field(u"price").AsString(), u"0.30");

    // The locale's decimal separator, shown and typed.
    const TFormatSettings saved = FormatSettings;
    TScopeGuard restore([&] { FormatSettings = saved; });
    FormatSettings.DecimalSeparator = u',';
    this->Data->Next();
    EXPECT_EQ(this->Field(u"price").DisplayText(), u"0,10");
    this->Data->Edit();
    this->Field(u"price").SetText(u"7,25");
    this->Data->Post();
    EXPECT_EQ(this->StoredText("dec", "price", 2), u"7.25");
    EXPECT_TRUE(this->Data->Locate(u"price", TVariant(u"0,30"), {}));
    EXPECT_EQ(this->Field(u"k").AsInteger(), 1);
}

TYPED_TEST(SqlValues, TimesKeepFractionsOfASecondEarlyYearsAndTheirZone)
{
    this->Db->Run(std::string("CREATE TABLE times (k INTEGER PRIMARY KEY, stamp TIMESTAMP, t TIME, d DATE, zoned ") +
                  (this->IsSqlite ? "TIMESTAMP" : "TIMESTAMPTZ") + ")");
    this->Db->Run("INSERT INTO times VALUES (1, '2026-12-21 00:00:00.5', '10:30:15.25', '0044-03-15', '2026-01-01 10:00:00+05')");
    this->OpenTable(u"times");
    // PostgreSQL answers in the session's zone, which both connections share.
    const String zone = this->StoredText("times", "zoned", 1).substr(19);
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(this->Field(u"stamp").AsDateTime(), y, mo, d, h, mi, s, ms);
    EXPECT_EQ((std::vector{y, mo, d, h, mi, s, ms}), (std::vector{2026, 12, 21, 0, 0, 0, 500}));
    DecodeDateTime(this->Field(u"t").AsDateTime(), y, mo, d, h, mi, s, ms);
    EXPECT_EQ((std::vector{h, mi, s, ms}), (std::vector{10, 30, 15, 250}));
    DecodeDate(this->Field(u"d").AsDateTime(), y, mo, d);
    EXPECT_EQ((std::vector{y, mo, d}), (std::vector{44, 3, 15}));

    this->Data->Edit();
    this->Field(u"stamp").SetAsDateTime(EncodeDate(2026, 12, 21) + 123456.0 / 86400e6);
    this->Field(u"t").SetAsDateTime(EncodeTime(23, 59, 59, 999));
    this->Field(u"d").SetAsDateTime(EncodeDate(44, 3, 16));
    this->Field(u"zoned").SetAsDateTime(EncodeDate(2026, 1, 2) + EncodeTime(10, 0, 0, 0));
    this->Data->Post();
    EXPECT_EQ(this->StoredText("times", "stamp", 1), u"2026-12-21 00:00:00.123456");
    EXPECT_EQ(this->StoredText("times", "t", 1), u"23:59:59.999");
    EXPECT_EQ(this->StoredText("times", "d", 1), u"0044-03-16");
    EXPECT_EQ(this->StoredText("times", "zoned", 1), u"2026-01-02 10:00:00" + zone) << "the row's zone goes back with the changed time";
}

// Each engine's values that no field of the column's type can hold.
struct TUnheld {
    const char* Column;
    const char* Declared;
    const char* Sqlite;    // the literal stored; null: none in this engine
    const char* Postgres;
    const char16_t* Shown;
};

const TUnheld Unheld[] = {
    {"huge", "INTEGER", "1e300", nullptr, u"1e+300"},
    {"frac", "INTEGER", "2.7", nullptr, u"2.7"},
    {"wide", "INTEGER", "5000000000", nullptr, u"5000000000"},
    {"born", "DATE", "1700000000", nullptr, u"1700000000"},
    {"ever", "TIMESTAMP", "'infinity'", "'infinity'", u"infinity"},
    {"bc", "DATE", "'0044-03-15 BC'", "'0044-03-15 BC'", u"0044-03-15 BC"},
    {"nan", "NUMERIC(10,2)", "'NaN'", "'NaN'", u"NaN"},
    {"maybe", "BOOLEAN", "'maybe'", nullptr, u"maybe"},
};

TYPED_TEST(SqlValues, AValueNoFieldCanHoldIsShownAsStoredAndItsCellRefusesAWrite)
{
    std::string columns, values;
    std::vector<const TUnheld*> cases;
    for (const TUnheld& c : Unheld)
        if (const char* literal = this->IsSqlite ? c.Sqlite : c.Postgres) {
            columns += std::string(", ") + c.Column + " " + c.Declared;
            values += std::string(", ") + literal;
            cases.push_back(&c);
        }
    this->Db->Run("CREATE TABLE odd (k INTEGER PRIMARY KEY, name TEXT" + columns + ")");
    this->Db->Run("INSERT INTO odd VALUES (1, 'one'" + values + ")");
    this->OpenTable(u"odd");

    this->Data->Edit();
    for (const TUnheld* c : cases) {
        SCOPED_TRACE(c->Column);
        TField& field = this->Field(UTF8ToString(c->Column).c_str());
        EXPECT_EQ(field.DisplayText(), c->Shown);
        try {
            field.SetAsString(u"1");
            ADD_FAILURE() << "wrote over a value shown as stored";
        } catch (const EDatabaseError& e) {
            const String says = u"The value " + String(c->Shown) + u" of column '" + UTF8ToString(c->Column) + u"' in the table 'odd' (record k = 1)";
            EXPECT_NE(e.Message().find(says), String::npos) << StringToUTF8(e.Message());
        }
    }
    // The record's other cells take their writes, and the odd values stay as they were.
    this->Field(u"name").SetAsString(u"ONE");
    this->Data->Post();
    EXPECT_EQ(this->StoredText("odd", "name", 1), u"ONE");
    for (const TUnheld* c : cases) {
        SCOPED_TRACE(c->Column);
        EXPECT_EQ(this->Field(UTF8ToString(c->Column).c_str()).DisplayText(), c->Shown);
    }
}

} // namespace
