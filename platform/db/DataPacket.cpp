// The stored format of a client data set: UTF-8 text, lines ending in LF, cells separated
// by TAB. Every value has exactly one spelling, so reading and writing again gives the same
// bytes. The reader accepts nothing else (invalid UTF-8 included): malformed or truncated
// content raises EReadError with the line, the byte offset and what is wrong there. So every
// file it accepts saves back byte for byte.
//
//   TICKROW-DATA 1                         first line, exactly
//   FIELD <name> <type> [<width>] [REQUIRED]  one line per field, in record order (1 or more)
//   PROPERTY DEFAULT_ORDER <name>          optional: the field that orders the records
//   PROPERTY PRIMARY_KEY <name>            optional: unique key; must be the DEFAULT_ORDER field
//   PROPERTY LCID <number>                 required: the locale of text comparisons
//   RECORDS <count>
//   R <value> ... <value>                  <count> lines, one value per field, in key order
//   END                                    last line; nothing follows it
//
// Types: Integer (32-bit), Smallint, Word, AutoInc, Largeint (64-bit), Boolean, Float,
// Currency, Date, Time, DateTime, String and WideString (with a width: 1..32767 characters),
// Memo, WideMemo.
//
// Values: \N is null. Whole numbers in decimal without sign for positives or leading zeros.
// Floats in the shortest form that reads back to the same double (C++ to_chars: 33292.9375,
// 1e+20); no NaN or infinity. True / False. Dates YYYY-MM-DD; times HH:MM:SS or HH:MM:SS.mmm;
// date-times a date, then T and a time unless the time is midnight. Text escapes \\ \t \n \r
// and \uXXXX (upper-case hex) for other control characters; nothing else is escaped.
//
// Example line: "R\t2\tAshford\tMartin\t250\t1988-12-28\t40000".

#include "DataPacket.h"

#include "DataPacketText.h"
#include "DateUtils.h"
#include "Exceptions.h"
#include "SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

using namespace DataPacketText;

namespace {

// Makes one pass from front to back. ReadLine cuts the next line into cells, Run decides which
// kind of line may stand there, and Value turns a record's cells into stored values. Cells are
// views into FText, not copies, and error positions are computed from their addresses. FPos is not
// reset, so Run works once per reader.
class TReader {
public:
    TReader(std::string_view Content, TDataPacketSink& Sink) : FText(Content), FSink(Sink) {}

    void Run()
    {
        // The LF is part of the comparison, so "TICKROW-DATA 10" fails as well; content shorter
        // than this just compares unequal. Testing this ahead of the UTF-8 check lets a foreign
        // binary file be reported as no stored data instead of as bad UTF-8.
        if (FText.substr(0, Magic.size() + 1) != std::string(Magic) + "\n")
            Fail(0, u"expected the first line \"TICKROW-DATA 1\": this is no stored data of a client data set");
        // Checked over the whole content before a cell is converted, because the messages below
        // pass raw cells to UTF8ToString.
        CheckUtf8();
        std::vector<std::string_view> cells;
        ReadLine(cells);
        std::size_t at = 0;

        TDataPacketHeader header;
        at = ReadLine(cells);
        // Reads one line ahead: when the loop ends, cells and at already hold the first line that
        // is not a FIELD, and the next section tests that one. Indexing cells[0] is valid even for
        // an empty line, for which ReadLine gives one empty cell.
        while (cells[0] == "FIELD") {
            ReadField(cells, at, header.FieldDefs);
            at = ReadLine(cells);
        }
        if (header.FieldDefs.Count() == 0)
            Fail(at, u"expected a FIELD line");

        // The position in this list is the required order, and next is the lowest index still
        // allowed. After PRIMARY_KEY (1) next is 2, so a second PRIMARY_KEY or a late
        // DEFAULT_ORDER (0) fails while LCID (2) passes. Only LCID brings next to 3, which the
        // check after the loop relies on.
        const char* order[] = {"DEFAULT_ORDER", "PRIMARY_KEY", "LCID"};
        std::size_t next = 0;
        while (cells[0] == "PROPERTY") {
            if (cells.size() != 3)
                Fail(at, u"a PROPERTY line has a name and a value");
            std::size_t which = 0;
            while (which < 3 && cells[1] != order[which])
                ++which;
            if (which == 3)
                Fail(CellOffset(cells[1]), u"unknown table property '" + UTF8ToString(cells[1]) + u"'");
            if (which < next)
                Fail(CellOffset(cells[1]), u"table property " + UTF8ToString(cells[1]) +
                                               u" is repeated or out of order (DEFAULT_ORDER, PRIMARY_KEY, LCID)");
            next = which + 1;
            if (which == 2) {
                long long lcid = 0;
                if (!ParseWhole(cells[2], lcid) || lcid < 1 || lcid > 0x7FFFFFFF)
                    Fail(CellOffset(cells[2]), u"LCID must be a positive whole number");
                header.LCID = static_cast<int>(lcid);
            } else {
                String name = Text(cells[2]);
                if (header.FieldDefs.IndexOf(name) < 0)
                    Fail(CellOffset(cells[2]), UTF8ToString(cells[1]) + u" names no field: '" + name + u"'");
                (which == 0 ? header.DefaultOrder : header.PrimaryKey) = name;
            }
            at = ReadLine(cells);
        }
        // Also refuses a PRIMARY_KEY without a DEFAULT_ORDER, since a name never equals the empty
        // one.
        if (!header.PrimaryKey.empty() && !SameText(header.PrimaryKey, header.DefaultOrder))
            Fail(at, u"PRIMARY_KEY must name the DEFAULT_ORDER field");
        // Written always, so required: a file without it would not save back to its own bytes.
        if (next < 3)
            Fail(at, u"expected \"PROPERTY LCID\" and the locale of text comparisons before the records");

        if (cells[0] != "RECORDS" || cells.size() != 2)
            Fail(at, u"expected \"RECORDS\" and the number of records");
        if (!ParseWhole(cells[1], header.RecordCount) || header.RecordCount < 0)
            Fail(CellOffset(cells[1]), u"the number of records must be a whole number of 0 or more");
        // The sink gets the header once, complete and checked, before the first record. Its
        // EDatabaseError becomes an EReadError placed at the RECORDS line; other exceptions pass
        // through unchanged.
        try {
            FSink.Header(header);
        } catch (const EDatabaseError& e) {
            Fail(at, e.Message());
        }

        const TFieldDefs& defs = header.FieldDefs;
        std::vector<TFieldValue> values;
        // Nothing is allocated from the count, so an exaggerated one costs no memory: the loop
        // meets the END line, or the end of the content, and fails there. A count that is too
        // small fails after the loop, where an R line stands in place of END.
        for (long long r = 0; r < header.RecordCount; ++r) {
            at = ReadLine(cells);
            if (cells[0] != "R")
                Fail(at, u"expected record " + IntToStr(r + 1) + u" of " + IntToStr(header.RecordCount) + u" (a line starting \"R\")");
            if (static_cast<int>(cells.size()) - 1 != defs.Count())
                Fail(at, u"record " + IntToStr(r + 1) + u" has " + IntToStr(static_cast<long long>(cells.size()) - 1) +
                             u" values; the table has " + IntToStr(defs.Count()) + u" fields");
            // The vector is reused for each record. The sink receives it by non-const reference
            // and may change it or move its contents out, so it is emptied before it is filled
            // again.
            values.clear();
            for (int f = 0; f < defs.Count(); ++f)
                values.push_back(Value(defs[f], cells[static_cast<std::size_t>(f) + 1]));
            try {
                FSink.Record(values);
            } catch (const EDatabaseError& e) {
                Fail(at, u"record " + IntToStr(r + 1) + u": " + e.Message());
            }
        }
        at = ReadLine(cells);
        if (cells.size() != 1 || cells[0] != "END")
            Fail(at, u"expected \"END\" after " + IntToStr(header.RecordCount) + u" records");
        // ReadLine leaves FPos just past the line's LF, so the LF after END must be the last byte
        // of the content.
        if (FPos != FText.size())
            Fail(FPos, u"content follows \"END\"");
    }

private:
    [[noreturn]] void Fail(std::size_t Offset, const String& What) const
    {
        long long line = 1;
        for (std::size_t i = 0; i < Offset && i < FText.size(); ++i)
            line += FText[i] == '\n';
        throw EReadError(u"Stored data, line " + IntToStr(line) + u" (byte " + IntToStr(static_cast<long long>(Offset)) +
                         u"): " + What);
    }

    [[noreturn]] void Bad(const TFieldDef& Def, std::string_view Cell, const char16_t* What) const
    {
        Fail(CellOffset(Cell), u"'" + UTF8ToString(Cell) + u"' is not " + What + u" for field '" + Def.Name + u"'");
    }

    // Holds only for a view into FText. A cell taken from a copied string would give a meaningless
    // offset, so Text and Value must be passed the original cells.
    std::size_t CellOffset(std::string_view Cell) const
    {
        return static_cast<std::size_t>(Cell.data() - FText.data());
    }

    void CheckUtf8() const
    {
        if (const std::size_t bad = InvalidUTF8Offset(FText); bad != std::string_view::npos)
            Fail(bad, u"not valid UTF-8");
    }

    // Reads the next line into its cells; answers the line's offset.
    std::size_t ReadLine(std::vector<std::string_view>& Cells)
    {
        // Reading on at the end of the text is an error, not an empty line, so callers need no
        // test of their own for the end.
        std::size_t start = FPos;
        if (start >= FText.size())
            Fail(start, u"the content ends early (truncated)");
        std::size_t end = FText.find('\n', start);
        if (end == std::string_view::npos)
            Fail(FText.size(), u"the content ends in the middle of a line (truncated)");
        Cells.clear();
        std::size_t cell = start;
        // Runs up to and including the LF, which closes the last cell. Empty cells are kept: a
        // line with two tabs in a row has an empty cell between them, so the number of cells is
        // the number of tabs plus one.
        for (std::size_t i = start; i <= end; ++i) {
            if (i == end || FText[i] == '\t') {
                Cells.push_back(FText.substr(cell, i - cell));
                cell = i + 1;
            } else if (static_cast<unsigned char>(FText[i]) < 0x20 || FText[i] == 0x7F) {
                // Tab and LF are handled before this, but a CR (0x0D) gets here, so lines ending
                // in CR LF are refused. The cast to unsigned keeps the bytes of multi-byte
                // characters, 0x80 and up, from comparing as negative and being taken for control
                // characters.
                Fail(i, u"a control character must be written as an escape");
            }
        }
        FPos = end + 1;
        return start;
    }

    // Accepts only the one spelling of a number: "0" and "-12" pass; "", "+5", "007" and "-0" do
    // not, nor does a number beyond 64 bits. Value may have been written even when the answer is
    // false ("12x" leaves 12), so callers must test the answer first.
    static bool ParseWhole(std::string_view Cell, long long& Value)
    {
        if (Cell.empty() || Cell == "-" || Cell == "-0")
            return false;
        std::size_t digits = Cell[0] == '-' ? 1 : 0;
        // "-05" has more than one digit and starts with 0, so it fails; a lone "0" passes. "-0"
        // has a single digit and would slip through here, which is why it is named above.
        if (Cell.size() > digits + 1 && Cell[digits] == '0')
            return false;
        auto r = std::from_chars(Cell.data(), Cell.data() + Cell.size(), Value);
        return r.ec == std::errc() && r.ptr == Cell.data() + Cell.size();
    }

    // Undoes the escapes on the UTF-8 bytes and converts once at the end. This works because a
    // backslash byte never occurs inside a multi-byte character.
    String Text(std::string_view Cell) const
    {
        std::string out;
        out.reserve(Cell.size());
        for (std::size_t i = 0; i < Cell.size(); ++i) {
            if (Cell[i] != '\\') {
                out += Cell[i];
                continue;
            }
            std::size_t at = CellOffset(Cell) + i;
            if (i + 1 >= Cell.size())
                Fail(at, u"a backslash ends the value");
            char e = Cell[++i];
            if (e == '\\')
                out += '\\';
            else if (e == 't')
                out += '\t';
            else if (e == 'n')
                out += '\n';
            else if (e == 'r')
                out += '\r';
            else if (e == 'u') {
                unsigned code = 0;
                auto hex = Cell.substr(i + 1, 4);
                auto r = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
                bool upper = hex.find_first_of("abcdef") == std::string_view::npos;
                if (hex.size() != 4 || r.ptr != hex.data() + 4 || !upper || !(code < 0x20 || code == 0x7F) ||
                    code == '\t' || code == '\n' || code == '\r')
                    Fail(at, u"\\u must be followed by the 4 upper-case hex digits of a control character other than tab, LF and CR");
                out += static_cast<char>(code);
                i += 4;
            } else {
                Fail(at, u"unknown escape '\\" + UTF8ToString(std::string_view(&Cell[i], 1)) + u"'");
            }
        }
        return UTF8ToString(out);
    }

    void ReadField(const std::vector<std::string_view>& Cells, std::size_t At, TFieldDefs& Defs) const
    {
        if (Cells.size() < 3)
            Fail(At, u"a FIELD line has a name and a type");
        if (Defs.Count() >= MaxFields)
            Fail(At, u"more than " + IntToStr(MaxFields) + u" fields");
        String name = Text(Cells[1]);
        if (name.empty())
            Fail(CellOffset(Cells[1]), u"a field needs a name");
        if (Defs.IndexOf(name) >= 0)
            Fail(CellOffset(Cells[1]), u"field '" + name + u"' is defined twice");
        TFieldType type = ftUnknown;
        for (const TTypeName& t : Types)
            if (Cells[2] == t.Name)
                type = t.Type;
        if (type == ftUnknown)
            Fail(CellOffset(Cells[2]), u"unknown field type '" + UTF8ToString(Cells[2]) + u"'");
        // Index of the cell where REQUIRED may stand: 3, or 4 once a width has been read. A width
        // on a type that takes none is therefore reported as unexpected.
        std::size_t next = 3;
        long long width = 0;
        if (IsSized(type)) {
            if (Cells.size() < 4 || !ParseWhole(Cells[3], width) || width < 1 || width > MaxWidth)
                Fail(Cells.size() < 4 ? At : CellOffset(Cells[3]),
                     u"a " + UTF8ToString(Cells[2]) + u" field needs a width of 1 to " + IntToStr(MaxWidth));
            next = 4;
        }
        bool required = false;
        if (Cells.size() > next) {
            if (Cells[next] != "REQUIRED" || Cells.size() > next + 1)
                Fail(CellOffset(Cells[next]), u"unexpected '" + UTF8ToString(Cells[next]) + u"' after the field's type");
            required = true;
        }
        Defs.Add(name, type, static_cast<int>(width), required);
    }

    TFieldValue Value(const TFieldDef& Def, std::string_view Cell) const
    {
        // Tested before the type, so null reads alike for every field. A text consisting of a
        // backslash and N is no clash, because its backslash is written doubled.
        if (Cell == "\\N")
            return {};
        std::size_t at = CellOffset(Cell);
        auto bad = [&](const char16_t* What) { Bad(Def, Cell, What); };
        switch (StorageIndexOf(Def.DataType)) {
        case 1: {
            long long n = 0, lo = 0, hi = 0;
            IntRange(Def.DataType, lo, hi);
            if (!ParseWhole(Cell, n) || n < lo || n > hi)
                bad(u"a whole number in range");
            return n;
        }
        case 3:
            if (Cell == "True")
                return true;
            if (Cell == "False")
                return false;
            // Calls Bad directly, not the lambda: Bad is declared noreturn, so the compiler knows
            // that control cannot run on into the text case.
            Bad(Def, Cell, u"True or False");
        case 4: {
            String s = Text(Cell);
            // The length is measured after the escapes are undone, so \t counts as one character.
            if (IsSized(Def.DataType) && static_cast<int>(s.size()) > Def.Size)
                Fail(at, u"the text is " + IntToStr(static_cast<long long>(s.size())) + u" characters long; field '" +
                             Def.Name + u"' holds at most " + IntToStr(Def.Size));
            return s;
        }
        default:
            break;
        }
        if (Def.DataType == ftFloat || Def.DataType == ftCurrency) {
            double d = 0;
            auto r = std::from_chars(Cell.data(), Cell.data() + Cell.size(), d);
            // from_chars also reads "inf" and "nan", hence the isfinite test. Requiring r.ptr at
            // the end refuses trailing characters.
            if (r.ec != std::errc() || r.ptr != Cell.data() + Cell.size() || !std::isfinite(d))
                bad(u"a number");
            // "1.50" reads as 1.5 but would be written back as "1.5", so it is refused.
            if (FormatFloat(d) != Cell)
                Fail(at, u"'" + UTF8ToString(Cell) + u"' is not written in its shortest form '" + UTF8ToString(FormatFloat(d)) + u"'");
            return d;
        }
        // Dates and times: read the parts, then insist on the one spelling.
        long long day = 0, ms = 0;
        // By default the whole cell is the date. In a DateTime field "1988-12-28T08:30:00" is
        // split at the T; in a Date field it stays whole and fails the length test of 10.
        std::string_view date = Cell, time;
        if (Def.DataType == ftTime) {
            date = {};
            time = Cell;
        } else if (auto t = Cell.find('T'); t != std::string_view::npos && Def.DataType == ftDateTime) {
            date = Cell.substr(0, t);
            time = Cell.substr(t + 1);
        }
        if (!date.empty() || Def.DataType != ftTime) {
            unsigned y = 0, m = 0, d = 0;
            if (date.size() != 10 || std::sscanf(std::string(date).c_str(), "%4u-%2u-%2u", &y, &m, &d) != 3 || y < 1 || m < 1 ||
                m > 12 || d < 1 || d > 31)
                bad(u"a date YYYY-MM-DD");
            TDateTime date = 0;
            // Catches days that pass the simple ranges but do not exist, such as 1988-02-30.
            if (!TryEncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), date))
                bad(u"a date of the calendar");
            day = static_cast<long long>(date);
        }
        if (!time.empty() || Def.DataType == ftTime) {
            unsigned h = 0, n = 0, s = 0, z = 0;
            int used = 0;
            std::string t(time);
            // %n stores how many characters were consumed and is not counted in the result of
            // sscanf; comparing it with the length makes sure that the pattern covers the whole
            // text.
            bool ok = (t.size() == 8 && std::sscanf(t.c_str(), "%2u:%2u:%2u%n", &h, &n, &s, &used) == 3 && used == 8) ||
                      (t.size() == 12 && std::sscanf(t.c_str(), "%2u:%2u:%2u.%3u%n", &h, &n, &s, &z, &used) == 4 && used == 12);
            if (!ok || h > 23 || n > 59 || s > 59)
                bad(u"a time HH:MM:SS[.mmm]");
            // Milliseconds since midnight: 08:30:15.250 gives ((8 * 60 + 30) * 60 + 15) * 1000 +
            // 250 = 30615250.
            ms = ((h * 60LL + n) * 60 + s) * 1000 + z;
        }
        // A time alone is a fraction of a day: 06:00:00 is 21600000 / 86400000 = 0.25.
        double v = Def.DataType == ftTime ? static_cast<double>(ms) / 86400000.0 : JoinDateTime(day, ms);
        // The scans above are lenient: sscanf skips blanks, so "1988- 1-02" gets this far, as does
        // a date-time with midnight written out or with nothing after its T. Writing the value
        // again and comparing refuses them all.
        if (FormatValue(Def, v) != Cell)
            Fail(at, u"'" + UTF8ToString(Cell) + u"' is not written as '" + UTF8ToString(FormatValue(Def, v)) + u"'");
        return v;
    }

    // The text and the sink are borrowed, so both must outlive the reader.
    std::string_view FText;
    TDataPacketSink& FSink;
    std::size_t FPos = 0;
};

} // namespace

void ReadDataPacket(std::string_view Content, TDataPacketSink& Sink)
{
    TReader(Content, Sink).Run();
}

// Builds the whole text in memory, so an exception from Record or FormatValue leaves no partial
// result. Record is called with positions from 0 upwards and must leave at least one value per
// field, in field order. The same vector is passed each time and still holds the previous record,
// so every value has to be set again.
std::string WriteDataPacket(const TDataPacketHeader& Header,
                            const std::function<void(long long Pos, std::vector<TFieldValue>& Values)>& Record)
{
    std::string out(Magic);
    out += '\n';
    // Appended piece by piece: "literal" + std::string trips a false -Wrestrict in GCC 12.
    auto line = [&](std::initializer_list<std::string_view> Cells) {
        bool first = true;
        for (std::string_view c : Cells) {
            if (!first)
                out += '\t';
            out += c;
            first = false;
        }
        out += '\n';
    };
    for (const TFieldDef& def : Header.FieldDefs) {
        std::string name = Escape(def.Name);
        std::string size = std::to_string(def.Size);
        if (IsSized(def.DataType))
            def.Required ? line({"FIELD", name, TypeName(def.DataType), size, "REQUIRED"}) : line({"FIELD", name, TypeName(def.DataType), size});
        else
            def.Required ? line({"FIELD", name, TypeName(def.DataType), "REQUIRED"}) : line({"FIELD", name, TypeName(def.DataType)});
    }
    // The properties are written in the order the reader insists on, with LCID last and
    // unconditional.
    if (!Header.DefaultOrder.empty())
        line({"PROPERTY", "DEFAULT_ORDER", Escape(Header.DefaultOrder)});
    if (!Header.PrimaryKey.empty())
        line({"PROPERTY", "PRIMARY_KEY", Escape(Header.PrimaryKey)});
    // The cells are views of temporary strings, which live until the end of the statement; line
    // copies them into out before that.
    line({"PROPERTY", "LCID", std::to_string(Header.LCID)});
    line({"RECORDS", std::to_string(Header.RecordCount)});
    std::vector<TFieldValue> values;
    for (long long r = 0; r < Header.RecordCount; ++r) {
        Record(r, values);
        out += 'R';
        for (int f = 0; f < Header.FieldDefs.Count(); ++f) {
            out += '\t';
            out += FormatValue(Header.FieldDefs[f], values[static_cast<std::size_t>(f)]);
        }
        out += '\n';
    }
    out += "END\n";
    return out;
}
