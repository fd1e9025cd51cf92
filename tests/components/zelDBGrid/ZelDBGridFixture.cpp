/*
 * Builds the form the grid tests share: an in-memory table of three records, a data source and a
 * spying grid that fills the form. The grid is shown and focused with the first record current
 * before a test body starts.
 */
#include "ZelDBGridFixture.h"

ZelDBGridOnDesktop::ZelDBGridOnDesktop()
{
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 610, 460);
    Data = new TClientDataSet(Form);
    Data->FieldDefs().Add(u"Flag", ftString, 10);
    Data->FieldDefs().Add(u"Ok", ftBoolean);
    Data->FieldDefs().Add(u"Name", ftString, 20);
    Data->CreateDataSet();
    for (const char16_t* name : {u"Kim", u"Lee", u"Park"}) {
        Data->Append();
        Data->FieldByName(u"Flag")->SetAsString(u"1");
        Data->FieldByName(u"Ok")->SetAsBoolean(true);
        Data->FieldByName(u"Name")->SetAsString(name);
        Data->Post();
    }
    Data->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    Grid = new TSpyZelDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(Source);
    Form->Show();
    Grid->SetFocus();
    Desktop.PumpUntilIdle();
}

ZelDBGridOnDesktop::~ZelDBGridOnDesktop()
{
    // The form owns the data set, source and grid, so this frees them too.
    delete Form;
}

zelDBGrid::TZelColumn* ZelDBGridOnDesktop::ColumnOf(const char16_t* FieldName) const
{
    for (int i = 0; i < Grid->Columns()->Count(); ++i)
        if (Column(i)->FieldName() == FieldName)
            return Column(i);
    // A misspelt field name throws instead of returning null.
    throw EListError(u"no column for field " + String(FieldName));
}
