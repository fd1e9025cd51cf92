// The extended grid and its columns in form descriptions: what is read back, and that only
// what differs from the declared defaults is written.

#include "Forms.h"
#include "TForm.h"
#include "zelDBGrid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zelDBGrid;

// The smallest form that can hold the grid: the description creates the grid, and reading it fills
// ZelDBGrid1.
class TZelGridForm : public TForm {
public:
    explicit TZelGridForm(const std::string& GridLines);
    TZelDBGrid* ZelDBGrid1 = nullptr;
};

const TFormClass& ZelGridFormClass()
{
    // Ties the name in the description to the member, so the reader can store the created grid
    // there. The static is built on first use and shared by reading and writing.
    static const auto Class = TFormClassOf<TZelGridForm, TForm>(u"TZelGridForm").DeclareField(u"ZelDBGrid1", &TZelGridForm::ZelDBGrid1);
    return Class;
}

TZelGridForm::TZelGridForm(const std::string& GridLines) : TForm(nullptr)
{
    // GridLines goes in as it is between the grid's opening line and its end, so it must bring its
    // own indentation and line breaks. An empty string leaves the grid with its defaults.
    ReadDescription("object ZelGridForm: TZelGridForm\n  object ZelDBGrid1: TZelDBGrid\n" + GridLines + "  end\nend\n", u"test.form",
                    ZelGridFormClass());
}

TEST(ZelDBGridStreaming, DefaultsAreNotWritten)
{
    TZelGridForm form("");
    ASSERT_NE(form.ZelDBGrid1, nullptr);
    const std::string text = WriteForm(form, ZelGridFormClass());
    // The names are searched for in the whole written text, so none of them may turn up anywhere
    // in it.
    for (const char* name : {"DefaultRowHeight", "HeaderRowHeight", "SelectedForeColor", "SelectedBackColor", "MultiSelectCheckbox",
                             "DefaultDrawing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(text.find(name), std::string::npos);
    }
}

TEST(ZelDBGridStreaming, StoredSettingsAndColumnsAreReadBack)
{
    // Each value given here is checked through its getter afterwards. 'Y;yes' must come back as
    // one string, with its semicolon kept.
    TZelGridForm form("    DefaultRowHeight = 40\n"
                      "    SelectedBackColor = clYellow\n"
                      "    MultiSelectCheckbox = True\n"
                      "    Columns = <\n"
                      "      item\n"
                      "        FieldName = 'Flag'\n"
                      "        MultiLine = True\n"
                      "        DisplayMask = '##-##'\n"
                      "        Editable = False\n"
                      "        ControlStyle = csCheckBox\n"
                      "        ValueChecked = 'Y;yes'\n"
                      "        ValueUnchecked = 'N'\n"
                      "        ValueCheckedDefault = cbUnchecked\n"
                      "      end>\n");
    TZelDBGrid* grid = form.ZelDBGrid1;
    EXPECT_EQ(grid->DefaultRowHeight(), 40);
    EXPECT_EQ(grid->SelectedBackColor(), clYellow);
    EXPECT_TRUE(grid->MultiSelectCheckbox());
    ASSERT_EQ(grid->Columns()->Count(), 1);
    // The cast checks that reading the collection creates the extended column type. The ASSERT
    // stops the test here, as the lines below use the pointer.
    auto* column = dynamic_cast<TZelColumn*>(grid->Columns()->Items(0));
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->MultiLine());
    EXPECT_EQ(column->DisplayMask(), u"##-##");
    EXPECT_FALSE(column->Editable());
    EXPECT_EQ(column->ControlStyle(), csCheckBox);
    EXPECT_EQ(column->ValueChecked(), u"Y;yes");
    EXPECT_EQ(column->ValueUnchecked(), u"N");
    EXPECT_EQ(column->ValueCheckedDefault(), cbUnchecked);

    // Writing the form again shows both sides of the rule: the row height and control style that
    // were set appear, while ViewMemo and HeaderRowHeight, which the description never mentioned,
    // stay out.
    const std::string text = WriteForm(form, ZelGridFormClass());
    EXPECT_NE(text.find("DefaultRowHeight = 40"), std::string::npos);
    EXPECT_NE(text.find("ControlStyle = csCheckBox"), std::string::npos);
    EXPECT_EQ(text.find("ViewMemo"), std::string::npos);
    EXPECT_EQ(text.find("HeaderRowHeight"), std::string::npos);
}

} // namespace
