// Both owner-drawn controls declared on a form: what a form description sets, and a stored
// form read back exactly.

#include "Forms.h"
#include "TForm.h"
#include "zelCheckRadio.h"
#include "zelInplaceButton.h"

#include <gtest/gtest.h>

#include <string>

using namespace zelCheckRadio;
using namespace zelInplaceButton;

namespace {

// Declared ahead because the form's constructor needs the class description, and the description
// in turn needs the form's members.
class TOwnerDrawnForm;
const TFormClass& OwnerDrawnFormClass();

class TOwnerDrawnForm : public TForm {
public:
    // The fields' initializers run before this body, so the null pointers are in place first and
    // ReadDescription then fills them in. The name passed with the text is the one that turns up
    // in error messages.
    explicit TOwnerDrawnForm(const std::string& Text) : TForm(nullptr) { ReadDescription(Text, u"owner-drawn.form", OwnerDrawnFormClass()); }

    void BoxClick(TObject*) { ++BoxClicks; }
    void ButtonClick(TObject*) { ++ButtonClicks; }

    // Set while the description is read, by matching the object's name with the field declared
    // under that name.
    TZelCheckBox* ZelCheckBox1 = nullptr;
    TZelInplaceButton* ZelInplaceButton1 = nullptr;
    int BoxClicks = 0;
    int ButtonClicks = 0;
};

const TFormClass& OwnerDrawnFormClass()
{
    // Built once, on the first call, and shared by reading and writing. The strings must match the
    // names used in the description: an object called ZelCheckBox1 fills that field, and OnClick =
    // BoxClick finds that method.
    static const auto Class = TFormClassOf<TOwnerDrawnForm, TForm>(u"TOwnerDrawnForm")
                                  .DeclareField(u"ZelCheckBox1", &TOwnerDrawnForm::ZelCheckBox1)
                                  .DeclareField(u"ZelInplaceButton1", &TOwnerDrawnForm::ZelInplaceButton1)
                                  .DeclareMethod(u"BoxClick", &TOwnerDrawnForm::BoxClick)
                                  .DeclareMethod(u"ButtonClick", &TOwnerDrawnForm::ButtonClick);
    return Class;
}

// As the writer lays it out: the form's own settings, then each control's, events among the
// control's properties where the platform declares them.
const std::string StoredForm = "object OwnerDrawnForm: TOwnerDrawnForm\n"
                               "  Left = 0\n"
                               "  Top = 0\n"
                               "  ClientWidth = 320\n"
                               "  ClientHeight = 240\n"
                               "  PixelsPerInch = 96\n"
                               "  OldCreateOrder = False\n"
                               "  TextHeight = 13\n"
                               "  object ZelCheckBox1: TZelCheckBox\n"
                               "    Left = 8\n"
                               "    Top = 8\n"
                               "    Width = 150\n"
                               "    Height = 21\n"
                               "    AutoSize = True\n"
                               "    OnClick = BoxClick\n"
                               "    Caption = 'Tick & go'\n"
                               "    Flat = True\n"
                               "    Alignment = taLeftJustify\n"
                               "    Transparent = True\n"
                               "    ReadOnly = True\n"
                               "    State = cbGrayed\n"
                               "    AllowGrayed = True\n"
                               "  end\n"
                               "  object ZelInplaceButton1: TZelInplaceButton\n"
                               "    Left = 8\n"
                               "    Top = 40\n"
                               "    Width = 21\n"
                               "    Height = 19\n"
                               "    OnClick = ButtonClick\n"
                               "    Caption = '...'\n"
                               "    ButtonType = btCombo\n"
                               "    ManualDown = True\n"
                               "    Down = True\n"
                               "  end\n"
                               "end\n";

// Reads the stored text, checks what it set, and writes the form out again for comparison with the
// same text.
TEST(OwnerDrawnStreaming, AStoredFormIsReadAndWrittenBackExactly)
{
    TOwnerDrawnForm form(StoredForm);
    // Asserted, not merely expected, since the lines below go through both pointers.
    ASSERT_NE(form.ZelCheckBox1, nullptr);
    ASSERT_NE(form.ZelInplaceButton1, nullptr);
    const TZelCheckBox& box = *form.ZelCheckBox1;
    EXPECT_EQ(box.Caption(), u"Tick & go");
    EXPECT_EQ(box.State(), cbGrayed);
    EXPECT_TRUE(box.AllowGrayed() && box.Flat() && box.Transparent() && box.ReadOnly() && box.AutoSize());
    EXPECT_EQ(box.Alignment(), taLeftJustify);
    // The right and bottom edges are 8 + 150 = 158 and 8 + 21 = 29. AutoSize = True is in the text
    // too, but it does not fit the box to the caption during reading.
    EXPECT_EQ((TRect{8, 8, 158, 29}), box.BoundsRect()) << "a box being read keeps its stored size";
    const TZelInplaceButton& button = *form.ZelInplaceButton1;
    EXPECT_EQ(button.ButtonType(), btCombo);
    EXPECT_TRUE(button.ManualDown() && button.Down());
    // Calls the bound events directly to show that the method names in the text were connected to
    // this form's methods. Both handlers ignore the sender, so null will do.
    form.ZelCheckBox1->OnClick(nullptr);
    form.ZelInplaceButton1->OnClick(nullptr);
    EXPECT_EQ(form.BoxClicks, 1);
    EXPECT_EQ(form.ButtonClicks, 1);

    // The whole text is compared, so the order of the properties, the indentation and the values
    // all count. This has to come before the caption change below, which alters the width and so
    // the text.
    EXPECT_EQ(WriteForm(form, OwnerDrawnFormClass()), StoredForm);

    form.ZelCheckBox1->SetCaption(u"Tick");
    EXPECT_LT(form.ZelCheckBox1->Width(), 150) << "the first caption change after loading sizes the box";
}

// Starts from a description that gives almost nothing, so nearly everything written comes from the
// controls' initial values.
TEST(OwnerDrawnStreaming, DefaultsAreNotWrittenAndATickIsStoredOnce)
{
    TOwnerDrawnForm form("object OwnerDrawnForm: TOwnerDrawnForm\n"
                         "  object ZelCheckBox1: TZelCheckBox\n"
                         "    Checked = True\n"
                         "  end\n"
                         "  object ZelInplaceButton1: TZelInplaceButton\n"
                         "  end\n"
                         "end\n");
    // The text sets only Checked, and State follows it.
    EXPECT_EQ(form.ZelCheckBox1->State(), cbChecked);
    const std::string written = WriteForm(form, OwnerDrawnFormClass());
    // The searched run has no gaps: no Flat, Alignment or AllowGrayed line may stand between the
    // height and the tick, nor anything between State and end. The tick itself is written under
    // both names, Checked and State.
    EXPECT_NE(written.find("    Width = 97\n    Height = 17\n    Checked = True\n    State = cbChecked\n  end\n"), std::string::npos) << written;
    // Here end follows the height directly, so a button left at its initial values stores nothing
    // beyond its place and size.
    EXPECT_NE(written.find("    Width = 17\n    Height = 17\n  end\n"), std::string::npos) << written;

    // Reading the written text and writing it again must give the same text, even though the tick
    // is now set twice, through Checked and then through State.
    TOwnerDrawnForm again(written);
    EXPECT_EQ(WriteForm(again, OwnerDrawnFormClass()), written);
}

// The same value that SetAlignment refuses in code must also stop the reading of a form.
TEST(OwnerDrawnStreaming, AValueOutsideTheTypeIsRefusedWithItsPlace)
{
    try {
        // The exception leaves the constructor, so on the expected path no form comes into being
        // and FAIL is not reached.
        TOwnerDrawnForm form("object OwnerDrawnForm: TOwnerDrawnForm\n"
                             "  object ZelCheckBox1: TZelCheckBox\n"
                             "    Alignment = taCenter\n"
                             "  end\n"
                             "end\n");
        FAIL() << "taCenter was accepted";
    } catch (const Exception& e) {
        // Converted to UTF-8, so that it can be searched and printed as a std::string.
        const std::string message = StringToUTF8(e.Message());
        // The message must name both the refused value and the description it came from, so that a
        // bad form can be traced.
        EXPECT_NE(message.find("taCenter"), std::string::npos) << message;
        EXPECT_NE(message.find("owner-drawn.form"), std::string::npos) << message;
    }
}

} // namespace
