/*
 * Tests the stored text format through TClientDataSet, and TRecordStore directly. The format tests
 * feed text to SetData and compare DataAsText with it byte for byte, or expect EReadError with the
 * place and reason while the earlier state stays. The store tests make the same changes to a
 * TRecordStore and to a plain vector, then compare positions, values and bookmarks. In a store
 * with a key field the key decides where a record lands, whereas without one the position passed
 * to Post does.
 */
#include "DbTestSupport.h"
#include "TRecordPool.h"
#include "TRecordStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>

namespace {

const std::string Head = "TICKROW-DATA 1\nFIELD\tId\tInteger\nFIELD\tName\tString\t5\n"
                         "PROPERTY\tDEFAULT_ORDER\tId\nPROPERTY\tPRIMARY_KEY\tId\nPROPERTY\tLCID\t1033\n";

// The count is passed separately from the records so that a test can make the two disagree.
std::string Table(const std::string& Records, int Count)
{
    return Head + "RECORDS\t" + std::to_string(Count) + "\n" + Records + "END\n";
}

} // namespace

TEST(StoredFormat, EveryTypeRoundTripsByteForByte)
{
    // The records stand in the order of S: null, then empty, then text. \N marks a null while
    // nothing between two tabs is an empty string, so the two stay distinct. The integers sit at
    // the limits of their types, and -0 has to keep its sign.
    const std::string content =
        "TICKROW-DATA 1\n"
        "FIELD\tI\tInteger\tREQUIRED\nFIELD\tL\tLargeint\nFIELD\tS\tString\t10\nFIELD\tW\tWideString\t3\n"
        "FIELD\tB\tBoolean\nFIELD\tF\tFloat\nFIELD\tD\tDate\nFIELD\tT\tTime\nFIELD\tDT\tDateTime\nFIELD\tM\tMemo\n"
        "PROPERTY\tDEFAULT_ORDER\tS\nPROPERTY\tLCID\t1031\n"
        "RECORDS\t3\n"
        "R\t-2147483648\t-9223372036854775808\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\n"
        "R\t0\t9223372036854775807\t\tabc\tFalse\t-0\t0001-01-01\t00:00:00\t1899-12-29T06:00:00\t\n"
        "R\t2147483647\t1\ttab\\tnl\\n\\\\\t\xED\x95\x9C\xEA\xB5\xAD\tTrue\t1e+300\t9999-12-31\t23:59:59.999\t2026-12-21T10:40:00.500\t\\u001B\\r\n"
        "END\n";
    // Declared before the data sets it owns, so they are destroyed first, while it still exists.
    TComponent owner(nullptr);
    TClientDataSet ds(&owner);
    ds.SetData(content);
    // Compared both before and after Open, since the text must not depend on the data set being
    // open.
    EXPECT_EQ(ds.DataAsText(), content);
    ds.Open();
    EXPECT_EQ(ds.DataAsText(), content);
    ds.Last();
    EXPECT_EQ(ds.FieldByName(u"S")->AsString(), u"tab\tnl\n\\");
    // The width of 3 counts characters: these two take six bytes in UTF-8 and still fit.
    EXPECT_EQ(ds.FieldByName(u"W")->AsString(), u"한국");
    EXPECT_EQ(ds.FieldByName(u"DT")->AsDateTime(), EncodeDate(2026, 12, 21) + EncodeTime(10, 40, 0, 500));
    ds.Prior();
    // Day 0 is 1899-12-30, so 1899-12-29 is -1. The fraction counts forward from midnight even on
    // negative days, which makes 06:00 on that day -1.25 and not -0.75.
    EXPECT_EQ(ds.FieldByName(u"DT")->AsDateTime(), -1.25);

    std::string path = ::testing::TempDir() + "stored-format-roundtrip.tdat";
    ds.SaveToFile(UTF8ToString(path));
    TClientDataSet again(&owner);
    again.LoadFromFile(UTF8ToString(path));
    EXPECT_EQ(again.DataAsText(), content);
    std::remove(path.c_str());
}

TEST(StoredFormat, MalformedContentIsRejectedWithItsPlaceAndChangesNothing)
{
    struct {
        const char* Name;
        std::string Content;
        // Lines count from 1 and bytes from 0. An offset points at the part that is wrong: a
        // second record "R\t1\tb" starts at 131 + 6 = 137, and the first value of the first record
        // at 131 + 2 = 133.
        const char16_t* Where;
        const char16_t* What;
    } cases[] = {
        {"empty first line", "\n", u"line 1 (byte 0)", u"TICKROW-DATA 1"},
        {"other format", "PK\x03\x04 data\n", u"line 1 (byte 0)", u"TICKROW-DATA 1"},
        {"truncated header", "TICKROW-DATA 1\nFIELD\tId\tInt", u"line 2 (byte 27)", u"truncated"},
        {"no fields", "TICKROW-DATA 1\nRECORDS\t0\nEND\n", u"line 2 (byte 15)", u"expected a FIELD line"},
        {"unknown type", "TICKROW-DATA 1\nFIELD\tId\tInt\nRECORDS\t0\nEND\n", u"line 2 (byte 24)", u"unknown field type 'Int'"},
        {"string without width", "TICKROW-DATA 1\nFIELD\tS\tString\nRECORDS\t0\nEND\n", u"line 2", u"needs a width"},
        {"duplicate field", "TICKROW-DATA 1\nFIELD\tA\tInteger\nFIELD\ta\tFloat\nRECORDS\t0\nEND\n", u"line 3 (byte 37)", u"defined twice"},
        {"order names no field", "TICKROW-DATA 1\nFIELD\tA\tInteger\nPROPERTY\tDEFAULT_ORDER\tB\nRECORDS\t0\nEND\n", u"line 3 (byte 54)", u"names no field"},
        {"key not the order", "TICKROW-DATA 1\nFIELD\tA\tInteger\nPROPERTY\tPRIMARY_KEY\tA\nRECORDS\t0\nEND\n", u"line 4", u"PRIMARY_KEY must name"},
        {"no LCID", "TICKROW-DATA 1\nFIELD\tA\tInteger\nRECORDS\t0\nEND\n", u"line 3 (byte 31)", u"expected \"PROPERTY LCID\""},
        {"unknown property", "TICKROW-DATA 1\nFIELD\tA\tInteger\nPROPERTY\tCOLOUR\tred\nRECORDS\t0\nEND\n", u"line 3 (byte 40)", u"unknown table property"},
        {"too few records", Table("R\t1\ta\n", 2), u"line 9", u"expected record 2 of 2"},
        {"too many records", Table("R\t1\ta\nR\t2\tb\n", 1), u"line 9", u"expected \"END\""},
        {"missing value", Table("R\t1\n", 1), u"line 8 (byte 131)", u"has 1 values; the table has 2 fields"},
        {"letters for a number", Table("R\tx1\ta\n", 1), u"line 8 (byte 133)", u"'x1' is not a whole number in range for field 'Id'"},
        {"leading zero", Table("R\t01\ta\n", 1), u"line 8 (byte 133)", u"whole number"},
        {"beyond 32 bits", Table("R\t2147483648\ta\n", 1), u"line 8", u"whole number in range"},
        {"text too long", Table("R\t1\tabcdef\n", 1), u"line 8 (byte 135)", u"6 characters long"},
        {"unknown escape", Table("R\t1\ta\\qb\n", 1), u"line 8 (byte 136)", u"unknown escape"},
        {"raw control character", Table("R\t1\ta\rb\n", 1), u"line 8 (byte 136)", u"control character"},
        {"duplicate key", Table("R\t1\ta\nR\t1\tb\n", 2), u"line 9 (byte 137)", u"Key violation"},
        {"out of order", Table("R\t2\ta\nR\t1\tb\n", 2), u"line 9 (byte 137)", u"out of Id order"},
        {"content after END", Table("", 0) + "x", u"line 9 (byte 135)", u"follows \"END\""},
        {"no final newline", Head + "RECORDS\t0\nEND", u"line 8 (byte 134)", u"truncated"},
        {"invalid UTF-8", Table("R\t1\t\xC3\x28\n", 1), u"line 8 (byte 135)", u"not valid UTF-8"},
        {"overlong UTF-8", Table("R\t1\t\xC0\xAF\n", 1), u"line 8 (byte 135)", u"not valid UTF-8"},
        {"UTF-8 surrogate", Table("R\t1\t\xED\xA0\x80\n", 1), u"line 8 (byte 135)", u"not valid UTF-8"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh table for each case, so that one wrongly accepted content cannot disturb the
        // cases after it.
        TSampleTable t;
        t.DataSet->SetRecNo(7);
        try {
            t.DataSet->SetData(c.Content);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find(c.Where), String::npos) << StringToUTF8(e.Message());
            EXPECT_NE(e.Message().find(c.What), String::npos) << StringToUTF8(e.Message());
        }
        EXPECT_TRUE(t.DataSet->Active());
        EXPECT_EQ(t.DataSet->RecNo(), 7);
        // Besides the open state and the cursor, the whole content must be as before, so a load
        // that fails on a late line may not have replaced earlier records.
        EXPECT_EQ(t.DataSet->DataAsText(), SampleEmployeeData());
    }
}

// Each value could be read in some lenient way, but would be written back differently. "100000" is
// refused because 1e+05 is one character shorter, and a DateTime at midnight has to be written as
// the date alone.
TEST(StoredFormat, NonCanonicalSpellingsAreRejectedSoSavingGivesTheSameBytes)
{
    struct {
        const char* Field;
        const char* Value;
        const char16_t* What;
    } cases[] = {
        {"Float", "1.50", u"shortest form '1.5'"},
        {"Float", "100000", u"shortest form '1e+05'"},
        {"Float", "nan", u"not a number"},
        {"Date", "1990-1-01", u"a date YYYY-MM-DD"},
        {"Date", "1990-02-30", u"a date of the calendar"},
        {"DateTime", "1990-02-03T00:00:00", u"not written as '1990-02-03'"},
        {"Time", "24:00:00", u"a time"},
        {"Boolean", "true", u"True or False"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // The smallest table that will do: one field, no order and no key, so the value is the
        // only thing left to refuse.
        std::string content = std::string("TICKROW-DATA 1\nFIELD\tV\t") + c.Field + "\nPROPERTY\tLCID\t1033\nRECORDS\t1\nR\t" +
                              c.Value + "\nEND\n";
        TComponent owner(nullptr);
        TClientDataSet ds(&owner);
        try {
            ds.SetData(content);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find(c.What), String::npos) << StringToUTF8(e.Message());
        }
        // The data set started empty, so a refused load must leave it empty.
        EXPECT_FALSE(ds.HasData());
    }
}

TEST(StoredFormat, EditsSurviveSaveAndLoad)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    // Record 20 is EmpNo 52. Deleting the first record afterwards moves it to 19, which is where
    // the copy is read.
    ds.SetRecNo(20);
    ds.Edit();
    ds.FieldByName(u"PhoneExt")->Clear();
    ds.FieldByName(u"Salary")->SetAsFloat(4500.25);
    ds.Post();
    ds.First();
    ds.Delete();
    std::string saved = ds.DataAsText();
    TComponent owner(nullptr);
    TClientDataSet copy(&owner);
    copy.SetData(saved);
    copy.Open();
    EXPECT_EQ(copy.RecordCount(), 41);
    copy.SetRecNo(19);
    EXPECT_EQ(copy.FieldByName(u"EmpNo")->AsInteger(), 52);
    EXPECT_TRUE(copy.FieldByName(u"PhoneExt")->IsNull());
    EXPECT_EQ(copy.FieldByName(u"Salary")->AsFloat(), 4500.25);
    // Saving the loaded copy again must give the same bytes, cleared field included.
    EXPECT_EQ(copy.DataAsText(), saved);
}

// The engine's tree against a plain vector under random inserts, edits and deletes.
TEST(RecordStore, AgreesWithASortedVectorUnderRandomChanges)
{
    TFieldDefs defs;
    defs.Add(u"K", ftInteger);
    defs.Add(u"V", ftString, 10);
    // Ordered by field 0 with unique keys, so the 0 passed to Post as position below has no
    // influence on where a record goes.
    TRecordStore store(defs, 0, true, 1033);
    // The keys in ascending order. An index into this vector is the position the store must
    // report, and texts holds the second field by key.
    std::vector<long long> model;
    std::map<long long, String> texts;
    // Gets a bookmark for every insert and is never pruned, so it also holds those of deleted
    // records.
    std::vector<TBookmark> marks;
    // A fixed seed gives the same sequence of changes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int step = 0; step < 4000; ++step) {
        // Out of ten values, five insert, three edit and two delete. An empty model always
        // inserts, which also keeps the modulo by model.size() further down from dividing by zero.
        int op = static_cast<int>(rng() % 10);
        long long key = static_cast<long long>(rng() % 3000);
        auto it = std::lower_bound(model.begin(), model.end(), key);
        bool exists = it != model.end() && *it == key;
        if (op < 5 || model.empty()) {
            std::vector<TFieldValue> rec{key, String(u"v")};
            if (exists) {
                EXPECT_THROW(store.Post(-1, 0, rec), EDatabaseError);
            } else {
                long long pos = store.Post(-1, 0, rec);
                // Compared before the insert into the model, which invalidates the iterator.
                EXPECT_EQ(pos, it - model.begin());
                model.insert(it, key);
                texts.insert_or_assign(key, String(1, u'v'));
                marks.push_back(store.BookmarkAt(pos));
            }
        } else if (op < 8) {
            long long pos = static_cast<long long>(rng() % model.size());
            if (rng() & 1)
                key = model[static_cast<std::size_t>(pos)];   // an edit that keeps its key
            auto target = std::lower_bound(model.begin(), model.end(), key);
            // A key counts as taken when another record holds it; a record may keep its own.
            bool taken = target != model.end() && *target == key && target - model.begin() != pos;
            std::vector<TFieldValue> rec{key, String(rng() % 6, u'e')};
            if (taken) {
                EXPECT_THROW(store.Post(pos, 0, rec), EDatabaseError);
            } else {
                texts.erase(model[static_cast<std::size_t>(pos)]);
                model.erase(model.begin() + pos);
                // The position after an edit is counted without the old record, so the search is
                // repeated on the shortened vector. With keys 10, 20, 30, changing 10 to 25 gives
                // position 1 among 20, 30, where the search before the erase gave 2.
                auto at = std::lower_bound(model.begin(), model.end(), key);
                EXPECT_EQ(store.Post(pos, 0, rec), at - model.begin());
                model.insert(at, key);
                texts[key] = std::get<String>(rec[1]);
            }
        } else {
            long long pos = static_cast<long long>(rng() % model.size());
            store.Delete(pos);
            // The text has to go first, because its key is read from the model entry that the next
            // line removes.
            texts.erase(model[static_cast<std::size_t>(pos)]);
            model.erase(model.begin() + pos);
        }
        ASSERT_EQ(store.Count(), static_cast<long long>(model.size()));
        // Comparing everything is slow, so it happens on every 200th step, while the count is
        // checked on each one.
        if (step % 200 == 0) {
            store.CheckInvariants();
            for (std::size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(std::get<long long>(store.Value(static_cast<long long>(i), 0)), model[i]);
                ASSERT_EQ(std::get<String>(store.Value(static_cast<long long>(i), 1)), texts[model[i]]);
            }
            // Backwards too. The test runs before the decrement, so index 0 is visited and the
            // unsigned counter does not wrap inside the loop.
            for (std::size_t i = model.size(); i-- > 0;)
                ASSERT_EQ(std::get<long long>(store.Value(static_cast<long long>(i), 0)), model[i]);
            for (const TBookmark& b : marks) {
                // Negative once the record is deleted. For a live one the way back must give the
                // same bookmark, which would fail if an old bookmark led to a newer record.
                long long pos = store.PositionOf(b);
                if (pos >= 0) {
                    EXPECT_EQ(store.BookmarkAt(pos), b);
                }
            }
        }
    }
    store.CheckInvariants();
}

// Bookmarks compare by labels that the tree hands out between neighbours: records that keep
// going in at the same place use up the gaps, and the order must survive every relabelling.
TEST(RecordStore, BookmarkOrderSurvivesInsertsThatUseUpTheGaps)
{
    TFieldDefs defs;
    defs.Add(u"V", ftInteger);
    // No order field and no unique key, so each record goes exactly where the caller says.
    TRecordStore store(defs, -1, false, 1033);
    const struct {
        const char* Name;
        // Gets the current count, because the position must not lie beyond the end: "always
        // second" has to return 0 while the store is empty.
        long long (*Where)(long long Count);
    } places[] = {
        {"always first", [](long long) { return 0LL; }},
        {"always second", [](long long Count) { return std::min<long long>(1, Count); }},
        {"always in the middle", [](long long Count) { return Count / 2; }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.Name);
        store.Clear();
        for (long long i = 0; i < 3000; ++i)
            store.Post(-1, place.Where(store.Count()), {i});
        store.CheckInvariants();
        std::vector<long long> orders;
        for (long long pos = 0; pos < store.Count(); ++pos) {
            const TBookmark mark = store.BookmarkAt(pos);
            ASSERT_EQ(store.PositionOf(mark), pos);
            orders.push_back(store.OrderOf(mark));
        }
        EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
        // is_sorted lets equal neighbours pass, so this rules them out; together they demand
        // strictly rising labels.
        EXPECT_EQ(std::adjacent_find(orders.begin(), orders.end()), orders.end());
    }
}

// A table filled in key order finds records by slot; the first change out of that order
// (a delete, a record that goes in between, an edit that moves one) must hand every lookup
// back to the tree without a wrong answer on either side of the change.
TEST(RecordStore, PositionsHoldAcrossTheFirstChangeOutOfAppendOrder)
{
    TFieldDefs defs;
    defs.Add(u"Id", ftInteger);
    defs.Add(u"Name", ftString, 10);
    TRecordStore store(defs, 0, true, 1033);
    const struct {
        const char* Name;
        // Makes one change to the store and the same one to the model. The lambdas capture nothing
        // and therefore convert to plain function pointers.
        void (*Change)(TRecordStore& Store, std::vector<long long>& Model);
    } changes[] = {
        {"nothing", [](TRecordStore&, std::vector<long long>&) {}},
        {"an edit that keeps its key", [](TRecordStore& S, std::vector<long long>& M) { S.Post(5, 0, {M[5], String(u"longer")}); }},
        {"a delete in the middle", [](TRecordStore& S, std::vector<long long>& M) {
             // Both sides are addressed by position: position 40 holds key 80.
             S.Delete(40);
             M.erase(M.begin() + 40);
         }},
        {"a delete of the last, then an append", [](TRecordStore& S, std::vector<long long>& M) {
             S.Delete(S.Count() - 1);
             M.pop_back();
             S.Post(-1, 0, {1000LL, String(u"x")});
             M.push_back(1000);
         }},
        {"an insert in between", [](TRecordStore& S, std::vector<long long>& M) {
             // The keys 0 to 20 fill positions 0 to 10, so 21 lands at 11.
             S.Post(-1, 0, {21LL, String(u"x")});
             M.insert(M.begin() + 11, 21);
         }},
        {"an edit that moves a record to the end", [](TRecordStore& S, std::vector<long long>& M) {
             // Position 3 holds key 6; 500 lies beyond the last key, 198, so the record moves to
             // the end.
             S.Post(3, 0, {500LL, String(u"x")});
             M.erase(M.begin() + 3);
             M.push_back(500);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        store.Clear();
        std::vector<long long> model;
        for (long long i = 0; i < 100; ++i) {
            // Even keys from 0 to 198 leave a gap between any two for the insert of an odd key.
            store.Post(-1, 0, {2 * i, String(u"n")});
            model.push_back(2 * i);
        }
        // Taken before the change, so it has to stay valid across it.
        const TBookmark first = store.BookmarkAt(0);
        change.Change(store, model);
        store.CheckInvariants();
        ASSERT_EQ(store.Count(), static_cast<long long>(model.size()));
        for (long long pos = 0; pos < store.Count(); ++pos) {
            ASSERT_EQ(std::get<long long>(store.Value(pos, 0)), model[static_cast<std::size_t>(pos)]);
            ASSERT_EQ(store.PositionOf(store.BookmarkAt(pos)), pos);
        }
        // Walking backwards as well, where the tree's neighbour steps go the other way.
        for (long long pos = store.Count() - 1; pos >= 0; --pos)
            ASSERT_EQ(std::get<long long>(store.Value(pos, 0)), model[static_cast<std::size_t>(pos)]);
        // Key 0 stays in front under each change listed, so the old bookmark must still lead to
        // position 0. A change that removed it would have to give -1.
        EXPECT_EQ(store.PositionOf(first), model.front() == 0 ? 0 : -1);
    }
}

// A table filled in key order has no tree until the first record out of that order; every
// kind of post after such a fill must land where the key says, and a refused one must leave
// records, positions and order labels as they were.
TEST(RecordStore, PostsAfterAnInOrderFillLandByKeyOrChangeNothing)
{
    TFieldDefs defs;
    defs.Add(u"Id", ftInteger);
    defs.Add(u"Name", ftString, 20);
    TRecordStore store(defs, 0, true, 1033);
    const struct {
        const char* Name;
        TFieldValue Key;
        // Where the record lands among the even keys 0 to 198. Key 101 has the 51 keys from 0 to
        // 100 before it, hence 51; a null key sorts before every number, hence 0.
        long long Position;   // -1: a key violation
    } cases[] = {
        {"a key after the last", 1000LL, 100},
        {"the last key again", 198LL, -1},
        {"a key in the middle again", 100LL, -1},
        {"the first key again", 0LL, -1},
        {"a key between two", 101LL, 51},
        {"a key before the first", -5LL, 0},
        {"a null key", TFieldValue{}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        store.Clear();
        std::vector<TBookmark> marks;
        for (long long i = 0; i < 100; ++i) {
            store.Post(-1, 0, {2 * i, String(u"a name longer than seven")});
            marks.push_back(store.BookmarkAt(i));
        }
        // Looks up keys while the store is still in its in-order state, before the post under
        // test.
        for (long long i = 0; i < 100; i += 7)
            ASSERT_EQ(store.FindKey(2 * i), i);
        // One absent key lies between two present ones, the other beyond the last.
        EXPECT_EQ(store.FindKey(1LL), -1);
        EXPECT_EQ(store.FindKey(500LL), -1);
        // Taken together with the labels before the post, so that a refused one can be shown to
        // have changed neither.
        const std::uint64_t generation = store.OrderGeneration();
        std::vector<long long> orders;
        for (const TBookmark& m : marks)
            orders.push_back(store.OrderOf(m));

        const std::vector<TFieldValue> record{c.Key, String(u"new")};
        if (c.Position < 0) {
            EXPECT_THROW(store.Post(-1, 0, record), EDatabaseError);
            store.CheckInvariants();
            ASSERT_EQ(store.Count(), 100);
            EXPECT_EQ(store.OrderGeneration(), generation);
            for (long long i = 0; i < 100; ++i) {
                ASSERT_EQ(store.PositionOf(marks[static_cast<std::size_t>(i)]), i);
                // The very same label, not just the same relative order.
                ASSERT_EQ(store.OrderOf(marks[static_cast<std::size_t>(i)]), orders[static_cast<std::size_t>(i)]);
            }
            continue;
        }
        ASSERT_EQ(store.Post(-1, 0, record), c.Position);
        // Appending goes on after it, whether the tree was built or not.
        ASSERT_EQ(store.Post(-1, 0, {5000LL, String(u"last")}), 101);
        store.CheckInvariants();
        ASSERT_EQ(store.Count(), 102);
        EXPECT_EQ(std::get<String>(store.Value(c.Position, 1)), u"new");
        for (long long i = 0; i < 100; ++i) {
            // Records at or after the new one move up by one. With Position 51, i = 50 stays at 50
            // and i = 51 moves to 52; with Position 100 nothing moves.
            const long long pos = i + (i >= c.Position && c.Position < 100 ? 1 : 0);
            ASSERT_EQ(store.PositionOf(marks[static_cast<std::size_t>(i)]), pos);
            ASSERT_EQ(std::get<long long>(store.Value(pos, 0)), 2 * i);
            ASSERT_EQ(std::get<String>(store.Value(pos, 1)), u"a name longer than seven");
        }
        // Labels must rise strictly across old and new records alike, including next to the one
        // that went in between.
        for (long long pos = 1; pos < store.Count(); ++pos)
            ASSERT_LT(store.OrderOf(store.BookmarkAt(pos - 1)), store.OrderOf(store.BookmarkAt(pos)));
        EXPECT_EQ(store.FindKey(5000LL), 101);
    }
}

// Texts are packed one byte a character when they all fit: every length, with one character
// that does not fit at every place or nowhere, comes back as it went in.
TEST(RecordStore, TextsOfEveryLengthComeBackAsTheyWentIn)
{
    TFieldDefs defs;
    defs.Add(u"K", ftInteger);
    defs.Add(u"T", ftWideString, 64);
    TRecordStore store(defs, 0, true, 1033);
    std::vector<String> texts;
    for (std::size_t length = 0; length <= 40; ++length)
        for (std::size_t wide = 0; wide <= length; ++wide) {
            String text;
            // The letters depend on both place and length, so a shifted or cut text does not pass
            // for the right one.
            for (std::size_t i = 0; i < length; ++i)
                text.push_back(i == wide ? u'\u0416' : static_cast<char16_t>(u'a' + (i * 7 + length) % 26));
            // For lengths divisible by 3 this overwrites the character that does not fit. In a
            // text of 6 with wide at 2, place 2 becomes U+00E9 and the text still fits one byte a
            // character. The check on wide keeps the index inside the text.
            if (length % 3 == 0 && wide < length)
                text[wide] = u'\u00E9';   // above ASCII, still one byte
            texts.push_back(text);
            // Keys count up from 1, so the records stay in the order of texts and record i holds
            // texts[i].
            store.Post(-1, 0, {static_cast<long long>(texts.size()), text});
        }
    ASSERT_EQ(store.Count(), static_cast<long long>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(std::get<String>(store.Value(static_cast<long long>(i), 1)), texts[i]) << "record " << i;
}

// A large table lives in blocks of growing size, the largest mapped on their own: every record
// stays readable across them, and a cleared or destroyed store gives every block back.
TEST(RecordStore, ALargeTableGivesBackEveryBlock)
{
    // The count belongs to the class and not to one store, so it is compared with its value at the
    // start rather than with zero.
    const std::size_t mappedBefore = TRecordPool::MappedBytes();
    TFieldDefs defs;
    defs.Add(u"K", ftInteger);
    defs.Add(u"T", ftString, 20);
    {
        TRecordStore store(defs, 0, true, 1033);
        // The second round shows that a cleared store can be filled again and gives its memory
        // back again.
        for (int round = 0; round < 2; ++round) {
            constexpr long long Records = 150000;   // about 8 MiB of records
            for (long long k = 0; k < Records; ++k)
                store.Post(-1, 0, {k, String(u"Name ") + IntToStr(k)});
            ASSERT_EQ(store.Count(), Records);
            // Samples 151 records spread over the whole table; the last one sampled is 149550, so
            // the final record is checked separately.
            for (long long k = 0; k < Records; k += 997)
                ASSERT_EQ(std::get<String>(store.Value(k, 1)), String(u"Name ") + IntToStr(k));
            EXPECT_EQ(std::get<long long>(store.Value(Records - 1, 0)), Records - 1);
            store.Clear();
            EXPECT_EQ(TRecordPool::MappedBytes(), mappedBefore) << "round " << round;
        }
        // Leaves a record in the store, so its destructor runs on one that is in use and not just
        // cleared.
        store.Post(-1, 0, {1LL, String(u"after")});
    }
    // Checked after the block above has ended, and with it the store.
    EXPECT_EQ(TRecordPool::MappedBytes(), mappedBefore);
}
