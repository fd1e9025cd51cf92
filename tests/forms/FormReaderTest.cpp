/*
 * Checks form descriptions in both directions: text is read into a tree of test components, and
 * components are written back as text. GoodForm serves both sides, first to check the values it
 * sets and then to compare the written form with a fixed text. The reader's tests also cover the
 * order of creation and linking, the choice between classes of the same name, and a table of
 * faulty texts with the exact place of each error. A failed read must leave the form empty.
 */
#include "StreamingFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Mixes spellings that the reader must accept: comments, lower-case false, a set member in
// capitals, a string made of pieces and codes, and binary data with a gap. The writer's test below
// shows the one spelling they are turned into.
const char* const GoodForm = R"(object Form1: TTestForm
  // a line comment
  object Panel1: TTestPanel
    Left = -12
    Caption = 'It''s '#$D55C#44397' text' + ' and more'
    Visible = false
    Kind = tkFancy
    Options = [toItalic, TOBLINK]
    Color = clRed
    Ratio = 2.5
    Font.Name = 'Courier'
    Font.Height = -14
    Link = Panel2   (* a forward reference *)
    OnClick = Panel1Click
    Items = <
      item
        FieldName = 'EmpNo'
      end
      item
        FieldName = 'Salary'
        Width = 80
      end>
    Data = {0102 0aFF}
    Lines = ('one' 'two')
  end
  object Panel2: TTestPanel
    Color = $00FF00
  end
end
)";

// Owns a new, empty form per instance. The source name passed to the reader is the one that error
// messages quote.
struct FormUnderTest {
    std::unique_ptr<TTestForm> Form = std::make_unique<TTestForm>(nullptr);
    void Read(const char* Text) { ReadForm(*Form, TTestForm::Class(), Text, u"Test.tfm"); }
};

} // namespace

TEST(FormReader, AppliesEveryKindOfValueAndLinksByName)
{
    FormUnderTest t;
    t.Read(GoodForm);
    TTestPanel* p = t.Form->Panel1;
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(t.Form->ComponentCount(), 2);
    EXPECT_EQ(t.Form->Name(), u"Form1");
    EXPECT_EQ(p->Left(), -12);
    // The doubled quote stands for one quote, #$D55C is a hexadecimal character code and #44397 a
    // decimal one (AD6D in hexadecimal), and the plus sign joins the next piece.
    EXPECT_EQ(p->Caption(), S("It's 한국 text and more"));
    EXPECT_FALSE(p->Visible());
    EXPECT_EQ(p->Kind(), tkFancy);
    EXPECT_EQ(p->Options(), (TTestOptions{toItalic, toBlink}));
    // Red sits in the lowest byte, so clRed is 0x0000FF.
    EXPECT_EQ(p->Color(), 0x0000FFu);
    EXPECT_EQ(p->Ratio(), 2.5);
    EXPECT_EQ(p->Font().Name(), u"Courier");
    EXPECT_EQ(p->Font().Height(), -14);
    // Panel2 stands after Panel1 in the text, so the name can't be resolved at the point where it
    // is read.
    EXPECT_EQ(p->Link(), t.Form->Panel2);
    ASSERT_EQ(p->Items().Count(), 2);
    EXPECT_EQ(p->Items().ItemsAs<TTestItem>(1)->FieldName(), u"Salary");
    EXPECT_EQ(p->Items().ItemsAs<TTestItem>(1)->Width(), 80);
    // The first item gives no width and keeps the default of 64.
    EXPECT_EQ(p->Items().ItemsAs<TTestItem>(0)->Width(), 64);
    EXPECT_EQ(p->Data(), (std::vector<std::uint8_t>{1, 2, 0x0A, 0xFF}));
    EXPECT_EQ(p->Lines(), (std::vector<String>{u"one", u"two"}));
    EXPECT_EQ(t.Form->Panel2->Color(), 0x00FF00u);
    // Calling the event shows that it is tied to the method of this form instance, whose counter
    // and last sender change.
    ASSERT_TRUE(p->OnClick);
    p->OnClick(p);
    EXPECT_EQ(t.Form->Clicks, 1);
    EXPECT_EQ(t.Form->LastSender, p);
}

TEST(FormReader, CreatesInWrittenOrderWhileLoadingThenRunsLoadedInCreationOrder)
{
    FormUnderTest t;
    // The log is shared by the whole program, so entries of earlier tests have to be removed
    // before reading.
    TTestLog::Events().clear();
    t.Read(R"(object Form1: TTestForm
      object Panel2: TTestPanel
        Left = 1
        Link = Panel1
      end
      object Panel1: TTestPanel
        Left = 2
      end
    end)");
    // Panel2 is created and given its values before Panel1 exists, and both Loaded calls wait
    // until the whole text has been read. They follow the order of creation, which here is the
    // reverse of the panels' numbers.
    EXPECT_EQ(TTestLog::Events(), (std::vector<String>{u"create", u"Left Panel2", u"create", u"Left Panel1", u"Loaded Panel2", u"Loaded Panel1"}));
    EXPECT_TRUE(t.Form->Panel1->SawReadingState);
    // References are linked before any Loaded runs, also forward ones.
    EXPECT_EQ(t.Form->Panel2->LinkAtLoaded, t.Form->Panel1);
    for (TComponent* c : {static_cast<TComponent*>(t.Form.get()), static_cast<TComponent*>(t.Form->Panel1)}) {
        EXPECT_FALSE(c->ComponentState().Contains(csLoading));
        EXPECT_FALSE(c->ComponentState().Contains(csReading));
    }
    EXPECT_EQ(t.Form->Components(0), t.Form->Panel2);
}

TEST(FormReader, ClassNameResolvesThroughTheFieldTypeFirst)
{
    FormUnderTest t;
    // Both objects name TTestPanel. Special1 matches a field of the form, whose type decides for
    // the class in TestUnit; Other has no field, so its name is looked up in the registry and
    // gives the plain class.
    t.Read(R"(object Form1: TTestForm
      object Special1: TTestPanel
      end
      object Other: TTestPanel
      end
    end)");
    ASSERT_NE(t.Form->Special1, nullptr);
    EXPECT_EQ(t.Form->Special1->QualifiedClassName(), u"TestUnit::TTestPanel");
    EXPECT_EQ(t.Form->FindComponent(u"Other")->QualifiedClassName(), u"TTestPanel");
}

TEST(FormReader, QualifiedClassNamesFindTheUnitsClass)
{
    // No form is read in this test, so the classes are registered explicitly before the lookups.
    RegisterTestClasses();
    EXPECT_EQ(TClassRegistry::Instance().FindClass(u"TestUnit::TTestPanel"), TClassRegistry::Instance().FindType(typeid(TestUnit::TTestPanel)));
    // Lookup ignores case, and a name without a unit finds the plain class rather than the one in
    // TestUnit.
    EXPECT_EQ(TClassRegistry::Instance().FindClass(u"ttestpanel"), TClassRegistry::Instance().FindType(typeid(TTestPanel)));
}

// A faulty text and the error expected from it. Line and column count from 1, Property is empty
// where the error isn't tied to a property, and What need only be part of the message.
struct BadCase {
    const char* Name;
    const char* Text;
    int Line;
    int Column;
    const char16_t* Property;
    const char* What;
};

TEST(FormReader, RejectsBadDescriptionsNamingWhereAndLeavesNothingBehind)
{
    // Columns count characters, not bytes: in the row with '한국' + Left, Left is at column 20,
    // although the two Korean characters take six bytes. The byte number in the UTF-8 row counts
    // from 0 through the whole text: the first two lines take 24 and 27 bytes, the start of the
    // third up to the quote 13 and the valid character 3, so the bad sequence begins at 67. A bad
    // value is reported where the value starts, an odd number of binary digits at the closing
    // brace.
    const BadCase cases[] = {
        {"unknown class", "object Form1: TTestForm\n  object Panel1: TNoSuch\n  end\nend", 2, 18, u"", "unknown class TNoSuch"},
        {"unknown property", "object Form1: TTestForm\n  object Panel1: TTestPanel\n    Colr = 1\n  end\nend", 3, 5, u"Panel1.Colr", "unknown property of TTestPanel"},
        {"unknown sub-property", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Font.Nme = 'x'\n end\nend", 3, 3, u"Panel1.Font.Nme", "unknown property of TTestFont"},
        {"string for integer", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Left = 'x'\n end\nend", 3, 10, u"Panel1.Left", "expected an integer"},
        {"integer out of range", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Left = 3000000000\n end\nend", 3, 10, u"Panel1.Left", "out of range"},
        {"bad boolean", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Visible = Yes\n end\nend", 3, 13, u"Panel1.Visible", "True or False"},
        {"bad enum", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Kind = tkNone\n end\nend", 3, 10, u"Panel1.Kind", "not a value of TTestKind"},
        {"bad set member", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Options = [toBold, toWide]\n end\nend", 3, 13, u"Panel1.Options", "not a member"},
        {"unknown colour", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Color = clMauve\n end\nend", 3, 11, u"Panel1.Color", "not a value of TColor"},
        {"reference to nothing", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Link = Panel9\n end\nend", 3, 10, u"Panel1.Link", "no component named Panel9"},
        {"reference of wrong class", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Link = Form1\n end\nend", 3, 10, u"Panel1.Link", "not a TTestPanel"},
        {"unknown method", "object Form1: TTestForm\n object Panel1: TTestPanel\n  OnClick = Nope\n end\nend", 3, 13, u"Panel1.OnClick", "has no method Nope"},
        {"method of wrong type", "object Form1: TTestForm\n object Panel1: TTestPanel\n  OnClick = WrongSignature\n end\nend", 3, 13, u"Panel1.OnClick", "does not fit"},
        {"missing end", "object Form1: TTestForm\n  object Panel1: TTestPanel\n    Left = 1\nend\n", 5, 1, u"", "missing 'end' of object Form1"},
        {"unterminated string", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Caption = '한국\n end\nend", 3, 13, u"", "unterminated string"},
        {"invalid UTF-8 in a string", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Caption = '\xED\x95\x9C\xC3\x28'\n end\nend", 3, 15, u"", "not valid UTF-8 (byte 67)"},
        {"stray continuation byte", "object Form1: TTestForm \x80\nend", 1, 25, u"", "not valid UTF-8"},
        {"column counts characters", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Caption = '한국' + Left\n end\nend", 3, 20, u"", "expected a string after '+'"},
        {"unterminated comment", "object Form1: TTestForm (* \nend", 1, 25, u"", "unterminated comment"},
        {"odd binary", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Data = {012}\n end\nend", 3, 14, u"", "odd number"},
        {"setter refuses", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Left = -5000\n end\nend", 3, 10, u"Panel1.Left", "Left too small"},
        {"duplicate name", "object Form1: TTestForm\n object Panel1: TTestPanel\n end\n object Panel1: TTestPanel\n end\nend", 4, 2, u"", "already exists"},
        {"field of other type", "object Form1: TTestForm\n object Panel1: TTestForm\n end\nend", 2, 17, u"", "declared as TTestPanel"},
        {"wrong root class", "object Form1: TOtherForm\nend", 1, 15, u"", "not of TTestForm"},
        {"text after the root", "object Form1: TTestForm\nend\nend", 3, 1, u"", "end of the text"},
        {"object value for font", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Font = 1\n end\nend", 3, 10, u"Panel1.Font", "object property"},
        {"bad collection item", "object Form1: TTestForm\n object Panel1: TTestPanel\n  Items = < item Wide = 1 end >\n end\nend", 3, 18, u"Panel1.Items[0].Wide", "unknown property of TTestItem"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form per case, so what one failed read left behind couldn't be mistaken for the
        // result of the next.
        FormUnderTest t;
        try {
            t.Read(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.SourceName(), u"Test.tfm");
            EXPECT_EQ(e.Line(), c.Line) << e.what();
            EXPECT_EQ(e.Column(), c.Column) << e.what();
            EXPECT_EQ(e.Property(), c.Property) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.What), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Test.tfm(" + std::to_string(c.Line) + "," + std::to_string(c.Column) + ")"), std::string::npos);
        }
        // Components made before the error have to be gone again and the fields reset. In the
        // duplicate name case, for example, the first Panel1 has been created by the time the
        // second is refused.
        EXPECT_EQ(t.Form->ComponentCount(), 0);
        EXPECT_EQ(t.Form->Panel1, nullptr);
        EXPECT_EQ(t.Form->Panel2, nullptr);
    }
}

TEST(FormWriter, StoresOnlyWhatDiffersFromTheDefaultsAndReadsBackTheSame)
{
    FormUnderTest t;
    t.Read(GoodForm);
    const std::string written = WriteForm(*t.Form, TTestForm::Class());
    // The text is normalised, not copied: comments are gone, the Korean characters stand as
    // themselves, $00FF00 is padded to eight digits, and the event follows the other properties
    // although it was read before some of them. The first item has no Width line because 64 is the
    // default.
    EXPECT_EQ(written, R"(object Form1: TTestForm
  object Panel1: TTestPanel
    Left = -12
    Caption = 'It''s 한국 text and more'
    Visible = False
    Kind = tkFancy
    Options = [toItalic, toBlink]
    Color = clRed
    Ratio = 2.5
    Font.Name = 'Courier'
    Font.Height = -14
    Link = Panel2
    Items = <
      item
        FieldName = 'EmpNo'
      end
      item
        FieldName = 'Salary'
        Width = 80
      end
    >
    Data = {
      01020AFF}
    Lines = (
      'one'
      'two'
    )
    OnClick = Panel1Click
  end
  object Panel2: TTestPanel
    Color = $0000FF00
  end
end
)");
    // Reading the written text and writing it again must change nothing, which would expose a
    // value that is written in a form the reader takes differently.
    FormUnderTest again;
    again.Read(written.c_str());
    EXPECT_EQ(WriteForm(*again.Form, TTestForm::Class()), written);
}

TEST(FormWriter, HonoursTheStoredPredicateOfADerivedClass)
{
    FormUnderTest t;
    // Special1 gets the class from TestUnit through its field. Untouched, it is written without
    // properties and under its class name without the unit; once hidden, it must store Visible.
    t.Read("object Form1: TTestForm\n object Special1: TTestPanel\n end\nend");
    EXPECT_EQ(WriteForm(*t.Form, TTestForm::Class()), "object Form1: TTestForm\n  object Special1: TTestPanel\n  end\nend\n");
    t.Form->Special1->SetVisible(false);
    EXPECT_NE(WriteForm(*t.Form, TTestForm::Class()).find("Visible = False"), std::string::npos);
}

TEST(FormWriter, QuotesControlCharactersAsCodes)
{
    // Control characters leave the quotes and become decimal codes, so carriage return and line
    // feed give #13#10 between two quoted parts.
    EXPECT_EQ(QuoteFormString(u"a\r\nb"), "'a'#13#10'b'");
    EXPECT_EQ(QuoteFormString(u""), "''");
    // A tab is the exception and stays inside the quotes. A code at the end of the text is not
    // followed by an empty pair of quotes.
    EXPECT_EQ(QuoteFormString(u"a\tb\x01"), "'a\tb'#1");
}
