// Tickrow's grid in form descriptions: "TDBGrid" under a form that declares Tickrow's class,
// and MultiSelectCheckbox written only when it is False.

#include "Forms.h"
#include "TForm.h"
#include "Tickrow.h"

#include <gtest/gtest.h>

namespace {

class TGridForm;
const TFormClass& GridFormClass();

// A form whose unit declares its grid field as Tickrow's TDBGrid.
class TGridForm : public TForm {
public:
    explicit TGridForm(const std::string& GridLines) : TForm(nullptr)
    {
        ReadDescription("object GridForm: TGridForm\n  object DBGrid1: TDBGrid\n" + GridLines + "  end\nend\n", u"test.form",
                        GridFormClass());
    }
    Tickrow::TDBGrid* DBGrid1 = nullptr;
};

const TFormClass& GridFormClass()
{
    static const auto Class = TFormClassOf<TGridForm, TForm>(u"TGridForm").DeclareField(u"DBGrid1", &TGridForm::DBGrid1);
    return Class;
}

std::unique_ptr<TGridForm> ReadGridForm(const std::string& GridLines)
{
    return std::make_unique<TGridForm>(GridLines);
}

} // namespace

TEST(TickrowStreaming, ADeclaredTDBGridIsTheCheckBoxGridAndStoresOnlyAFalseSetting)
{
    auto form = ReadGridForm("");
    ASSERT_NE(form->DBGrid1, nullptr);
    EXPECT_EQ(form->DBGrid1->QualifiedClassName(), u"Tickrow::TDBGrid");
    EXPECT_TRUE(form->DBGrid1->MultiSelectCheckbox());
    EXPECT_EQ(WriteForm(*form, GridFormClass()).find("MultiSelectCheckbox"), std::string::npos);

    form->DBGrid1->SetMultiSelectCheckbox(false);
    EXPECT_NE(WriteForm(*form, GridFormClass()).find("MultiSelectCheckbox = False"), std::string::npos);
}

TEST(TickrowStreaming, AStoredFalseIsReadBack)
{
    auto form = ReadGridForm("    MultiSelectCheckbox = False\n");
    EXPECT_FALSE(form->DBGrid1->MultiSelectCheckbox());
}
