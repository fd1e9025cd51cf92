// The extended grid's in-place editor on the headless desktop: edit styles by field type, the
// pick list and the lookup list writing into the field, the edit button, word wrap, and writes
// the data set refuses.

#include "DesktopFixture.h"
#include "LookupTables.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TDBGridPopupEdit.h"
#include "TDBLookupListBox.h"
#include "TField.h"
#include "TForm.h"
#include "zelDBGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace zelDBGrid;

// Grid columns of the fixture's fields (the indicator is column 0).
enum GridCol { NameCol = 1, BornCol, SeenCol, AtCol, NotesCol, DeptCol, DeptNameCol, CityCol };

// Puts a TZelDBGrid on a shown form over an in-memory table of two people, Kim in department 10
// and Lee in 30, with Depts as the lookup table. Tests start on Kim's record with the grid focused
// and no editor opened by the fixture. The constants in GridCol depend on the order in which the
// constructor adds the fields, so a new field must go into both at the same place.
class ZelDBGridEditor : public TDesktopTest {
protected:
    ZelDBGridEditor()
    {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 1000, 400);
        Depts = NewDepartments(Form);

        People = new TClientDataSet(Form);
        People->FieldDefs().Add(u"Name", ftString, 20);
        People->FieldDefs().Add(u"Born", ftDate);
        People->FieldDefs().Add(u"Seen", ftDateTime);
        People->FieldDefs().Add(u"At", ftTime);
        People->FieldDefs().Add(u"Notes", ftMemo);
        People->FieldDefs().Add(u"Dept", ftInteger);
        People->FieldDefs().Add(u"City", ftString, 20);
        // The order of these Add calls is the order of the grid's columns. The definitions above
        // cannot give it, as they have no DeptName.
        Add(new TStringField(Form), u"Name");
        Add(new TDateField(Form), u"Born");
        Add(new TDateTimeField(Form), u"Seen");
        Add(new TTimeField(Form), u"At");
        Add(new TMemoField(Form), u"Notes");
        Dept = static_cast<TIntegerField*>(Add(new TIntegerField(Form), u"Dept"));
        // DeptName stores nothing of its own: the value in Dept is looked up as DeptNo in Depts,
        // and the DeptName found there is shown. That is why it has no field definition, and why
        // choosing a name has to change Dept.
        auto* deptName = new TStringField(Form);
        deptName->SetFieldKind(fkLookup);
        deptName->SetLookupDataSet(Depts);
        deptName->SetLookupKeyFields(u"DeptNo");
        deptName->SetLookupResultField(u"DeptName");
        deptName->SetKeyFields(u"Dept");
        Add(deptName, u"DeptName");
        Add(new TStringField(Form), u"City");
        // Creating the data set also opens it, so the definitions and fields have to be complete
        // before this call.
        People->CreateDataSet();
        // Born, Seen, At and Notes are left null. The date test relies on that when it checks that
        // accepting an empty list wrote nothing.
        for (auto [name, dept] : {std::pair{u"Kim", 10}, std::pair{u"Lee", 30}}) {
            People->Append();
            People->FieldByName(u"Name")->SetAsString(name);
            Dept->SetAsInteger(dept);
            People->FieldByName(u"City")->SetAsString(u"Seoul");
            People->Post();
        }
        // Appending left the cursor on Lee; the tests expect record 1, Kim.
        People->First();

        Source = new TDataSource(Form);
        Source->SetDataSet(People);
        Grid = new TZelDBGrid(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetDataSource(Source);
        // Eight columns of 100 pixels fit in the form's width of 1000 beside the indicator, so a
        // click on City, the last one, needs no scrolling.
        for (int i = 0; i < Grid->Columns()->Count(); ++i)
            Grid->Columns()->Items(i)->SetWidth(100);
        Form->Show();
        Grid->SetFocus();
        // Error messages are gathered in Errors from here on, so a test can compare them or check
        // that there were none.
        Desktop.Host().CollectErrors(Errors);
        Desktop.PumpUntilIdle();
    }
    // The form owns the components created with it as owner, so deleting it frees them too; the
    // raw pointers below must not be deleted separately.
    ~ZelDBGridEditor() override { delete Form; }

    // Hands the field back so that the caller can keep it, as the constructor does for Dept.
    TField* Add(TField* Field, const char16_t* Name)
    {
        Field->SetFieldName(Name);
        Field->SetDataSet(People);
        return Field;
    }
    // The grid counts the indicator as column 0 but Columns() does not, so NameCol, which is 1, is
    // item 0.
    TZelColumn* ColumnAt(int GridCol) const { return static_cast<TZelColumn*>(Grid->Columns()->Items(GridCol - 1)); }
    TField* FieldAt(int GridCol) const { return ColumnAt(GridCol)->Field(); }
    // Null while the grid has no in-place editor, or when it is of another class.
    TZelDBGridInplaceEdit* Editor() const { return dynamic_cast<TZelDBGridInplaceEdit*>(Grid->InplaceEditor()); }

    // Makes GridCol current and opens the editor there with F2.
    TZelDBGridInplaceEdit* Edit(int GridCol)
    {
        Grid->SetCol(GridCol);
        Desktop.PressKey(VK_F2);
        TZelDBGridInplaceEdit* editor = Editor();
        // A failure here is recorded without ending the test, since a function that returns a
        // value cannot use ASSERT. Callers that go on to use the pointer check it for null
        // themselves.
        EXPECT_TRUE(editor && editor->Visible()) << "no editor over column " << GridCol;
        return editor;
    }
    // Ends whatever editing a case left: the list, the editor and the record's changes.
    void Reset()
    {
        Desktop.PressKey(VK_ESCAPE);
        Desktop.PressKey(VK_ESCAPE);
        People->Cancel();
        // Emptied last, so that a message raised by the keys or by Cancel is not counted against
        // the next case.
        Errors.clear();
    }
    static TPoint Center(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
    static TPoint ButtonCenter(const TInplaceEditList& E) { return Center(E.ButtonRect()); }
    // The window style, which the list editor's own EditStyle hides.
    static DWORD WindowStyle(const TCustomEdit& E) { return E.EditStyle(); }
    // The 1 skips the list's top border. With items 16 pixels high, row 1 gives 1 + 16 + 8 = 25,
    // the middle of the second item; this holds while the list is not scrolled.
    TPoint RowCenter(int Row, int ItemHeight, int Width) const { return {Width / 2, 1 + Row * ItemHeight + ItemHeight / 2}; }

    TForm* Form = nullptr;
    TClientDataSet* Depts = nullptr;
    TClientDataSet* People = nullptr;
    TIntegerField* Dept = nullptr;
    TDataSource* Source = nullptr;
    TZelDBGrid* Grid = nullptr;
    std::vector<String> Errors;
};

TEST_F(ZelDBGridEditor, TheEditStyleFollowsTheFieldType)
{
    struct Case {
        const char* Name;
        int Col;
        TEditStyle Style;
    };
    const Case cases[] = {
        {"string", NameCol, esSimple},
        {"date", BornCol, esPickList},
        {"date-time", SeenCol, esPickList},
        {"time", AtCol, esSimple},
        {"memo", NotesCol, esEllipsis},
        {"integer", DeptCol, esSimple},
        {"lookup", DeptNameCol, esPickList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZelDBGridInplaceEdit* editor = Edit(c.Col);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->EditStyle(), c.Style);
        // Only the pick-list style has a list behind it. The memo's ellipsis is also a button, yet
        // ActiveList is null there.
        EXPECT_EQ(editor->ActiveList() != nullptr, c.Style == esPickList);
        Reset();
    }
}

TEST_F(ZelDBGridEditor, ADateFieldDropsAnEmptyListUntilTheColumnHasItems)
{
    TZelDBGridInplaceEdit* editor = Edit(BornCol);
    ASSERT_NE(editor, nullptr);
    Desktop.Click(*editor, ButtonCenter(*editor));
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->ActiveList(), editor->PickList());
    EXPECT_EQ(editor->PickList()->Items()->Count(), 0);
    EXPECT_TRUE(IsWindowVisible(editor->PickList()->Handle()));
    // Accepting an empty list writes nothing.
    Desktop.PressKey(VK_RETURN);
    EXPECT_FALSE(editor->ListVisible());
    EXPECT_TRUE(FieldAt(BornCol)->IsNull());
    // Accepting from an empty list must not even begin an edit, or the record would be left in
    // dsEdit with nothing changed.
    EXPECT_EQ(People->State(), dsBrowse);
    Reset();

    // With items the same button drops them, and an accepted one goes into the field.
    ColumnAt(BornCol)->PickList()->Add(DateToStr(EncodeDate(2001, 2, 3)));
    editor = Edit(BornCol);
    Desktop.PressKey(VK_DOWN, {ssAlt});
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->PickList()->Items()->Count(), 1);
    // Dropping the list highlights nothing, so Down is needed to reach the first item before
    // Return can accept it.
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_RETURN);
    // The list holds text, so an equal date shows that the field parsed the item back into a
    // value.
    EXPECT_EQ(FieldAt(BornCol)->AsDateTime(), EncodeDate(2001, 2, 3));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ZelDBGridEditor, TheMemoEllipsisRaisesOnEditButtonClick)
{
    std::vector<TObject*> senders;
    Grid->OnEditButtonClick = [&](TObject* Sender) { senders.push_back(Sender); };
    TZelDBGridInplaceEdit* editor = Edit(NotesCol);
    ASSERT_NE(editor, nullptr);
    Desktop.Click(*editor, ButtonCenter(*editor));
    EXPECT_EQ(senders, std::vector<TObject*>{Grid});
    // The pop-up editor may not have been created yet, so null counts as closed.
    EXPECT_TRUE(Grid->PopupEditor() == nullptr || !Grid->PopupEditor()->IsOpen());
    // A press on the text is no click of the button.
    Desktop.Click(*editor, {2, editor->ClientHeight() / 2});
    EXPECT_EQ(senders.size(), 1u);

    // Without a handler the button opens the grid's pop-up editor for the text.
    Grid->OnEditButtonClick = nullptr;
    // The same click as before; only the missing handler makes the difference.
    Desktop.Click(*editor, ButtonCenter(*editor));
    ASSERT_NE(Grid->PopupEditor(), nullptr);
    EXPECT_TRUE(Grid->PopupEditor()->IsOpen());
}

TEST_F(ZelDBGridEditor, TheLookupListWritesTheChosenKeyIntoTheKeyField)
{
    TZelDBGridInplaceEdit* editor = Edit(DeptNameCol);
    ASSERT_NE(editor, nullptr);
    Desktop.Click(*editor, ButtonCenter(*editor));
    ASSERT_TRUE(editor->ListVisible());
    TDBLookupListBox* list = editor->DataList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(editor->ActiveList(), list);
    EXPECT_EQ(list->KeyValue(), TVariant(10)) << "the current key is chosen";
    EXPECT_EQ(list->ListSource()->DataSet(), Depts);

    // Row 1 is the second department, Research with key 20, while the current record still has 10.
    Desktop.Click(*list, RowCenter(1, list->ItemHeight(), list->ClientWidth()));
    EXPECT_FALSE(editor->ListVisible());
    // The list writes the key into Dept, and DeptName follows through the lookup.
    EXPECT_EQ(Dept->AsInteger(), 20);
    EXPECT_EQ(FieldAt(DeptNameCol)->AsString(), u"Research");
    EXPECT_EQ(editor->Text(), u"Research");
    EXPECT_EQ(list->ListSource(), nullptr) << "the lookup data set is let go";
    EXPECT_TRUE(Errors.empty());
    // Choosing from the list only changed the field; this Return posts the record, which takes it
    // back to dsBrowse.
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(People->State(), dsBrowse);
    EXPECT_EQ(Dept->AsInteger(), 20);

    // A key field that cannot change offers no list.
    Dept->SetReadOnly(true);
    editor = Edit(DeptNameCol);
    // DeptName itself was not made read-only: the style depends on whether its key field can be
    // written. The editor still opens, but without a button for a list.
    EXPECT_EQ(editor->EditStyle(), esSimple);
    EXPECT_EQ(editor->ActiveList(), nullptr);
}

TEST_F(ZelDBGridEditor, ThePickListWritesOnlyAnAcceptedHighlightedItem)
{
    ColumnAt(NameCol)->PickList()->Add(u"Adams");
    ColumnAt(NameCol)->PickList()->Add(u"Baker");
    struct Case {
        const char* Name;
        std::function<void(TZelDBGridInplaceEdit&)> Act;
        const char16_t* Written;
    };
    // Each case starts with the list dropped and nothing highlighted, as Kim is not among the
    // items. One Down therefore lands on Adams, and moving the highlight alone writes nothing.
    const Case cases[] = {
        {"Enter on a highlighted item", [&](auto&) { Desktop.PressKey(VK_DOWN); Desktop.PressKey(VK_RETURN); }, u"Adams"},
        {"a click on an item",
         [&](TZelDBGridInplaceEdit& E) {
             TPopupListbox* list = E.PickList();
             Desktop.Click(*list, RowCenter(1, list->ItemHeight(), list->ClientWidth()));
         },
         u"Baker"},
        {"Enter with nothing highlighted", [&](auto&) { Desktop.PressKey(VK_RETURN); }, u"Kim"},
        {"Escape", [&](auto&) { Desktop.PressKey(VK_DOWN); Desktop.PressKey(VK_ESCAPE); }, u"Kim"},
        {"a click outside the list",
         [&](auto&) {
             Desktop.PressKey(VK_DOWN);
             // City in grid row 1 belongs to the same record, row 0 being the titles, so the click
             // closes the list without moving to Lee.
             Desktop.Click(*Grid, Grid->CellCenter(CityCol, 1));
         },
         u"Kim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TZelDBGridInplaceEdit* editor = Edit(NameCol);
        ASSERT_NE(editor, nullptr);
        Desktop.PressKey(VK_DOWN, {ssAlt});
        ASSERT_TRUE(editor->ListVisible());
        EXPECT_EQ(editor->PickList()->ItemIndex(), -1) << "the cell's text is no item";
        c.Act(*editor);
        EXPECT_FALSE(editor->ListVisible());
        EXPECT_EQ(People->RecNo(), 1);
        EXPECT_EQ(FieldAt(NameCol)->AsString(), c.Written);
        EXPECT_TRUE(Errors.empty());
        // An accepted item is in the field but not posted, so the Cancel in Reset brings Kim back
        // for the next case.
        Reset();
    }
}

TEST_F(ZelDBGridEditor, WordWrapRecreatesTheWindowOnlyWhenItChanges)
{
    ColumnAt(NameCol)->SetMultiLine(true);
    // Narrow enough that the text typed at the end has to break into lines.
    ColumnAt(NameCol)->SetWidth(60);
    ColumnAt(CityCol)->SetMultiLine(true);
    TZelDBGridInplaceEdit* editor = Edit(NameCol);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->WordWrap());
    // ES_AUTOHSCROLL makes an edit control scroll sideways instead of wrapping. Windows takes it
    // into account only when the control is created, which is why a change of wrapping needs a new
    // window.
    EXPECT_EQ(WindowStyle(*editor) & ES_AUTOHSCROLL, 0u);
    const HWND wrapping = editor->Handle();

    struct Step {
        const char* Name;
        std::function<void()> Act;
        bool Wraps;
        bool NewWindow;
    };
    const Step steps[] = {
        {"the current value again", [&] { editor->SetWordWrap(true); }, true, false},
        {"to another multi-line column", [&] { Grid->SetCol(CityCol); }, true, false},
        {"to a column that does not wrap", [&] { Grid->SetCol(DeptCol); }, false, true},
        {"back to a multi-line column", [&] { Grid->SetCol(NameCol); }, true, true},
    };
    HWND before = wrapping;
    // The steps build on each other: each window is compared with the one the step before left.
    // Moving to Dept ends wrapping and makes a new window, and going back to Name makes another.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Act();
        Desktop.PressKey(VK_F2);
        // Checked before Handle() is read, because asking for the handle can itself create the
        // window.
        ASSERT_TRUE(editor->HandleAllocated());
        EXPECT_EQ(editor->WordWrap(), s.Wraps);
        EXPECT_EQ((WindowStyle(*editor) & ES_AUTOHSCROLL) == 0, s.Wraps);
        EXPECT_EQ(editor->Handle() != before, s.NewWindow);
        before = editor->Handle();
    }

    // A long text breaks into lines instead of scrolling sideways.
    Desktop.Type(u"many words in a row");
    ASSERT_EQ(editor->Text(), u"many words in a row");
    EXPECT_GT(editor->Lines().size(), 1u);
    EXPECT_EQ(editor->ScrollX(), 0);
}

TEST_F(ZelDBGridEditor, ARefusedWriteKeepsTheRecordAsItWas)
{
    // Both lists hold text the field may not accept: "many" is a valid item of the list but no
    // integer, so Dept rejects it.
    ColumnAt(NameCol)->PickList()->Add(u"Adams");
    ColumnAt(DeptCol)->PickList()->Add(u"many");
    // A read-only column offers no pick list, but a date column always drops one.
    ColumnAt(BornCol)->PickList()->Add(DateToStr(EncodeDate(2001, 2, 3)));
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        int Col;
        size_t Errors;
    };
    // A rejected value is reported once, while a read-only field or data set is left alone without
    // a message.
    const Case cases[] = {
        {"a value the field rejects", [] {}, DeptCol, 1},
        {"a read-only field", [&] { FieldAt(BornCol)->SetReadOnly(true); }, BornCol, 0},
        {"a read-only data set", [&] { People->SetReadOnly(true); }, NameCol, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        const String before = FieldAt(c.Col)->AsString();
        TZelDBGridInplaceEdit* editor = Edit(c.Col);
        ASSERT_NE(editor, nullptr);
        Desktop.PressKey(VK_DOWN, {ssAlt});
        Desktop.PressKey(VK_DOWN);
        Desktop.PressKey(VK_RETURN);
        EXPECT_FALSE(editor->ListVisible());
        // Errors is the fixture's list of messages; c.Errors is the number this case expects.
        EXPECT_EQ(Errors.size(), c.Errors);
        EXPECT_EQ(FieldAt(c.Col)->AsString(), before);
        EXPECT_EQ(People->State(), dsBrowse) << "no edit is left begun";
        EXPECT_EQ(People->RecNo(), 1);
        Reset();
        // Both settings are put back after every case, whichever one its Setup changed, so the
        // next starts from a writable table.
        FieldAt(BornCol)->SetReadOnly(false);
        People->SetReadOnly(false);
    }
}

TEST_F(ZelDBGridEditor, APostTheDataSetRefusesKeepsTheStoredValue)
{
    ColumnAt(NameCol)->PickList()->Add(u"Adams");
    // BeforePost runs before anything is stored, so throwing here stops the post and leaves the
    // record in edit mode.
    People->BeforePost = [](TDataSet*) { throw EDatabaseError(u"Names are frozen"); };
    TZelDBGridInplaceEdit* editor = Edit(NameCol);
    ASSERT_NE(editor, nullptr);
    Desktop.PressKey(VK_DOWN, {ssAlt});
    Desktop.PressKey(VK_DOWN);
    // This Return only accepts the highlighted item into the field. The next one posts the record
    // and meets the exception.
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(FieldAt(NameCol)->AsString(), u"Adams");
    Desktop.PressKey(VK_RETURN);
    EXPECT_EQ(Errors, std::vector<String>{u"Names are frozen"});
    EXPECT_EQ(People->State(), dsEdit) << "the choice stays for correcting";
    EXPECT_EQ(People->RecNo(), 1);
    // Thrown away, the record shows what is stored: the old value.
    Desktop.PressKey(VK_ESCAPE);
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(People->State(), dsBrowse);
    EXPECT_EQ(FieldAt(NameCol)->AsString(), u"Kim");
    People->BeforePost = nullptr;
}

} // namespace
