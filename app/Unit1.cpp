/*
 * Builds the main form from a text description, tying the names used there to the members
 * registered here, and answers the button by visiting each ticked record and summing its Salary.
 */
#include "Unit1.h"

#include "ScopeGuard.h"
#include "SysUtils.h"

#include <string_view>

namespace Unit1 {

extern const std::string_view FormDescription;

TForm31* Form31 = nullptr;

namespace {

const TFormClass& Form31Class()
{
    // Made on the first call and shared by later ones. A component or handler added to the form
    // needs its entry here as well.
    static const auto Class = TFormClassOf<TForm31, TForm>(u"TForm31")
                                  .DeclareField(u"DataSource1", &TForm31::DataSource1)
                                  .DeclareField(u"ClientDataSet1", &TForm31::ClientDataSet1)
                                  .DeclareField(u"DBGrid1", &TForm31::DBGrid1)
                                  .DeclareField(u"ZelDBGrid1", &TForm31::ZelDBGrid1)
                                  .DeclareField(u"Button1", &TForm31::Button1)
                                  .DeclareMethod(u"Button1Click", &TForm31::Button1Click);
    return Class;
}

} // namespace

TForm31::TForm31(TComponent* AOwner) : Inherited(AOwner)
{
    ReadDescription(FormDescription, u"Unit1.form", Form31Class());
}

void TForm31::Button1Click(TObject*)
{
    TBookmarkList& selected = *DBGrid1->SelectedRows();
    if (selected.Count() == 0)
        return;
    TDataSet* dataSet = DBGrid1->DataSource()->DataSet();
    double total = 0;
    dataSet->DisableControls();
    {
        // The inner block ends before ShowMessage, so the controls are enabled again when the
        // dialog opens, and also when a bookmark or field lookup throws.
        TScopeGuard enable([dataSet] { dataSet->EnableControls(); });
        const int count = selected.Count();
        for (int i = 0; i < count; ++i) {
            dataSet->GotoBookmark(selected.Items(i));
            total += dataSet->FieldByName(u"Salary")->AsFloat();
        }
    }
    ShowMessage(u"Salary = " + FloatToStr(total, FormatSettings));
}

} // namespace Unit1
