/*
 * Opens the demonstration's form on the headless desktop and drives it with keys and clicks. The
 * constructor installs a handler that answers dialogs and a selection check that runs after each
 * desktop action; both work through this object, so the destructor removes them before it deletes
 * the form.
 */
#include "DemoFixture.h"

#include "ModelReaders.h"
#include "TMessageForm.h"

DemoOnDesktop::DemoOnDesktop(int PixelsPerInch)
{
    if (PixelsPerInch != 96)
        Desktop.Backend().SetResourceDpi(PixelsPerInch);
    Application->Initialize();
    Application->OnModalIdle = [this](TForm& Dialog) {
        auto* box = dynamic_cast<TMessageForm*>(&Dialog);
        Messages.push_back(box ? box->Message() : u"(not a message box)");
        Desktop.Backend().PressKey(VK_RETURN);
    };
    Form = new Unit1::TForm31(Application);
    Grid = Form->DBGrid1;
    Form->Show();
    Desktop.AfterEachAction = [this] { Grid->SelectedRows()->CheckInvariants(); };
    SelectionCheck.emplace(*Grid->SelectedRows());
    Desktop.PumpUntilIdle();
}

DemoOnDesktop::~DemoOnDesktop()
{
    Desktop.AfterEachAction = nullptr;
    SelectionCheck.reset();
    Application->OnModalIdle = nullptr;
    delete Form;
}

void DemoOnDesktop::CtrlClickEmpNo(int EmpNo)
{
    Grid->SetFocus();
    Desktop.PressKey(VK_HOME, {ssCtrl});
    // The bound matches the 42 sample records, so an EmpNo that is not there ends in the assertion
    // below, not in an endless loop.
    for (int guard = 0; CurrentEmpNo() != EmpNo && guard < 42; ++guard)
        Desktop.PressKey(VK_DOWN);
    ASSERT_EQ(CurrentEmpNo(), EmpNo);
    // Row 0 of the grid is its title row, so active record 0 is row 1.
    const int row = Grid->DataLink()->ActiveRecord() + 1;
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Grid->CellCenter(2, row), mbLeft, {ssCtrl});
}

void DemoOnDesktop::PressGetSalarySum()
{
    Desktop.AdvanceClock(600);
    Desktop.Click(*Form->Button1, {Form->Button1->Width() / 2, Form->Button1->Height() / 2});
}

std::vector<int> DemoOnDesktop::TickedEmpNos() const
{
    return ListedEmpNos(*Grid->SelectedRows(), *Form->ClientDataSet1);
}

int DemoOnDesktop::CurrentEmpNo() const
{
    return ::CurrentEmpNo(*Form->ClientDataSet1);
}
