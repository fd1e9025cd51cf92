/*
 * Builds the gallery window from a text description and ties its grids, owner-drawn controls and
 * data sets together through event handlers. The constructor reads the description first, because
 * the steps after it use the component fields which that reading fills in. Handlers for the
 * employee records go through Data() or the data set they are given, and look fields up by name so
 * that a table lacking one still works. Whatever changes a colouring input (the picked date, the
 * ticked departments, the look) stores it and then invalidates the grid, and GridGetColumnColor
 * reads it back while painting. A post passes through a before and an after handler, which
 * together give the total the old and the new salary.
 */
#include "GalleryForm.h"

#include "DateUtils.h"
#include "Startup.h"
#include "SysUtils.h"
#include "TStyleManager.h"

#include <algorithm>
#include <string_view>

namespace Gallery {

// A namespace-scope const has internal linkage unless declared extern, so the keyword lets this
// name refer to a definition outside this file.
extern const std::string_view FormDescription;

// Null until CreateGallery passes it to Application->CreateForm; TickRecords and Screenshot
// dereference it without a check, so they must run after that.
TGalleryForm* GalleryForm = nullptr;

using zelCheckRadio::cbChecked;
using zelCheckRadio::cbGrayed;
using zelDBGrid::TZelColumn;

namespace {

// Ties the names a description may use to the form's members. The compiler checks the member
// pointers but not the strings, so renaming a component or handler means keeping its string in
// step with the description text.
const TFormClass& GalleryFormClass()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every later caller.
    static const auto Class = TFormClassOf<TGalleryForm, TForm>(u"TGalleryForm")
                                  .DeclareField(u"Grid", &TGalleryForm::Grid)
                                  .DeclareField(u"SelectionCaption", &TGalleryForm::SelectionCaption)
                                  .DeclareField(u"SelectionFrame", &TGalleryForm::SelectionFrame)
                                  .DeclareField(u"SelectionBox", &TGalleryForm::SelectionBox)
                                  .DeclareField(u"ButtonsCaption", &TGalleryForm::ButtonsCaption)
                                  .DeclareField(u"PushFrame", &TGalleryForm::PushFrame)
                                  .DeclareField(u"PushButton", &TGalleryForm::PushButton)
                                  .DeclareField(u"ComboFrame", &TGalleryForm::ComboFrame)
                                  .DeclareField(u"ComboButton", &TGalleryForm::ComboButton)
                                  .DeclareField(u"PopupFrame", &TGalleryForm::PopupFrame)
                                  .DeclareField(u"PopupButton", &TGalleryForm::PopupButton)
                                  .DeclareField(u"ButtonsLine", &TGalleryForm::ButtonsLine)
                                  .DeclareField(u"HiredCaption", &TGalleryForm::HiredCaption)
                                  .DeclareField(u"HiredBefore", &TGalleryForm::HiredBefore)
                                  .DeclareField(u"HiredLine", &TGalleryForm::HiredLine)
                                  .DeclareField(u"LookCaption", &TGalleryForm::LookCaption)
                                  .DeclareField(u"ClassicButton", &TGalleryForm::ClassicButton)
                                  .DeclareField(u"ThemedButton", &TGalleryForm::ThemedButton)
                                  .DeclareField(u"DarkButton", &TGalleryForm::DarkButton)
                                  .DeclareField(u"DepartmentsCaption", &TGalleryForm::DepartmentsCaption)
                                  .DeclareField(u"DepartmentGrid", &TGalleryForm::DepartmentGrid)
                                  .DeclareField(u"StatusLine", &TGalleryForm::StatusLine)
                                  .DeclareField(u"EmployeeSource", &TGalleryForm::EmployeeSource)
                                  .DeclareField(u"DepartmentSource", &TGalleryForm::DepartmentSource)
                                  .DeclareField(u"Employees", &TGalleryForm::Employees)
                                  .DeclareField(u"Departments", &TGalleryForm::Departments)
                                  .DeclareMethod(u"GridGetColumnColor", &TGalleryForm::GridGetColumnColor)
                                  .DeclareMethod(u"GridButtonClick", &TGalleryForm::GridButtonClick)
                                  .DeclareMethod(u"GridTitleClick", &TGalleryForm::GridTitleClick)
                                  .DeclareMethod(u"GridCanEditCell", &TGalleryForm::GridCanEditCell)
                                  .DeclareMethod(u"SelectionBoxClick", &TGalleryForm::SelectionBoxClick)
                                  .DeclareMethod(u"InplaceButtonClick", &TGalleryForm::InplaceButtonClick)
                                  .DeclareMethod(u"HiredBeforeChange", &TGalleryForm::HiredBeforeChange)
                                  .DeclareMethod(u"StyleButtonClick", &TGalleryForm::StyleButtonClick)
                                  .DeclareMethod(u"EmployeesBeforePost", &TGalleryForm::EmployeesBeforePost)
                                  .DeclareMethod(u"EmployeesAfterPost", &TGalleryForm::EmployeesAfterPost);
    return Class;
}

// Works depth first. The cast finds the controls that can hold children; for any other control the
// recursion ends.
void InvalidateAll(TControl& Control)
{
    Control.Invalidate();
    if (auto* parent = dynamic_cast<TWinControl*>(&Control))
        for (int i = 0; i < parent->ControlCount(); ++i)
            InvalidateAll(*parent->Controls(i));
}

// Colours of the colour event, readable in the light looks and in the dark one.
struct TMarks {
    // Both constants below fill these fields by position, and all share one type, so reordering
    // them here would still compile and would swap colours. The low-salary mark has no background
    // of its own because it leaves the row's in place.
    TColor HighRowFore, HighRowBack, LowSalaryFore, HiredFore, HiredBack, StaffFore, StaffBack;
};
constexpr TMarks LightMarks{clBlack, RGB(255, 243, 205), RGB(190, 0, 0), clBlack, RGB(200, 240, 200), clBlack, RGB(205, 225, 255)};
constexpr TMarks DarkMarks{RGB(255, 236, 179), RGB(84, 66, 24), RGB(255, 128, 128), RGB(220, 255, 220), RGB(30, 90, 40),
                           RGB(215, 230, 255), RGB(30, 60, 110)};

} // namespace

TGalleryForm::TGalleryForm(TComponent* AOwner) : Inherited(AOwner)
{
    ReadDescription(FormDescription, u"Gallery.form", GalleryFormClass());
    OpenEmployees();
    // The total is built on the grid's ticks, so Grid must already be set. OnChange is assigned
    // only after construction, hence the direct ShowTotal call for the first status line.
    FTotal = std::make_unique<TSelectionTotal>(*Grid, u"Salary");
    FTotal->OnChange = [this] { ShowTotal(); };
    ShowTotal();
    // The notice's arguments are ignored because DepartmentsTicked rebuilds its whole list instead
    // of applying one change.
    FDepartmentsListening = DepartmentGrid->SelectedRows()->Subscribe([this](TBookmarkListChange, const TBookmark&) { DepartmentsTicked(); });
}

TGalleryForm::~TGalleryForm() = default;

void TGalleryForm::OpenEmployees()
{
    const TFieldDefs& defs = Employees->FieldDefs();
    for (int i = 0; i < defs.Count(); ++i) {
        // The form owns each field. SetDataSet comes last, so a field joins Employees with its
        // name and size already set, and Open follows once every field is attached.
        TField* field = CreateFieldOfType(this, defs[i].DataType);
        field->SetFieldName(defs[i].Name);
        field->SetSize(defs[i].Size);
        field->SetDataSet(Employees);
    }
    // DeptNo is named twice below: SetKeyFields means the employee's own field, SetLookupKeyFields
    // the one matched in Departments. An employee with DeptNo 600 thus shows the DeptName of the
    // department numbered 600.
    auto* department = new TStringField(this);
    department->SetFieldName(u"Department");
    department->SetSize(20);
    department->SetFieldKind(fkLookup);
    department->SetLookupDataSet(Departments);
    department->SetLookupKeyFields(u"DeptNo");
    department->SetLookupResultField(u"DeptName");
    department->SetKeyFields(u"DeptNo");
    department->SetDataSet(Employees);
    Employees->Open();
}

// Asks the source instead of returning Employees, because ShowDatabase can put another data set
// behind it.
TDataSet* TGalleryForm::Data() const
{
    return EmployeeSource->DataSet();
}

void TGalleryForm::ShowDatabase(const String& Connection, const String& Table, std::optional<int> LockWaitSeconds)
{
    TDataSet* data = ShowDatabaseTableIn(*this, *EmployeeSource, *Employees, Connection, Table, LockWaitSeconds);
    // The total learns of posted salaries only through these two handlers, so the data set now
    // shown must carry them too.
    data->BeforePost = Bind(this, &TGalleryForm::EmployeesBeforePost);
    data->AfterPost = Bind(this, &TGalleryForm::EmployeesAfterPost);
    // These three steps depend on the new data set: which columns have a field, how many hire
    // dates fall before the picked date, and what the ticked salaries add up to.
    DropColumnsWithoutFields();
    ShowHiredBefore();
    FTotal->Recount();
}

void TGalleryForm::DropColumnsWithoutFields()
{
    TDataSet* data = Data();
    TDBGridColumns& columns = *Grid->Columns();
    // Runs downwards because a deletion shifts the later columns. With five columns, deleting
    // index 2 moves old 3 to 2, which is already checked, and the loop goes on to 1.
    for (int i = columns.Count() - 1; i >= 0; --i)
        if (!data->FindField(columns.Items(i)->FieldName()))
            columns.Delete(i);
}

void TGalleryForm::ShowTotal()
{
    const int count = FTotal->Count();
    String text = IntToStr(count) + (count == 1 ? u" record ticked" : u" records ticked");
    // An unknown sum has two causes; looking for the Salary field tells them apart.
    if (FTotal->SumKnown())
        text += u", salary sum " + FTotal->SumText(FormatSettings);
    else if (!Data()->FindField(u"Salary"))
        text += u" (the table has no Salary field to add up)";
    else
        text += u" (a ticked salary is too large to add up)";
    StatusLine->SetCaption(text);
}

// The rules run from general to specific and a later one overwrites an earlier one. With a salary
// of 45000 the whole row gets the high-pay colours, but its HireDate cell still takes the hired
// colours if the date is early enough.
void TGalleryForm::GridGetColumnColor(TObject*, int, TColumn* Column, TGridDrawState State, TColor& AForeColor, TColor& ABackColor)
{
    // Ticked rows keep the grid's selection colours.
    TField* field = Column->Field();
    if (State.Contains(gdSelected) || !field)
        return;
    // Chosen on each call, so a switch made by SetLook shows at the next repaint.
    const TMarks& marks = TStyleManager::IsCustomStyleActive() ? DarkMarks : LightMarks;
    TField* salary = field->DataSet()->FindField(u"Salary");
    // A missing or null salary counts as 0 here, which can't pass HighSalary; the low-salary rule
    // tests for null again so that 0 isn't taken for low pay. Both limits are strict: exactly
    // 40000 or 25000 gets no mark.
    const double pay = salary && !salary->IsNull() ? salary->AsFloat() : 0;
    if (pay > HighSalary) {
        AForeColor = marks.HighRowFore;
        ABackColor = marks.HighRowBack;
    }
    if (field == salary && salary && !salary->IsNull() && pay < LowSalary)
        AForeColor = marks.LowSalaryFore;
    // The cell shows a name, but the match is made on the same record's DeptNo, the value
    // DepartmentsTicked collects.
    if (field->FieldName() == u"Department" && !FMarkedDepartments.empty()) {
        TField* deptNo = field->DataSet()->FindField(u"DeptNo");
        if (deptNo && !deptNo->IsNull()
            && std::find(FMarkedDepartments.begin(), FMarkedDepartments.end(), deptNo->AsInteger()) != FMarkedDepartments.end()) {
            AForeColor = marks.StaffFore;
            ABackColor = marks.StaffBack;
        }
    }
    // A FHiredBefore of 0 turns the rule off. Someone hired on the picked date itself isn't
    // marked.
    if (FHiredBefore != 0 && field->FieldName() == u"HireDate" && !field->IsNull() && field->AsDateTime() < FHiredBefore) {
        AForeColor = marks.HiredFore;
        ABackColor = marks.HiredBack;
    }
}

void TGalleryForm::GridButtonClick(TObject*)
{
    TDataSet* data = Data();
    String who;
    // Absent fields and null names are skipped, and the space goes in only when a name is already
    // there, so a single name gets no stray blank.
    for (const char16_t* name : {u"FirstName", u"LastName"})
        if (TField* f = data->FindField(name); f && !f->IsNull()) {
            if (!who.empty())
                who += u' ';
            who += f->AsString();
        }
    TField* empNo = data->FindField(u"EmpNo");
    // Each part is added only if there is something to show: record 3 with EmpNo 12 and no names
    // gives "Pressed on record 3, EmpNo 12".
    String text = u"Pressed on record " + IntToStr(data->RecNo());
    if (empNo)
        text += u", EmpNo " + empNo->AsString();
    if (!who.empty())
        text += u": " + who;
    ShowMessage(text);
}

// Can only turn the flag off, so other columns keep the answer the grid passed in.
void TGalleryForm::GridCanEditCell(TObject*, TZelColumn* Column, bool& ACanEdit)
{
    // Names are kept as hired: the veto refuses them, whatever the column allows.
    if (Column->FieldName() == u"LastName")
        ACanEdit = false;
}

void TGalleryForm::SelectionBoxClick(TObject*)
{
    // Ticked: check-box selection; grayed: several records by Ctrl+click, without the boxes'
    // rules; empty: one record at a time.
    const auto state = SelectionBox->State();
    // A copy: the grid sees the change only through SetOptions below, which puts multi-selection
    // in place before the check-box mode is turned on.
    TDBGridOptions options = Grid->Options();
    if (state == cbChecked || state == cbGrayed)
        options << dgMultiSelect;
    else
        options = options - TDBGridOptions{dgMultiSelect};
    Grid->SetOptions(options);
    Grid->SetMultiSelectCheckbox(state == cbChecked);
}

void TGalleryForm::InplaceButtonClick(TObject* Sender)
{
    const char16_t* which = Sender == PushButton ? u"the push button" : Sender == ComboButton ? u"the combo button" : u"the pop-up button";
    ButtonsLine->SetCaption(String(u"Pressed ") + which);
}

void TGalleryForm::HiredBeforeChange(TObject*)
{
    TDateTime date = 0;
    try {
        date = HiredBefore->Date();
    } catch (const EConvertError&) {
        date = 0;   // not yet a whole date
    }
    // While a date is being typed, each incomplete text gives 0, so this test spares a walk over
    // the records and a repaint at every keystroke.
    if (date == FHiredBefore)
        return;
    FHiredBefore = date;
    ShowHiredBefore();
    Grid->Invalidate();
}

void TGalleryForm::ShowHiredBefore()
{
    TDataSet* data = Data();
    TField* hired = data->FindField(u"HireDate");
    if (FHiredBefore == 0 || !hired) {
        HiredLine->SetCaption(hired ? u"Pick a date" : u"The table has no HireDate");
        return;
    }
    // Once per picked date, not per tick: a walk over the records is fine here.
    long long before = 0;
    // Record numbers start at 1, so the count itself is included. Inside the callback the field
    // reads record r; its null test comes first, and the resulting bool adds 0 or 1.
    for (long long r = 1; r <= data->RecordCount(); ++r)
        data->ReadRecordAt(r, [&] { before += !hired->IsNull() && hired->AsDateTime() < FHiredBefore; });
    HiredLine->SetCaption(IntToStr(before) + u" hired before " + FormatDateTime(u"yyyy-mm-dd", FHiredBefore));
}

// With no ticks left the list ends up empty, and the repaint removes the earlier marks from the
// employee grid.
void TGalleryForm::DepartmentsTicked()
{
    // A handful of departments: reading them all on each change costs nothing worth keeping.
    FMarkedDepartments.clear();
    const TBookmarkList& list = *DepartmentGrid->SelectedRows();
    TField* deptNo = Departments->FieldByName(u"DeptNo");
    // A bookmark only identifies a record, so each is turned into a record number and DeptNo is
    // read there.
    for (int i = 0; i < list.Count(); ++i)
        Departments->ReadRecordAt(Departments->RecNoOf(list.Items(i)), [&] { FMarkedDepartments.push_back(deptNo->AsInteger()); });
    Grid->Invalidate();
}

// Any sender other than the Classic and Dark buttons selects the themed look.
void TGalleryForm::StyleButtonClick(TObject* Sender)
{
    SetLook(Sender == ClassicButton ? TLook::Classic : Sender == DarkButton ? TLook::Dark : TLook::Themed);
}

// Two settings make three looks: Classic is the system style with visual styles off, Themed the
// same style with them on, and Dark the dark style with them on.
void TGalleryForm::SetLook(TLook Look)
{
    TStyleManager::SetStyle(Look == TLook::Dark ? DarkStyleName : SystemStyleName);
    TStyleManager::SetVisualStylesEnabled(Look != TLook::Classic);
    InvalidateAll(*this);
}

void TGalleryForm::EmployeesBeforePost(TDataSet* DataSet)
{
    // A new record has no stored salary; it is ticked only once it is stored.
    TField* salary = DataSet->FindField(u"Salary");
    // Read while the edit is still open, since the after handler needs the stored value beside the
    // new one. Every post overwrites it, so a value left by a failed post can't reach a later one.
    FSalaryBeforePost = salary && DataSet->State() == dsEdit ? salary->OldValue() : TVariant::Null();
}

void TGalleryForm::EmployeesAfterPost(TDataSet* DataSet)
{
    // A posted salary of a ticked record moves the sum; the list has no word of edits.
    TField* salary = DataSet->FindField(u"Salary");
    // Posting 32000 over a stored 30000 passes both values, so the sum of the ticked records can
    // move by 2000.
    if (salary)
        FTotal->ValueChanged(DataSet->GetBookmark(), FSalaryBeforePost, salary->AsVariant());
}

} // namespace Gallery
