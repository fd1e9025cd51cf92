/*
 * Checks how a grid column turns field text into a check state and into cell text. ValueInList is
 * tested on its own first; the desktop tests then write a field of the current record, unposted,
 * and ask the grid for the state the column's two lists give it. A further test goes the other
 * way, from a state to the text written for it, and back again.
 */
#include "ZelDBGridFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace zelDBGrid;

struct ListCase {
    const char* Name;
    const char16_t* List;
    const char16_t* Text;
    bool InList;
};

// A semicolon ends an entry, so "1;" holds one entry and ";" holds one empty entry, while "1;;0"
// holds three. A list of blanks is not an empty list: trimming turns it into one empty entry. Only
// the entries are trimmed, so the text " Y" does not match the entry Y.
const ListCase ListCases[] = {
    {"single entry", u"1", u"1", true},
    {"other text", u"1", u"2", false},
    {"empty list has no entries", u"", u"", false},
    {"final separator adds no entry", u"1;", u"", false},
    {"lone separator is one empty entry", u";", u"", true},
    {"empty entry in the middle", u"1;;0", u"", true},
    {"last of three entries", u"1;;0", u"0", true},
    {"blanks only are one empty entry", u"   ", u"", true},
    {"entries lose blanks and control characters", u" Y ;\tyes\r\n;", u"yes", true},
    {"case is ignored", u" Y ; yes ;", u"YES", true},
    {"lower case of an entry", u" Y ; yes ;", u"y", true},
    {"text is not trimmed", u" Y ; yes ;", u" Y", false},
    {"no partial match", u"yes", u"ye", false},
    {"case ignored beyond ASCII", u"ÄPFEL", u"äpfel", true},
    {"Hangul entry", u"예;아니오", u"아니오", true},
};

TEST(ValueInList, FindsTrimmedEntriesCaseIgnored)
{
    for (const ListCase& c : ListCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ValueInList(c.List, c.Text), c.InList);
    }
}

class CheckStateOnDesktop : public ZelDBGridOnDesktop {
protected:
    // Puts Text (nullptr: null) into the current record's Flag field, unposted.
    TZelCheckBoxState StateOfFlag(const char16_t* Text)
    {
        // Earlier cases leave the record in edit state, since nothing is posted; Edit is called
        // only for the first of them.
        if (Data->State() != dsEdit)
            Data->Edit();
        TField* flag = Data->FieldByName(u"Flag");
        if (Text)
            flag->SetAsString(Text);
        else
            flag->Clear();
        return Grid->GetFieldCheckState(ColumnOf(u"Flag"));
    }
};

struct StateCase {
    const char* Name;
    const char16_t* Checked;
    const char16_t* Unchecked;
    const char16_t* Text; // nullptr: a null field
    TZelCheckBoxState State;
};

// The checked list is asked first, then the unchecked list, and the column's default state answers
// when neither has the text. Empty text is looked up like other text, so "1;;0" makes it checked,
// while "1" and "0" leave it to the default, cbGrayed.
const StateCase StateCases[] = {
    {"construction values: 1", u"1", u"0", u"1", cbChecked},
    {"construction values: 0", u"1", u"0", u"0", cbUnchecked},
    {"construction values: neither", u"1", u"0", u"2", cbGrayed},
    {"construction values: empty text", u"1", u"0", u"", cbGrayed},
    {"construction values: null", u"1", u"0", nullptr, cbGrayed},
    {"listed with blanks, upper case", u" Y ; yes ;", u"N", u"YES", cbChecked},
    {"listed with blanks, lower case", u" Y ; yes ;", u"N", u"y", cbChecked},
    {"empty entry takes empty text", u"1;;0", u"x", u"", cbChecked},
    {"in both lists: checked wins", u"a;b", u"b;c", u"b", cbChecked},
    {"only in the unchecked list", u"a;b", u"b;c", u"c", cbUnchecked},
};

TEST_F(CheckStateOnDesktop, MapsTheFieldTextThroughTheLists)
{
    TZelColumn* column = ColumnOf(u"Flag");
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.Name);
        column->SetValueChecked(c.Checked);
        column->SetValueUnchecked(c.Unchecked);
        EXPECT_EQ(StateOfFlag(c.Text), c.State);
    }
}

TEST_F(CheckStateOnDesktop, DefaultStateAnswersWhereTheListsDoNot)
{
    TZelColumn* column = ColumnOf(u"Flag");
    // The default is changed from cbGrayed to tell it apart from a fixed answer. It must serve
    // text in neither list, a null field and a column whose field does not exist.
    column->SetValueCheckedDefault(cbUnchecked);
    EXPECT_EQ(StateOfFlag(u"2"), cbUnchecked);
    EXPECT_EQ(StateOfFlag(nullptr), cbUnchecked);
    column->SetFieldName(u"NoSuchField");
    EXPECT_EQ(Grid->GetFieldCheckState(column), cbUnchecked);
}

TEST_F(CheckStateOnDesktop, BooleanFieldMapsByItsValueAlone)
{
    TZelColumn* column = ColumnOf(u"Ok");
    // The lists are set the wrong way round on purpose: if they were consulted, true would come
    // out as unchecked.
    column->SetValueChecked(u"False");
    column->SetValueUnchecked(u"True");
    Data->Edit();
    TField* ok = Data->FieldByName(u"Ok");
    ok->SetAsBoolean(true);
    EXPECT_EQ(Grid->GetFieldCheckState(column), cbChecked);
    ok->SetAsBoolean(false);
    EXPECT_EQ(Grid->GetFieldCheckState(column), cbUnchecked);
    ok->Clear();
    EXPECT_EQ(Grid->GetFieldCheckState(column), cbGrayed);
}

// The text a state writes maps back to that state (grayed writes the checked text), also for
// lists of several entries, which a write of the whole list would not.
TEST_F(CheckStateOnDesktop, WrittenTextMapsBackToTheState)
{
    struct Lists {
        const char16_t* Checked;
        const char16_t* Unchecked;
        const char16_t* CheckedText;
        const char16_t* UncheckedText;
    };
    // The text written is the first entry, trimmed: " Y ; yes ;" writes Y. In ";T" the first entry
    // is empty, so empty text is written, and it still reads back as checked because the list
    // holds that entry.
    const Lists cases[] = {
        {u"1", u"0", u"1", u"0"},
        {u" Y ; yes ;", u"N;no", u"Y", u"N"},
        {u";T", u"F", u"", u"F"},
    };
    TZelColumn* column = ColumnOf(u"Flag");
    for (const Lists& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Checked));
        column->SetValueChecked(c.Checked);
        column->SetValueUnchecked(c.Unchecked);
        EXPECT_EQ(column->CheckStateText(cbChecked), String(c.CheckedText));
        EXPECT_EQ(column->CheckStateText(cbGrayed), String(c.CheckedText));
        EXPECT_EQ(column->CheckStateText(cbUnchecked), String(c.UncheckedText));
        for (TZelCheckBoxState state : {cbChecked, cbUnchecked, cbGrayed}) {
            const TZelCheckBoxState expected = state == cbGrayed ? cbChecked : state;
            EXPECT_EQ(StateOfFlag(column->CheckStateText(state).c_str()), expected);
        }
    }
}

TEST_F(CheckStateOnDesktop, CellTextFollowsViewMemoAndTheMask)
{
    TZelColumn* name = ColumnOf(u"Name");
    EXPECT_EQ(Grid->CellText(name), u"Kim");
    name->SetDisplayMask(u"[#-#]");
    // The two slots take K and i; the m has no slot left and is dropped.
    EXPECT_EQ(Grid->CellText(name), u"[K-i]");
    name->SetDisplayMask(u"(--)");
    EXPECT_EQ(Grid->CellText(name), u"(--)");
    // A column without a field has empty text, but the mask still applies to it: two slots give
    // two blanks.
    name->SetFieldName(u"NoSuchField");
    name->SetDisplayMask(u"##");
    EXPECT_EQ(Grid->CellText(name), u"  ");
}

} // namespace
