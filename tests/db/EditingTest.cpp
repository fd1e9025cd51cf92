/*
 * Checks how a client data set takes changes: writes go into an edit buffer, and only Post moves
 * them into the stored records, where keys and required values are checked. The tests compare the
 * stored table, the buffer, the state and the record's place before and after each step, so a
 * refused write or post is shown to leave the right things alone. Others follow bookmarks through
 * moves and deletions, the order of events, data links and opening at the end of loading. Most
 * work on the sample table of 42 records, sorted by EmpNo; the rest build small tables of their
 * own.
 */
#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Editing, AWriteTheFieldCannotTakeRaisesAndLeavesTheRecordAsItWas)
{
    // Each case names a write that must raise, and a part of the message it must raise with. For
    // example 1LL << 40 is 1,099,511,627,776, far above the 32-bit limit of 2,147,483,647, and
    // "12345" has five characters where PhoneExt takes four.
    struct TCase {
        const char* Name;
        bool EditFirst;
        std::function<void(TDataSet&)> Write;
        const char16_t* MessagePart;
    } cases[] = {
        {"letters into an integer", true, [](TDataSet& d) { d.FieldByName(u"EmpNo")->SetAsString(u"12a"); }, u"not a valid integer"},
        {"a fraction into an integer", true, [](TDataSet& d) { d.FieldByName(u"EmpNo")->SetAsFloat(2.5); }, u"not a valid integer"},
        {"beyond 32 bits", true, [](TDataSet& d) { d.FieldByName(u"EmpNo")->SetAsInteger(1LL << 40); }, u"out of range"},
        {"a text longer than the field", true, [](TDataSet& d) { d.FieldByName(u"PhoneExt")->SetAsString(u"12345"); }, u"at most 4"},
        {"not a number into a float", true, [](TDataSet& d) { d.FieldByName(u"Salary")->SetAsFloat(std::nan("")); }, u"not a valid value"},
        {"not a date", true, [](TDataSet& d) { d.FieldByName(u"HireDate")->SetAsString(u"13/45/1990"); }, u"not a valid date"},
        {"a Boolean into a date", true, [](TDataSet& d) { d.FieldByName(u"HireDate")->SetAsBoolean(true); }, u"cannot be used as Boolean"},
        {"outside edit mode", false, [](TDataSet& d) { d.FieldByName(u"LastName")->SetAsString(u"Other"); }, u"not in edit or insert mode"},
        {"a read-only field", true, [](TDataSet& d) {
             TField* f = d.FieldByName(u"LastName");
             f->SetReadOnly(true);
             // The write below throws, so the flag is put back by the guard as the stack unwinds;
             // the field is writable again when the record is posted.
             TScopeGuard back([&] { f->SetReadOnly(false); });
             f->SetAsString(u"Other");
         }, u"cannot be modified"},
    };
    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSampleTable t;
        TClientDataSet& ds = *t.DataSet;
        ds.SetRecNo(6);
        // Taken before Edit, so the last comparison covers the whole way from opening the edit to
        // posting it.
        std::string before = ds.DataAsText();
        if (c.EditFirst)
            ds.Edit();
        // Read after Edit, so these are the buffer's values; a write that failed halfway would
        // show as a difference here even if the stored table were untouched.
        std::vector<String> values;
        for (TField* f : ds.Fields())
            values.push_back(f->AsString());
        TDataSetState state = ds.State();
        try {
            c.Write(ds);
            ADD_FAILURE() << "the write went through";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(c.MessagePart), String::npos) << StringToUTF8(e.Message());
        }
        EXPECT_EQ(ds.State(), state);
        EXPECT_FALSE(ds.Modified());
        for (int i = 0; i < ds.FieldCount(); ++i)
            EXPECT_EQ(ds.Fields()[i]->AsString(), values[static_cast<std::size_t>(i)]);
        // Nothing was changed, so this post must succeed and write back the same record.
        if (c.EditFirst)
            ds.Post();
        EXPECT_EQ(ds.DataAsText(), before);
    }
}

TEST(Editing, KeyViolationChangesNothingAndKeepsTheEdit)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    std::string before = ds.DataAsText();
    int afterPost = 0;
    ds.AfterPost = [&](TDataSet*) { ++afterPost; };

    ds.First();
    ds.Edit();
    // The first record has EmpNo 2 and the second has 4, so this key collides with its neighbour.
    ds.FieldByName(u"EmpNo")->SetAsInteger(4);
    try {
        ds.Post();
        FAIL() << "a duplicate key was posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), u"Employees: Key violation: a record with EmpNo 4 already exists");
    }
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(ds.FieldByName(u"EmpNo")->AsInteger(), 4) << "what was typed is still there to fix";
    // The text form shows the stored records, not the buffer, so the 4 still being typed does not
    // appear in it.
    EXPECT_EQ(ds.DataAsText(), before);
    EXPECT_EQ(afterPost, 0);

    // Fixing the key posts, and the record moves to its place in EmpNo order.
    ds.FieldByName(u"EmpNo")->SetAsInteger(200);
    TBookmark moved = ds.GetBookmark();
    ds.Post();
    EXPECT_EQ(afterPost, 1);
    // The key 200 is above all others, so the record goes from first to last of 42, and the data
    // set stays on it.
    EXPECT_EQ(ds.RecNo(), 42);
    EXPECT_EQ(ds.GetBookmark(), moved) << "a bookmark names the record, not its place";
    ds.First();
    EXPECT_EQ(t.EmpNo(), 4);

    ds.Append();
    // The key 52 is taken. The refused record stays in insert mode and is not counted, so the
    // count remains 42 until the key is changed to 53.
    ds.FieldByName(u"EmpNo")->SetAsInteger(52);
    ds.FieldByName(u"LastName")->SetAsString(u"Newcombe");
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_EQ(ds.RecordCount(), 42);
    ds.FieldByName(u"EmpNo")->SetAsInteger(53);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 43);
    // Nineteen records have a key below 53, so the new one is placed twentieth although it was
    // appended.
    EXPECT_EQ(ds.RecNo(), 20);
    EXPECT_EQ(ds.FieldByName(u"LastName")->AsString(), u"Newcombe");
}

// The edit buffer keeps its strings from one record to the next: what one record was given
// must never show in another, whether the next leaves the field empty, gives a shorter text,
// writes it twice or is refused.
TEST(Editing, TextsOfOneRecordDoNotCarryIntoTheNext)
{
    TClientDataSet ds(nullptr);
    ds.FieldDefs().Add(u"EmpNo", ftInteger);
    ds.FieldDefs().Add(u"LastName", ftString, 20);
    ds.FieldDefs().Add(u"Salary", ftFloat);
    ds.SetDefaultOrder(u"EmpNo");
    ds.SetPrimaryKey(u"EmpNo");
    ds.CreateDataSet();
    TField* no = ds.FieldByName(u"EmpNo");
    TField* name = ds.FieldByName(u"LastName");
    // A null name leaves the field unwritten, which is different from writing an empty text: the
    // record must then read null.
    auto append = [&](long long Key, const char16_t* Name) {
        ds.Append();
        no->SetAsInteger(Key);
        if (Name)
            name->SetAsString(Name);
        ds.Post();
    };
    append(1, u"Longer than seven");
    append(2, nullptr);
    append(3, u"Short");
    ds.Append();
    no->SetAsInteger(4);
    name->SetAsString(u"A first long thought");
    // The second text is shorter than the first, so any rest of the first would show behind it.
    name->SetAsString(u"Second");
    ds.Post();

    // A refused record keeps what was typed, and leaves nothing behind once cancelled.
    ds.Append();
    no->SetAsInteger(3);
    name->SetAsString(u"A duplicate's name");
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_EQ(name->AsString(), u"A duplicate's name");
    ds.Cancel();
    // The name is left unwritten straight after the cancelled duplicate, so this record would show
    // that text if the buffer had kept it.
    append(5, nullptr);

    // An edit starts from the stored text and gives its string back like an insert.
    ds.First();
    ds.Edit();
    name->SetAsString(name->AsString() + u" 2");
    ds.Post();
    // Record 6 follows the edit of record 1 and has no name, so it would show the edited text if
    // that stayed in the buffer.
    append(6, nullptr);

    const struct {
        long long EmpNo;
        const char16_t* Name;   // null: no value
    } expected[] = {{1, u"Longer than seven 2"}, {2, nullptr}, {3, u"Short"}, {4, u"Second"}, {5, nullptr}, {6, nullptr}};
    ASSERT_EQ(ds.RecordCount(), 6);
    ds.First();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.EmpNo);
        EXPECT_EQ(no->AsInteger(), e.EmpNo);
        // Null is checked apart from the text, because a null field also reads as an empty string.
        EXPECT_EQ(name->IsNull(), e.Name == nullptr);
        EXPECT_EQ(name->AsString(), e.Name ? String(e.Name) : String());
        ds.Next();
    }
}

TEST(Editing, MovingPostsAModifiedRecordAndDropsAnUntouchedInsert)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    std::vector<std::string> events;
    ds.BeforePost = [&](TDataSet*) { events.push_back("BeforePost"); };
    ds.AfterPost = [&](TDataSet*) { events.push_back("AfterPost"); };
    ds.AfterCancel = [&](TDataSet*) { events.push_back("AfterCancel"); };
    ds.OnNewRecord = [&](TDataSet* d) {
        events.push_back("OnNewRecord");
        d->FieldByName(u"Salary")->SetAsFloat(1000);
    };
    ds.Edit();
    ds.FieldByName(u"FirstName")->SetAsString(u"Marty");
    // Leaving a modified record posts it first; the two events prove that the move itself did so.
    ds.Next();
    EXPECT_EQ(events, (std::vector<std::string>{"BeforePost", "AfterPost"}));
    ds.Prior();
    EXPECT_EQ(ds.FieldByName(u"FirstName")->AsString(), u"Marty");

    events.clear();
    ds.Insert();
    EXPECT_EQ(ds.FieldByName(u"Salary")->AsFloat(), 1000);
    EXPECT_FALSE(ds.Modified()) << "defaults alone do not make a record worth keeping";
    // The insert holds only the default salary and counts as unmodified, so moving away cancels
    // it: AfterCancel comes, no post event does, and the count stays 42.
    ds.Next();
    EXPECT_EQ(events, (std::vector<std::string>{"OnNewRecord", "AfterCancel"}));
    EXPECT_EQ(ds.RecordCount(), 42);
}

// A record appended after another starts empty: a field not written reads null and is
// stored null, whatever the record before left in the edit buffer, texts long and short.
TEST(Editing, ARecordAppendedAfterAnotherStartsEmpty)
{
    TComponent owner(nullptr);
    TClientDataSet ds(&owner);
    ds.FieldDefs().Add(u"Id", ftInteger);
    ds.FieldDefs().Add(u"Name", ftString, 20);
    ds.FieldDefs().Add(u"Note", ftMemo);
    ds.FieldDefs().Add(u"Pay", ftFloat);
    ds.SetDefaultOrder(u"Id");
    ds.SetPrimaryKey(u"Id");
    ds.CreateDataSet();
    // Long enough at 5000 characters to stand for a large memo beside the short names.
    const String longNote(5000, u'x');
    ds.Append();
    ds.FieldByName(u"Id")->SetAsInteger(1);
    ds.FieldByName(u"Name")->SetAsString(u"Alder");
    ds.FieldByName(u"Note")->SetAsString(longNote);
    ds.FieldByName(u"Pay")->SetAsFloat(10.5);
    ds.Post();

    ds.Append();
    for (const char16_t* name : {u"Id", u"Name", u"Note", u"Pay"})
        EXPECT_TRUE(ds.FieldByName(name)->IsNull()) << StringToUTF8(name) << " of a new record";
    // Repeats the key of the first record to have the post refused; below, only the key is changed
    // and the same pending record is posted.
    ds.FieldByName(u"Id")->SetAsInteger(1);
    ds.FieldByName(u"Name")->SetAsString(u"Birch");
    EXPECT_THROW(ds.Post(), EDatabaseError) << "the key is taken";
    EXPECT_EQ(ds.FieldByName(u"Name")->AsString(), u"Birch") << "a refused post keeps what was written";
    EXPECT_TRUE(ds.FieldByName(u"Pay")->IsNull());
    ds.FieldByName(u"Id")->SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(ds.FieldByName(u"Name")->AsString(), u"Birch");
    EXPECT_TRUE(ds.FieldByName(u"Note")->IsNull());
    EXPECT_TRUE(ds.FieldByName(u"Pay")->IsNull());

    ds.Append();
    ds.FieldByName(u"Id")->SetAsInteger(3);
    // The cancelled record 3 must leave no trace in the first record, which is read and edited
    // next.
    ds.Cancel();
    ds.First();
    EXPECT_EQ(ds.FieldByName(u"Note")->AsString(), longNote);
    ds.Edit();
    EXPECT_EQ(ds.FieldByName(u"Pay")->AsFloat(), 10.5) << "an edited record reads its stored values";
    ds.FieldByName(u"Name")->SetAsString(u"Aspen");
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName(u"Name")->AsString(), u"Aspen");
    EXPECT_EQ(ds.FieldByName(u"Note")->AsString(), longNote);
}

// The loop over a selection, with the controls disabled: each bookmark leads to its record,
// handlers of the scroll still hear every move, and a table loaded in place of the open one
// is what the next loop reads.
TEST(Editing, ALoopOverBookmarksReadsTheTableOpenNowAndTellsTheScrollHandlers)
{
    TComponent owner(nullptr);
    TClientDataSet ds(&owner);
    // Builds a table in the data set's text form, with five records whose Pay is the base plus the
    // Id: base 100 gives 101 to 105.
    const auto table = [](int Base) {
        std::string content = "TICKROW-DATA 1\nFIELD\tId\tInteger\nFIELD\tPay\tFloat\nPROPERTY\tDEFAULT_ORDER\tId\n"
                              "PROPERTY\tLCID\t1033\nRECORDS\t5\n";
        for (int i = 1; i <= 5; ++i)
            content += "R\t" + std::to_string(i) + "\t" + std::to_string(Base + i) + "\n";
        return content + "END\n";
    };
    const auto sumOfBookmarks = [&] {
        std::vector<TBookmark> marks;
        // Marks every second record from the last one back: with five records these are 5, 3 and
        // 1. The loop below visits them in that order.
        for (long long n = ds.RecordCount(); n >= 1; n -= 2)
            marks.push_back(ds.BookmarkAt(n));
        double total = 0;
        ds.DisableControls();
        for (const TBookmark& b : marks) {
            ds.GotoBookmark(b);
            total += ds.FieldByName(u"Pay")->AsFloat();
        }
        ds.EnableControls();
        return total;
    };
    ds.SetData(table(100));
    ds.Open();
    EXPECT_EQ(sumOfBookmarks(), 105 + 103 + 101);
    // The last bookmark visited belongs to record 1, and enabling the controls does not move the
    // data set back.
    EXPECT_EQ(ds.RecNo(), 1);

    ds.SetData(table(200));   // closes, replaces the table, opens again
    EXPECT_EQ(sumOfBookmarks(), 205 + 203 + 201);

    std::vector<long long> scrolled;
    ds.AfterScroll = [&](TDataSet* d) { scrolled.push_back(d->RecNo()); };
    EXPECT_EQ(sumOfBookmarks(), 205 + 203 + 201);
    // Disabling the controls silences only what is attached for display; this handler heard all
    // three moves.
    EXPECT_EQ(scrolled, (std::vector<long long>{5, 3, 1}));

    const TBookmark first = ds.BookmarkAt(1);
    ds.Close();
    // A bookmark cannot be followed in a closed data set, even though it was valid just before.
    EXPECT_THROW(ds.GotoBookmark(first), EDatabaseError);
}

// GotoBookmark posts the pending edit first; a record that the post moves is still found, and
// one that a handler of the post deletes is refused instead of leading to another record.
TEST(Editing, GotoBookmarkAfterThePendingPostMovedOrDeletedItsRecord)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(5);
    const TBookmark fifth = ds.GetBookmark();
    const long long fifthEmpNo = t.EmpNo();
    ds.SetRecNo(2);
    ds.Edit();
    ds.FieldByName(u"EmpNo")->SetAsInteger(100000);   // sorts last after the post
    ds.GotoBookmark(fifth);
    EXPECT_EQ(t.EmpNo(), fifthEmpNo);
    // The second record moved to the end, so the one that was fifth is now fourth; the bookmark
    // found it all the same.
    EXPECT_EQ(ds.RecNo(), 4);

    ds.AfterPost = [&](TDataSet* d) {
        d->AfterPost = nullptr;
        d->GotoBookmark(fifth);
        d->Delete();
    };
    ds.SetRecNo(1);
    ds.Edit();
    ds.FieldByName(u"FirstName")->SetAsString(u"Marty");
    // GotoBookmark posts the changed name, the handler of that post deletes the marked record, and
    // only then is the bookmark looked up, in vain. The post itself stands, so the data set is
    // back in browse mode with 41 records.
    EXPECT_THROW(ds.GotoBookmark(fifth), EDatabaseError);
    EXPECT_EQ(ds.RecordCount(), 41);
    EXPECT_EQ(ds.State(), dsBrowse);
}

TEST(Editing, RequiredFieldsAndEmptyDataSets)
{
    TComponent owner(nullptr);
    TClientDataSet ds(&owner);
    ds.FieldDefs().Add(u"Id", ftInteger, 0, true);
    ds.FieldDefs().Add(u"Note", ftMemo);
    ds.SetDefaultOrder(u"Id");
    ds.SetPrimaryKey(u"Id");
    ds.CreateDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.BOF() && ds.EOF());
    // With no record there is nothing to delete, and that raises instead of passing silently.
    EXPECT_THROW(ds.Delete(), EDatabaseError);
    ds.Insert();
    ds.Cancel();
    EXPECT_TRUE(ds.BOF() && ds.EOF()) << "cancelling the only row leaves an empty data set";
    ds.Edit();   // on an empty data set this appends
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName(u"Note")->SetAsString(u"first line\nsecond line");
    try {
        ds.Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(u"Field 'Id' must have a value"), String::npos);
    }
    // The refused post left the insert pending with its note, so adding the missing Id is enough.
    ds.FieldByName(u"Id")->SetAsInteger(7);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
    // Marked required, or no longer, while the data set is open: the next post knows.
    ds.FieldByName(u"Note")->SetRequired(true);
    ds.Append();
    ds.FieldByName(u"Id")->SetAsInteger(8);
    EXPECT_THROW(ds.Post(), EDatabaseError) << "Note is now required";
    ds.FieldByName(u"Note")->SetRequired(false);
    // The same pending record goes through once the note may be empty again.
    ds.Post();
    // Removes record 8, the one just posted. Record 7 becomes current, and its note is what the
    // next two checks read.
    ds.Delete();
    // The display text of a memo is a fixed mark; the content, line break included, comes only
    // through AsString.
    EXPECT_EQ(ds.FieldByName(u"Note")->DisplayText(), u"(MEMO)");
    EXPECT_EQ(ds.FieldByName(u"Note")->AsString(), u"first line\nsecond line");
    ds.Delete();
    EXPECT_TRUE(ds.IsEmpty() && ds.EOF() && ds.BOF());
    EXPECT_THROW(ds.FieldByName(u"Nope"), EDatabaseError);
    try {
        ds.FieldByName(u"Nope");
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), u"Field 'Nope' not found");
    }
}

TEST(Editing, ReadOnlyDataSetRefusesEveryChange)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetReadOnly(true);
    EXPECT_FALSE(ds.CanModify());
    // The field was not marked read-only itself; its answer follows the data set's.
    EXPECT_FALSE(ds.FieldByName(u"LastName")->CanModify());
    EXPECT_THROW(ds.Edit(), EDatabaseError);
    EXPECT_THROW(ds.Delete(), EDatabaseError);
    EXPECT_THROW(ds.Append(), EDatabaseError);
    // The refused calls must not leave the data set halfway into an edit or insert.
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 42);
}

TEST(Editing, DataLinkEditAsksTheSourceAndWritesPendingTextBeforePosting)
{
    struct TEditorLink : TRecordingLink {
        String Pending;
        // Called during Post, before the record is stored, so that text still held by an editor
        // gets into it. With nothing pending the field is left alone.
        void UpdateData() override
        {
            if (!Pending.empty())
                DataSet()->FieldByName(u"LastName")->SetAsString(Pending);
        }
    };
    TSampleTable t;
    TEditorLink link;
    link.SetDataSource(t.Source);
    t.Source->SetAutoEdit(false);
    // Without AutoEdit the source does not let a link start an edit, and the link reports this by
    // returning false rather than raising.
    EXPECT_FALSE(link.Edit());
    t.Source->SetAutoEdit(true);
    EXPECT_TRUE(link.Edit());
    EXPECT_TRUE(link.Editing());
    link.Pending = u"Typed";
    // Drops the notices so far, so that the list checked below holds only what the post causes.
    link.Take();
    t.DataSet->Post();
    EXPECT_EQ(t.DataSet->FieldByName(u"LastName")->AsString(), u"Typed");
    // A "field LastName" entry would mean that the link was told of the value it had just written
    // itself.
    EXPECT_EQ(link.Take(), (std::vector<std::string>{"not editing", "changed"})) << "its own write is not echoed back";
}

TEST(Editing, StoredActiveOpensWhenLoadingEnds)
{
    TComponent form(nullptr);
    auto* ds = new TClientDataSet(&form);
    ds->BeginLoading();
    // Set before the data arrives: while loading, the wish to be active is only remembered, so the
    // order of the stored properties does not matter.
    ds->SetActive(true);
    ds->SetData(SampleEmployeeData());
    EXPECT_FALSE(ds->Active());
    ds->EndReading();
    // The data set opens here, once reading is over and the data is in place, and stands on the
    // first record.
    CallLoaded(*ds);
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 42);
    EXPECT_EQ(ds->FieldByName(u"EmpNo")->AsInteger(), 2);
}
