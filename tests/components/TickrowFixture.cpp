/*
 * Builds a shown form with the check-box grid bound to the sample employee table, and reads the
 * selection back as EmpNos. Construction ends with an idle desktop and an empty draw trace, so a
 * test starts with only the drawing it causes itself. Visual styles are global state: they go off
 * before the form exists and come back on after it is deleted.
 */
#include "TickrowFixture.h"

#include "ScopeGuard.h"
#include "TStyleManager.h"

TickrowOnDesktop::TickrowOnDesktop()
{
    // The classic look draws the boxes as frame controls, whose flags the tests read.
    TStyleManager::SetVisualStylesEnabled(false);
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 610, 460);
    Form->SetClientWidth(594);
    Form->SetClientHeight(402);
    Data = new TRefusingDataSet(Form);
    Data->SetData(SampleEmployeeData());
    Data->SetActive(true);
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    Grid = new Tickrow::TDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetAlign(alClient);
    Grid->SetOptions(DemoGridOptions);
    Grid->SetDataSource(Source);
    Form->Show();
    Desktop.PumpUntilIdle();
    Trace.Clear();
}

TickrowOnDesktop::~TickrowOnDesktop()
{
    delete Form;
    TStyleManager::SetStyle(SystemStyleName);
    TStyleManager::SetVisualStylesEnabled(true);
}

std::vector<int> TickrowOnDesktop::TickedEmpNos() const
{
    std::vector<int> r;
    const TBookmark current = Data->GetBookmark();
    Data->DisableControls();
    // The walk below moves the data set's own cursor, so the guard returns to the old record
    // before it enables the controls again.
    TScopeGuard restore([&] {
        Data->GotoBookmark(current);
        Data->EnableControls();
    });
    for (int i = 0; i < Grid->SelectedRows()->Count(); ++i) {
        Data->GotoBookmark(Grid->SelectedRows()->Items(i));
        r.push_back(Data->FieldByName(u"EmpNo")->AsInteger());
    }
    return r;
}

int TickrowOnDesktop::CurrentEmpNo() const
{
    return Data->FieldByName(u"EmpNo")->AsInteger();
}

void TickrowOnDesktop::Repaint()
{
    Trace.Clear();
    Grid->Invalidate();
    Desktop.PumpUntilIdle();
}
