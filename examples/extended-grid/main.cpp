// The extended grid with a check-box column and a button column over an in-memory table. A
// user clicks one record's "Active" box (the field is written and posted) and another record's
// "Phone" button (OnButtonClick); the program prints what happened. It runs on the headless
// desktop; --screenshot=FILE writes a picture of the window at the end.

#include "Db.h"
#include "Headless.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "zelDBGrid.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string screenshot = argc > 1 && std::string(argv[1]).starts_with("--screenshot=") ? argv[1] + 13 : "";
    try {
        THeadlessBackend& desktop = THeadlessBackend::Install();
        Application->Initialize();
        auto form = std::make_unique<TForm>(nullptr);
        form->SetCaption(u"Staff");
        form->SetBounds(0, 0, 300, 80);

        auto* staff = new TClientDataSet(form.get());
        staff->FieldDefs().Add(u"Name", ftString, 20);
        staff->FieldDefs().Add(u"Active", ftBoolean);
        staff->FieldDefs().Add(u"Phone", ftString, 12);
        staff->CreateDataSet();
        int number = 0;
        for (const char16_t* name : {u"Ada", u"Ben", u"Cy"}) {
            staff->Append();
            staff->FieldByName(u"Name")->SetAsString(name);
            staff->FieldByName(u"Active")->SetAsBoolean(true);
            staff->FieldByName(u"Phone")->SetAsString(u"555-010" + IntToStr(++number));
            staff->Post();
        }
        staff->First();
        auto* source = new TDataSource(form.get());
        source->SetDataSet(staff);

        auto* grid = new zelDBGrid::TZelDBGrid(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
        grid->SetDataSource(source);
        auto column = [grid](int Index) { return static_cast<zelDBGrid::TZelColumn*>(grid->Columns()->Items(Index)); };
        column(1)->SetControlStyle(zelDBGrid::csCheckBox);
        column(2)->SetControlStyle(zelDBGrid::csButton); // captioned with the field's text
        grid->OnButtonClick = [staff](TObject*) {
            std::cout << "Calling " << StringToUTF8(staff->FieldByName(u"Name")->AsString()) << " at "
                      << StringToUTF8(staff->FieldByName(u"Phone")->AsString()) << "\n";
        };
        form->Show();
        desktop.PumpUntilIdle();

        // Column 0 is the indicator and row 0 the titles: Ben's box, then Cy's button.
        auto centre = [](TRect R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; };
        desktop.Click(*grid, centre(grid->GetCheckBoxRect(grid->CellRect(2, 2))));
        desktop.PumpUntilIdle();
        desktop.Click(*grid, centre(grid->GetButtonRect(grid->CellRect(3, 3))));
        desktop.PumpUntilIdle();

        std::ostringstream text;
        for (staff->First(); !staff->EOF(); staff->Next())
            text << " " << StringToUTF8(staff->FieldByName(u"Name")->AsString())
                 << (staff->FieldByName(u"Active")->AsBoolean() ? "=yes" : "=no");
        const std::string active = text.str();
        std::cout << "Active:" << active << "\n";
        if (!screenshot.empty())
            THeadlessBackend::SaveControlPng(*form, screenshot);
        return active == " Ada=yes Ben=no Cy=yes" ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "extended-grid: " << e.what() << "\n";
        return 2;
    }
}
