/*
 * Checks the fields of a client data set from the outside: how typed values become display and
 * edit text and return, how lookup and calculated fields get their values, and how a field is
 * found by name. Several tests write into one appended record with a column per type; others
 * attach field objects of their own while the data set is closed. A read can come from the stored
 * record, the edit buffer or the row a link points at, so the tests post, edit, cancel and move
 * between reads.
 */
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Owner stands before DataSet because members are initialised in order of declaration and the data
// set is given its owner's address. The owner also frees it, so nothing is deleted here.
struct TAllTypes {
    TComponent Owner{nullptr};
    TClientDataSet* DataSet = new TClientDataSet(&Owner);
    TAllTypes()
    {
        TFieldDefs& d = DataSet->FieldDefs();
        d.Add(u"I", ftInteger);
        d.Add(u"S", ftString, 8);
        d.Add(u"W", ftWideString, 8);
        d.Add(u"B", ftBoolean);
        d.Add(u"F", ftFloat);
        d.Add(u"D", ftDate);
        d.Add(u"T", ftTime);
        d.Add(u"DT", ftDateTime);
        d.Add(u"M", ftMemo);
        DataSet->CreateDataSet();
        // The record stays unposted, so a test can write its fields at once, without Edit.
        DataSet->Append();
    }
    TField* F(const char16_t* Name) { return DataSet->FieldByName(Name); }
};

} // namespace

TEST(Fields, DisplayFormsUsersExpect)
{
    // FormatSettings is global, so the guard is set up before the first change; otherwise these
    // formats would reach later tests.
    TFormatSettingsGuard restore;
    FormatSettings = TFormatSettings::Invariant();
    FormatSettings.ShortDateFormat = u"dd.mm.yyyy";
    FormatSettings.DateSeparator = u'.';
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.LongTimeFormat = u"hh:nn:ss";

    TAllTypes t;
    // Both string columns take their width from the declared size, 8. The float 33292.9375 ends in
    // 15/16, which has an exact binary form, so it still compares equal after a trip through text.
    // The date-time falls at midnight and shows the date alone.
    struct {
        const char16_t* Field;
        TVariant Value;
        const char16_t* Display;
        const char16_t* Text;
        TAlignment Alignment;
        int Width;
    } cases[] = {
        {u"I", TVariant(-42), u"-42", u"-42", taRightJustify, 10},
        {u"S", TVariant(u"abc"), u"abc", u"abc", taLeftJustify, 8},
        {u"W", TVariant(u"한국"), u"한국", u"한국", taLeftJustify, 8},
        {u"B", TVariant(true), u"True", u"True", taLeftJustify, 5},
        {u"F", TVariant(33292.9375), u"33292,9375", u"33292,9375", taRightJustify, 10},
        {u"D", TVariant::FromDateTime(EncodeDate(1988, 12, 28)), u"28.12.1988", u"28.12.1988", taLeftJustify, 10},
        {u"T", TVariant::FromDateTime(EncodeTime(13, 5, 0, 0)), u"13:05:00", u"13:05:00", taLeftJustify, 10},
        {u"DT", TVariant::FromDateTime(EncodeDate(1990, 1, 1)), u"01.01.1990", u"01.01.1990", taLeftJustify, 18},
        {u"M", TVariant(u"long text"), u"(MEMO)", u"long text", taLeftJustify, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Field));
        TField* f = t.F(c.Field);
        // A null shows an empty text for each type, even for the memo, whose placeholder appears
        // only once it has a value.
        EXPECT_TRUE(f->IsNull());
        EXPECT_EQ(f->DisplayText(), u"");
        f->SetAsVariant(c.Value);
        EXPECT_EQ(f->DisplayText(), c.Display);
        EXPECT_EQ(f->Text(), c.Text);
        EXPECT_EQ(f->AsVariant(), c.Value);
        EXPECT_EQ(f->Alignment(), c.Alignment);
        EXPECT_EQ(f->DisplayWidth(), c.Width);
        EXPECT_EQ(f->DisplayLabel(), f->FieldName());
        // The edit form reads back to the same value.
        f->SetText(f->Text());
        EXPECT_EQ(f->AsVariant(), c.Value);
        f->Clear();
        EXPECT_TRUE(f->IsNull());
    }
}

TEST(Fields, ConversionsBetweenTypes)
{
    TAllTypes t;
    t.F(u"S")->SetAsInteger(12);
    EXPECT_EQ(t.F(u"S")->AsInteger(), 12);
    // Blanks around a number are ignored.
    t.F(u"I")->SetAsString(u" 7 ");
    EXPECT_EQ(t.F(u"I")->AsFloat(), 7.0);
    t.F(u"I")->SetAsString(u"");
    EXPECT_TRUE(t.F(u"I")->IsNull()) << "an empty text clears a number";
    t.F(u"S")->SetAsString(u"");
    EXPECT_FALSE(t.F(u"S")->IsNull()) << "an empty text is a text";
    // The letter f is enough for False. The IsNull check rules out a null that merely reads as
    // False.
    t.F(u"B")->SetText(u"f");
    EXPECT_FALSE(t.F(u"B")->AsBoolean());
    EXPECT_FALSE(t.F(u"B")->IsNull());
    EXPECT_THROW(t.F(u"B")->SetText(u"maybe"), EDatabaseError);
    t.F(u"S")->SetAsString(u"xyz");
    // A text that is no number raises instead of reading as 0, and a Boolean has no number form at
    // all.
    EXPECT_THROW(t.F(u"S")->AsInteger(), EDatabaseError);
    EXPECT_THROW(t.F(u"B")->AsFloat(), EDatabaseError);
    t.F(u"F")->SetAsInteger(3);
    EXPECT_EQ(t.F(u"F")->AsInteger(), 3);
}

TEST(Fields, TextEventsAndChangeNotices)
{
    TAllTypes t;
    TField* f = t.F(u"S");
    std::vector<String> changes;
    f->OnChange = [&](TField* Sender) { changes.push_back(Sender->AsString()); };
    // The text is built from AsString, which gives the stored value without asking OnGetText;
    // reading Text or DisplayText here would call the handler again.
    f->OnGetText = [](TField* Sender, String& Text, bool Display) { Text = (Display ? u"[" : u"<") + Sender->AsString() + (Display ? u"]" : u">"); };
    f->OnSetText = [](TField* Sender, const String& Text) { Sender->SetAsString(UpperCase(Text)); };
    // SetText hands the text to OnSetText, which stores ABC through SetAsString. That single store
    // reports the change, so the list gets one entry, already in upper case.
    f->SetText(u"abc");
    EXPECT_EQ(f->AsString(), u"ABC");
    EXPECT_EQ(f->DisplayText(), u"[ABC]");
    EXPECT_EQ(f->Text(), u"<ABC>");
    EXPECT_EQ(changes, (std::vector<String>{u"ABC"}));
}

TEST(Fields, LookupFieldsResolveThroughTheLookupDataSet)
{
    TComponent form(nullptr);
    auto* depts = new TClientDataSet(&form);
    depts->FieldDefs().Add(u"DeptNo", ftInteger);
    depts->FieldDefs().Add(u"DeptName", ftString, 20);
    depts->SetDefaultOrder(u"DeptNo");
    depts->SetPrimaryKey(u"DeptNo");
    depts->CreateDataSet();
    // Department 20 is added last and stays the current record, which the check after the lookups
    // relies on.
    for (auto [no, name] : {std::pair{10, u"Sales"}, std::pair{20, u"Research"}}) {
        depts->Append();
        depts->FieldByName(u"DeptNo")->SetAsInteger(no);
        depts->FieldByName(u"DeptName")->SetAsString(name);
        depts->Post();
    }

    auto* people = new TClientDataSet(&form);
    people->FieldDefs().Add(u"Name", ftString, 20);
    people->FieldDefs().Add(u"Dept", ftInteger);
    auto* name = new TStringField(&form);
    name->SetFieldName(u"Name");
    name->SetDataSet(people);
    auto* dept = new TIntegerField(&form);
    dept->SetFieldName(u"Dept");
    dept->SetDataSet(people);
    // Dept of the people record is matched with DeptNo in depts, and DeptName of the row found
    // becomes the value of this field.
    auto* deptName = new TStringField(&form);
    deptName->SetFieldName(u"DeptName");
    deptName->SetFieldKind(fkLookup);
    deptName->SetLookupDataSet(depts);
    deptName->SetLookupKeyFields(u"DeptNo");
    deptName->SetLookupResultField(u"DeptName");
    deptName->SetKeyFields(u"Dept");
    deptName->SetDataSet(people);
    people->CreateDataSet();
    // The two stored columns already have field objects, so creating the data set adds none; the
    // third is the lookup field.
    ASSERT_EQ(people->FieldCount(), 3);

    // Key 30 matches no department and a null key has nothing to match; both show a null, not an
    // error.
    struct {
        TVariant Dept;
        TVariant Shown;
    } cases[] = {{TVariant(10), TVariant(u"Sales")}, {TVariant(20), TVariant(u"Research")}, {TVariant(30), TVariant::Null()},
                 {TVariant::Null(), TVariant::Null()}};
    for (auto& c : cases) {
        people->Append();
        name->SetAsString(u"someone");
        dept->SetAsVariant(c.Dept);
        EXPECT_EQ(deptName->AsVariant(), c.Shown);
        people->Post();
        EXPECT_EQ(deptName->AsVariant(), c.Shown);
    }
    EXPECT_EQ(depts->FieldByName(u"DeptNo")->AsInteger(), 20) << "looking up does not move the lookup data set";
    EXPECT_TRUE(deptName->CanModify());

    // Writing the lookup field writes the key that belongs to the chosen value.
    people->First();
    // This record has Dept 10, so the 20 read below can only come from the write to the lookup
    // field.
    people->Edit();
    deptName->SetAsString(u"Research");
    EXPECT_EQ(dept->AsInteger(), 20);
    EXPECT_THROW(deptName->SetAsString(u"Marketing"), EDatabaseError);
    EXPECT_EQ(dept->AsInteger(), 20);
    people->Post();

    // Deleting the lookup data set also clears the field's reference to it, so the field reads as
    // null instead of reaching for a freed object.
    delete depts;
    EXPECT_EQ(deptName->LookupDataSet(), nullptr);
    EXPECT_TRUE(deptName->IsNull());
}

TEST(Fields, ALookupFieldWhoseKeyFieldIsMissingRefusesTheOpen)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    ds.Close();
    TComponent owner(nullptr);
    auto* rooms = new TClientDataSet(&owner);
    rooms->FieldDefs().Add(u"Ext", ftString, 4);
    rooms->FieldDefs().Add(u"Room", ftString, 10);
    rooms->CreateDataSet();
    for (const char16_t* n : {u"EmpNo", u"PhoneExt"}) {
        // String on one side makes == compare characters; two plain pointers would compare
        // addresses.
        TField* f = CreateFieldOfType(&owner, n == String(u"EmpNo") ? ftInteger : ftString);
        f->SetFieldName(n);
        f->SetDataSet(&ds);
    }
    auto* room = new TStringField(&owner);
    room->SetFieldName(u"Room");
    room->SetFieldKind(fkLookup);
    room->SetLookupDataSet(rooms);
    room->SetLookupKeyFields(u"Ext");
    room->SetLookupResultField(u"Room");
    TDataSource source(nullptr);
    source.SetDataSet(&ds);
    std::vector<TDataSetState> states;
    source.OnStateChange = [&](TObject*) { states.push_back(ds.State()); };
    int opened = 0;
    ds.AfterOpen = [&](TDataSet*) { ++opened; };
    room->SetDataSet(&ds);
    // The missing name may stand alone or behind a field that is there.
    for (const char16_t* keys : {u"Phone", u"EmpNo;Phone"}) {
        SCOPED_TRACE(StringToUTF8(keys));
        // Phone is the beginning of the existing name PhoneExt, so accepting a partial match would
        // let the open pass. In the second list EmpNo is found, and the error must still name
        // Phone.
        room->SetKeyFields(keys);
        try {
            ds.Open();
            ADD_FAILURE() << "the open went ahead";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(String(e.Message()), u"Lookup field 'Room': key field 'Phone' not found");
        }
        // A refused open leaves the data set closed and tells nobody, so the next round starts
        // from the same state.
        EXPECT_FALSE(ds.Active());
        EXPECT_EQ(ds.State(), dsInactive);
        EXPECT_TRUE(states.empty());
        EXPECT_EQ(opened, 0);
    }
    room->SetKeyFields(u"PhoneExt");
    ds.Open();
    EXPECT_EQ(ds.FieldCount(), 3);
    EXPECT_EQ(opened, 1);
}

TEST(Fields, CalculatedFieldsAskOnCalcFields)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    ds.Close();
    ds.SetData(SampleEmployeeData());
    TComponent owner(nullptr);
    for (const char16_t* n : {u"EmpNo", u"Salary"}) {
        TField* f = CreateFieldOfType(&owner, n == String(u"EmpNo") ? ftInteger : ftFloat);
        f->SetFieldName(n);
        f->SetDataSet(&ds);
    }
    auto* monthly = new TFloatField(&owner);
    monthly->SetFieldName(u"Monthly");
    monthly->SetFieldKind(fkCalculated);
    monthly->SetDataSet(&ds);
    int calls = 0;
    ds.OnCalcFields = [&](TDataSet* d) {
        ++calls;
        d->FieldByName(u"Monthly")->SetAsFloat(d->FieldByName(u"Salary")->AsFloat() / 12);
    };
    ds.Open();
    ds.SetRecNo(2);
    EXPECT_EQ(monthly->AsFloat(), 55500.0 / 12);
    EXPECT_EQ(monthly->AsFloat(), 55500.0 / 12);
    // The single call was for record 2, so opening on record 1 ran none. Its result, 55500 / 12 =
    // 4625, served both reads.
    EXPECT_EQ(calls, 1) << "once per record read";
    EXPECT_THROW(monthly->SetAsFloat(1), EDatabaseError);
    ds.Edit();
    // The new salary makes the kept result stale, so the next read calculates again: 1200 / 12 =
    // 100. Cancel brings the stored salary back, and 4625 with it.
    ds.FieldByName(u"Salary")->SetAsFloat(1200);
    EXPECT_EQ(monthly->AsFloat(), 100) << "the calculation sees the record being edited";
    ds.Cancel();
    EXPECT_EQ(monthly->AsFloat(), 55500.0 / 12);
    ds.Close();
}

// AsFloat reads a stored number in place; whatever the stored record does not answer (a null,
// a text, a Boolean, the edit buffer, another record of a link's window) must read as before.
TEST(Fields, AsFloatOfStoredRecordsAgreesWithTheirValues)
{
    TAllTypes t;
    TClientDataSet& ds = *t.DataSet;
    t.F(u"I")->SetAsInteger(-4);
    t.F(u"F")->SetAsFloat(2.5);
    t.F(u"D")->SetAsDateTime(45000);
    t.F(u"S")->SetAsString(u"1.25");
    ds.Post();
    // The second record differs in I, so the link part below can tell which record a read came
    // from.
    ds.Append();
    t.F(u"I")->SetAsInteger(9);
    ds.Post();
    ds.First();
    // DT was not written and is null, which reads as 0. The date gives its day number, and the
    // text is parsed.
    const struct {
        const char16_t* Field;
        double Expected;
    } stored[] = {{u"I", -4}, {u"F", 2.5}, {u"D", 45000}, {u"S", 1.25}, {u"DT", 0}};
    for (const auto& c : stored) {
        SCOPED_TRACE(StringToUTF8(c.Field));
        EXPECT_EQ(t.F(c.Field)->AsFloat(), c.Expected);
    }
    // A Boolean is stored first, so that the error comes from its type and not from a null.
    ds.Edit();
    t.F(u"B")->SetAsBoolean(true);
    ds.Post();
    EXPECT_THROW(t.F(u"B")->AsFloat(), EDatabaseError);

    ds.Edit();
    t.F(u"F")->SetAsFloat(7.75);
    EXPECT_EQ(t.F(u"F")->AsFloat(), 7.75) << "the edit buffer, not the stored record";
    ds.Cancel();
    EXPECT_EQ(t.F(u"F")->AsFloat(), 2.5);

    TDataSource source(nullptr);
    source.SetDataSet(&ds);
    TRecordingLink link;
    link.SetBufferCount(2);
    link.SetDataSource(&source);
    // The data set stays on record 1 while the link's line picks the record that fields read; an
    // in-place read has to follow that line.
    link.SetActiveRecord(1);
    EXPECT_EQ(t.F(u"I")->AsFloat(), 9) << "the link's second record";
    link.SetActiveRecord(0);
    EXPECT_EQ(t.F(u"I")->AsFloat(), -4);
    link.SetDataSource(nullptr);
}

// A program asks for the same names over and over; each answer is what a search of the list
// as it stands now would give, whatever was asked before.
TEST(Fields, FieldByNameAnswersForTheListAsItStandsNow)
{
    TComponent owner(nullptr);
    TClientDataSet ds(nullptr);
    auto field = [&](const char16_t* Name) {
        auto* f = new TIntegerField(&owner);
        f->SetFieldName(Name);
        f->SetDataSet(&ds);
        return f;
    };
    TIntegerField* first = field(u"Amount");
    // Two fields may share a name; the one earlier in the list is found.
    TIntegerField* twin = field(u"Amount");
    TIntegerField* other = field(u"Rate");
    // Each name is asked for twice, so an answer remembered from the first search is checked as
    // well.
    const auto expectFound = [&](const char16_t* Name, TField* Expected) {
        SCOPED_TRACE(StringToUTF8(Name));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ds.FieldByName(Name), Expected);
    };
    expectFound(u"Amount", first);
    expectFound(u"aMOUNT", first);
    expectFound(u"Rate", other);
    char16_t buffer[16] = u"rate";   // a name typed into a buffer longer than it
    EXPECT_EQ(ds.FieldByName(buffer), other);
    // The view covers only the first two letters, and a beginning of a name is no match.
    EXPECT_EQ(ds.FindField(std::u16string_view(buffer, 2)), nullptr);

    first->SetDataSet(nullptr);
    expectFound(u"Amount", twin);
    // Attaching the field again puts it at the end. The list is now twin, other, first, so twin
    // keeps the name.
    first->SetDataSet(&ds);
    expectFound(u"Amount", twin);
    expectFound(u"Rate", other);
    expectFound(u"Amount", twin);   // the field after Rate is spelled so too, but comes later

    // A remembered answer must fall when the field found is renamed, and also when an earlier
    // field takes the name, as twin does below with Sum.
    twin->SetFieldName(u"Total");
    expectFound(u"Amount", first);
    expectFound(u"Total", twin);
    first->SetFieldName(u"Sum");
    expectFound(u"Sum", first);
    twin->SetFieldName(u"Sum");
    expectFound(u"Sum", twin);
    first->SetFieldName(u"Total");
    for (int round = 0; round < 2; ++round)   // a record's fields read in their order
        for (auto [name, field] : {std::pair<const char16_t*, TField*>{u"Sum", twin}, {u"Rate", other}, {u"Total", first}})
            EXPECT_EQ(ds.FieldByName(std::u16string_view(name)), field);
    EXPECT_THROW(ds.FieldByName(u"Amount"), EDatabaseError);
    EXPECT_EQ(ds.FindField(u"Amount"), nullptr);

    // Deleting a field takes it off the data set's list. FindField then gives nullptr, while
    // FieldByName raises an error with the name in it.
    delete other;
    EXPECT_EQ(ds.FindField(u"Rate"), nullptr);
    try {
        ds.FieldByName(u"Rate");
        ADD_FAILURE() << "a removed field was found";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(String(e.Message()), u"Field 'Rate' not found");
    }
}

// Names of every length are found by their own spelling and by no spelling that differs from
// it in one character, wherever that character is.
TEST(Fields, NamesOfEveryLengthAreFoundOnlyByTheirOwnSpelling)
{
    TComponent owner(nullptr);
    TClientDataSet ds(nullptr);
    std::vector<std::pair<String, TField*>> fields;
    // The names are runs of letters that start further on as they grow: B, CD, DEF, wrapping after
    // Z. Length 27 starts with B again, so the one-letter name is a beginning of it and the length
    // must count too.
    for (int length = 1; length <= 40; ++length) {
        String name;
        for (int i = 0; i < length; ++i)
            name.push_back(static_cast<char16_t>(u'A' + (i + length) % 26));
        auto* f = new TIntegerField(&owner);
        f->SetFieldName(name);
        f->SetDataSet(&ds);
        fields.emplace_back(name, f);
    }
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, field] : fields) {
            SCOPED_TRACE(StringToUTF8(name));
            EXPECT_EQ(ds.FindField(std::u16string_view(name)), field);
            for (std::size_t at = 0; at < name.size(); ++at) {
                String near = name;
                // No name contains #, so the changed spelling cannot belong to another field.
                near[at] = u'#';
                EXPECT_EQ(ds.FindField(std::u16string_view(near)), nullptr) << "differs at " << at;
            }
        }
}
