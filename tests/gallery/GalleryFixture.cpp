/*
 * Opens the gallery form for a test and works out from its data what it should show. The
 * message-box handler is installed before the form is made, and the checks after each action are
 * hooked up once the form is shown. ExpectedStatus reads the ticked records afresh, independently
 * of the form's own sum, and is compared with the status line each time.
 */
#include "GalleryFixture.h"

#include "ModelReaders.h"
#include "SysUtils.h"
#include "TMessageForm.h"
#include "TStyleManager.h"

GalleryOnDesktop::GalleryOnDesktop()
{
    Application->Initialize();
    Application->OnModalIdle = [this](TForm& Dialog) {
        auto* box = dynamic_cast<TMessageForm*>(&Dialog);
        Messages.push_back(box ? box->Message() : u"(not a message box)");
        Desktop.Backend().PressKey(VK_RETURN);
    };
    Form = new Gallery::TGalleryForm(Application);
    Grid = Form->Grid;
    Form->Show();
    Desktop.AfterEachAction = [this] {
        Grid->SelectedRows()->CheckInvariants();
        EXPECT_EQ(Form->StatusLine->Caption(), ExpectedStatus());
    };
    SelectionCheck.emplace(*Grid->SelectedRows());
    Desktop.PumpUntilIdle();
}

GalleryOnDesktop::~GalleryOnDesktop()
{
    // This hook uses Grid and Form, so it is removed before the form is deleted.
    Desktop.AfterEachAction = nullptr;
    SelectionCheck.reset();
    Application->OnModalIdle = nullptr;
    delete Form;
    // Styles are global, so a look chosen by one test would carry over to the next.
    TStyleManager::SetStyle(SystemStyleName);
    TStyleManager::SetVisualStylesEnabled(true);
}

int GalleryOnDesktop::RowOf(int EmpNo) const
{
    TDataSet& data = *Form->Data();
    for (long long r = 1; r <= data.RecordCount(); ++r)
        if (EmpNoAt(data, r) == EmpNo)
            return static_cast<int>(r);   // the first rows show the first records
    ADD_FAILURE() << "no record has EmpNo " << EmpNo;
    // The failure is not fatal, so callers still get a valid row.
    return 1;
}

void GalleryOnDesktop::TickBox(int EmpNo)
{
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Cell(Indicator, EmpNo));
}

std::vector<int> GalleryOnDesktop::TickedEmpNos() const
{
    return ListedEmpNos(*Grid->SelectedRows(), *Form->Data());
}

String GalleryOnDesktop::ExpectedStatus() const
{
    TDataSet& data = *Form->Data();
    const TBookmarkList& list = *Grid->SelectedRows();
    double sum = 0;
    for (int i = 0; i < list.Count(); ++i)
        data.ReadRecordAt(data.RecNoOf(list.Items(i)), [&] { sum += data.FieldByName(u"Salary")->AsFloat(); });
    const int count = list.Count();
    return IntToStr(count) + (count == 1 ? u" record ticked" : u" records ticked") + u", salary sum " + FloatToStr(sum, FormatSettings);
}
