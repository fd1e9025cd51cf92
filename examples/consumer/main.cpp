// A program of its own that uses Tickrow: a form made in code holds the check-box grid over an
// in-memory table; two clicks in the indicator column tick two records, and the program prints
// the sum of their amounts. It runs on the headless desktop, so it needs no display.

#include "Db.h"
#include "Headless.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "Tickrow.h"
#include "TickrowVersion.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

// The data set's EOF() and C's EOF live side by side.
static_assert(EOF < 0);

int main()
{
    try {
        THeadlessBackend& desktop = THeadlessBackend::Install();
        Application->Initialize();

        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);

        auto* table = new TClientDataSet(form.get());
        table->FieldDefs().Add(u"Name", ftString, 20);
        table->FieldDefs().Add(u"Amount", ftFloat);
        table->CreateDataSet();
        struct TRow {
            const char16_t* Name;
            double Amount;
        };
        for (const TRow& row : {TRow{u"Ada", 1250.5}, TRow{u"Ben", 980.0}, TRow{u"Cy", 2100.25}}) {
            table->Append();
            table->FieldByName(u"Name")->SetAsString(row.Name);
            table->FieldByName(u"Amount")->SetAsFloat(row.Amount);
            table->Post();
        }
        table->First();

        auto* source = new TDataSource(form.get());
        source->SetDataSet(table);
        auto* grid = new Tickrow::TTickrow(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
        grid->SetOptions(grid->Options() + dgMultiSelect);
        grid->SetDataSource(source);
        form->Show();
        desktop.PumpUntilIdle();

        // Row 0 holds the titles: click the indicator boxes of the second and third records.
        desktop.Click(*grid, grid->CellCenter(0, 2));
        desktop.Click(*grid, grid->CellCenter(0, 3));
        desktop.PumpUntilIdle();

        TBookmarkList& ticked = *grid->SelectedRows();
        double sum = 0;
        for (int i = 0; i < ticked.Count(); ++i) {
            table->GotoBookmark(ticked.Items(i));
            sum += table->FieldByName(u"Amount")->AsFloat();
        }
        int records = 0;
        for (table->First(); !table->EOF(); table->Next())
            ++records;

        std::cout << "Ticked " << ticked.Count() << " of " << records
                  << " records; Amount = " << StringToUTF8(FloatToStr(sum)) << " (Tickrow " TICKROW_VERSION_STR ")\n";
        return ticked.Count() == 2 && sum == 980.0 + 2100.25 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "consumer: " << e.what() << "\n";
        return 2;
    }
}
