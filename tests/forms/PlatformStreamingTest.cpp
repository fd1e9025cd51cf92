/*
 * Builds a small data form from form text with sample employee rows spliced in, then checks what
 * the streaming code made of it. Reading is tested first, then writing, where the written text has
 * to survive being read and written again. A last test writes fresh components from the class
 * registry and looks at which property names come out. The first two tests share the form class
 * and the text builder, and build their own form from them.
 */
#include "DesktopFixture.h"
#include "Forms.h"
#include "Db.h"
#include "Grids.h"
#include "SampleEmployees.h"
#include "StdCtrls.h"
#include "TClientDataSet.h"
#include "TDataSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A data form as a program writes one: the grid and its source come before the data set they
// link to, so the links are forward references.
class TDataForm : public TForm {
public:
    using Inherited = TForm;
    // Reading happens in the constructor body, after the pointers below have taken their null
    // initialisers. Done any earlier, the initialisers would wipe out what reading had stored.
    explicit TDataForm(TComponent* AOwner, const std::string& Text) : Inherited(AOwner) { ReadDescription(Text, u"Data.form", Class()); }

    // These three are filled by reading, through the names declared in Class(). One that stays
    // null means the text's object was not matched to its field.
    TDBGrid* DBGrid1 = nullptr;
    TDataSource* DataSource1 = nullptr;
    TClientDataSet* ClientDataSet1 = nullptr;

    // The static local is built on the first call and lives until the program ends, so the
    // returned reference stays valid for both reading and writing.
    static const TFormClass& Class()
    {
        static const auto cls = TFormClassOf<TDataForm, TForm>(u"TDataForm")
                                    .DeclareField(u"DBGrid1", &TDataForm::DBGrid1)
                                    .DeclareField(u"DataSource1", &TDataForm::DataSource1)
                                    .DeclareField(u"ClientDataSet1", &TDataForm::ClientDataSet1);
        return cls;
    }
};

// Turns the sample table into form text, with one quoted string per table line inside the
// parentheses of Data.
std::string DataFormText()
{
    std::string data;
    std::size_t start = 0;
    const std::string& table = SampleEmployeeData();
    // For "a\nb\n" start goes 0, 2, 4 and the loop ends at the size, so a closing newline adds no
    // empty string.
    while (start < table.size()) {
        const auto nl = table.find('\n', start);
        // On a last line without a newline nl is npos, and the huge count that results makes
        // substr take the rest of the text.
        data += "      " + QuoteFormString(UTF8ToString(table.substr(start, nl - start))) + "\n";
        // Without this exit npos + 1 would wrap to 0 and the loop would start over from the first
        // line.
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    // Order matters here: DataSource1 and ClientDataSet1 are named before their objects appear,
    // and Active = True comes before Data. The first column has a width but no caption and the
    // second a caption but no width, which the tests below rely on.
    return "object DataForm: TDataForm\n"
           "  ClientWidth = 594\n"
           "  ClientHeight = 427\n"
           "  object DBGrid1: TDBGrid\n"
           "    Align = alClient\n"
           "    DataSource = DataSource1\n"
           "    Options = [dgTitles, dgIndicator, dgColLines, dgRowLines, dgMultiSelect]\n"
           "    TitleFont.Name = 'Verdana'\n"
           "    Columns = <\n"
           "      item\n"
           "        FieldName = 'LastName'\n"
           "        Width = 120\n"
           "      end\n"
           "      item\n"
           "        FieldName = 'Salary'\n"
           "        Title.Caption = 'Pay'\n"
           "      end>\n"
           "  end\n"
           "  object DataSource1: TDataSource\n"
           "    DataSet = ClientDataSet1\n"
           "  end\n"
           "  object ClientDataSet1: TClientDataSet\n"
           "    Active = True\n"
           "    Aggregates = <>\n"
           "    Params = <>\n"
           "    Data = (\n" +
           data + "    )\n  end\nend\n";
}

class PlatformStreaming : public TDesktopTest {};

} // namespace

TEST_F(PlatformStreaming, AGridFormLinksForwardAndOpensItsStoredDataWhenLoaded)
{
    TDataForm form(nullptr, DataFormText());
    // Stops here on a failed read, since the lines below dereference the pointer.
    ASSERT_NE(form.ClientDataSet1, nullptr);
    EXPECT_TRUE(form.ClientDataSet1->Active());
    EXPECT_EQ(form.ClientDataSet1->RecordCount(), 42);
    EXPECT_EQ(form.DataSource1->DataSet(), form.ClientDataSet1);
    EXPECT_EQ(form.DBGrid1->DataSource(), form.DataSource1);
    EXPECT_EQ(form.DBGrid1->Parent(), &form);
    EXPECT_EQ(form.DBGrid1->Options(), (TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgMultiSelect}));
    EXPECT_EQ(form.DBGrid1->TitleFont()->Name(), u"Verdana");
    ASSERT_EQ(form.DBGrid1->Columns()->Count(), 2);
    // Items counts from 0, so this is the Salary column. The cast is needed to reach the column's
    // own members.
    TColumn* salary = static_cast<TColumn*>(form.DBGrid1->Columns()->Items(1));
    EXPECT_EQ(salary->Title()->Caption(), u"Pay");
    // The column finds its field through grid, source and data set, so a field here shows that
    // both forward links hold and the data is open.
    ASSERT_NE(salary->Field(), nullptr);
    EXPECT_EQ(salary->Field()->FieldName(), u"Salary");
    EXPECT_EQ(static_cast<TColumn*>(form.DBGrid1->Columns()->Items(0))->Width(), 120);
}

TEST_F(PlatformStreaming, WritingBackKeepsWhatWasSetAndReadsAgainTheSame)
{
    TDataForm form(nullptr, DataFormText());
    const std::string written = WriteForm(form, TDataForm::Class());
    // The last entry holds a real tab, as the stored data line does, and its 42 is the record
    // count checked in the test above.
    for (const char* expected : {"DataSource = DataSource1", "DataSet = ClientDataSet1", "Active = True", "TitleFont.Name = 'Verdana'",
                                 "Title.Caption = 'Pay'", "Width = 120", "FieldName = 'Salary'", "'RECORDS\t42'"})
        EXPECT_NE(written.find(expected), std::string::npos) << expected << " in\n" << written;
    // The second column's width and the grid's defaults were never set.
    for (const char* absent : {"DrawingStyle", "DefaultDrawing", "ReadOnly", "Color", "Aggregates", "TitleFont.Height"})
        EXPECT_EQ(written.find(absent), std::string::npos) << absent << " in\n" << written;
    // The second text is compared with the first written one and not with DataFormText, whose
    // empty collections are not written back.
    TDataForm again(nullptr, written);
    EXPECT_EQ(WriteForm(again, TDataForm::Class()), written);
}

TEST_F(PlatformStreaming, AFreshComponentOfEachPlatformClassWritesOnlyItsBounds)
{
    // A bare root to own the component under test, so that what is written about the root stays
    // apart from its child.
    class TRoot : public TComponent {
    public:
        using TComponent::TComponent;
    };
    const auto rootClass = TFormClassOf<TRoot, TComponent>(u"TRoot");
    for (const char16_t* name : {u"TButton", u"TEdit", u"TMaskEdit", u"TListBox", u"TMonthCalendar", u"TDBGrid", u"TDataSource",
                                 u"TClientDataSet", u"TForm"}) {
        SCOPED_TRACE(StringToUTF8(name));
        const TClassInfo* info = TClassRegistry::Instance().FindClass(name);
        ASSERT_NE(info, nullptr);
        // A new root for each name keeps the written form down to one child.
        TRoot root(nullptr);
        root.SetName(u"Root");
        info->Create(&root)->SetName(u"C");
        // Parsing the text again lets the check go by property names instead of searching the raw
        // text.
        const TFormObject parsed = ParseFormDescription(WriteForm(root, rootClass), u"written");
        ASSERT_EQ(parsed.Children.size(), 1u);
        for (const TFormProperty& p : parsed.Children[0].Properties) {
            // One list serves all the classes, and it lets through a few names besides the bounds,
            // such as TabOrder and Date. A name added here is accepted for every class in the
            // loop.
            static const std::vector<String> bounds{u"Left", u"Top", u"Width", u"Height", u"ClientWidth", u"ClientHeight", u"TabOrder",
                                                   u"PixelsPerInch", u"OldCreateOrder", u"TextHeight", u"Date"};
            EXPECT_NE(std::find(bounds.begin(), bounds.end(), p.Name), bounds.end()) << StringToUTF8(p.Name) << " is written";
        }
    }
}
