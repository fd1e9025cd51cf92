// Writes pictures of the extended grid with every kind of cell, one per look, for the README:
//   zel-grid-classic.png, zel-grid-themed.png, zel-grid-dark.png
// A masked code, a wrapped note, a check box in each of its three states, a button, one row in
// the selection colours and one cell coloured by OnGetColumnColor.
// Usage: tickrow-zel-grid-pictures FOLDER

#include "Db.h"
#include "Forms.h"
#include "Headless.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "TStyleManager.h"
#include "zelDBGrid.h"

#include <functional>
#include <iostream>
#include <string>

namespace {

using zelDBGrid::TZelColumn;
using zelDBGrid::TZelDBGrid;

// Leaves a 10 pixel margin on every side of the form, which sits at (10, 10) and is 500 by 170: 10
// + 500 + 10 = 520 and 10 + 170 + 10 = 190.
constexpr TSize ScreenSize{520, 190};

// Each call builds its own desktop, form, data and grid, so nothing set on one form reaches the
// next picture. Look runs before the form exists, so the controls are created under the look they
// are drawn in.
void Picture(const std::string& Path, const std::function<void()>& Look)
{
    auto& desktop = THeadlessBackend::Install(ScreenSize);
    Look();
    TForm form(nullptr);
    form.SetCaption(u"Extended grid");
    form.SetPosition(poDesigned);
    form.SetBounds(10, 10, 500, 170);
    // The form owns the data set, the source and the grid, so none of them is deleted here.
    auto* data = new TClientDataSet(&form);
    data->FieldDefs().Add(u"Code", ftString, 8);
    data->FieldDefs().Add(u"Note", ftString, 40);
    data->FieldDefs().Add(u"Done", ftString, 4);
    data->FieldDefs().Add(u"Action", ftString, 10);
    data->CreateDataSet();
    struct TRow {
        const char16_t *Code, *Note, *Done, *Action;
    };
    // The Done values differ on purpose: "1", "0" and a "?" that is neither give the check box its
    // three states.
    for (const TRow& r : {TRow{u"A1234", u"Ships on Monday & Tuesday", u"1", u"Open"}, TRow{u"B2001", u"월요일에 보냅니다", u"0", u"Print"},
                          TRow{u"C0042", u"Waiting", u"?", u"Mail"}}) {
        data->Append();
        data->FieldByName(u"Code")->SetAsString(r.Code);
        data->FieldByName(u"Note")->SetAsString(r.Note);
        data->FieldByName(u"Done")->SetAsString(r.Done);
        data->FieldByName(u"Action")->SetAsString(r.Action);
        data->Post();
    }
    data->First();
    auto* source = new TDataSource(&form);
    source->SetDataSet(data);
    auto* grid = new TZelDBGrid(&form);
    grid->SetParent(&form);
    grid->SetAlign(alClient);
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    grid->SetDefaultRowHeight(34);
    grid->SetDataSource(source);
    // The cast is unchecked and relies on this grid creating TZelColumn columns. Indexes follow
    // the field order above, from 0 for Code to 3 for Action.
    auto column = [grid](int Index) { return static_cast<TZelColumn*>(grid->Columns()->Items(Index)); };
    column(0)->SetDisplayMask(u"#-####");
    column(0)->SetWidth(70);
    column(1)->SetMultiLine(true);
    column(1)->SetWidth(150);
    column(2)->SetControlStyle(zelDBGrid::csCheckBox);
    column(2)->SetWidth(60);
    column(3)->SetControlStyle(zelDBGrid::csButton);
    column(3)->SetWidth(80);
    grid->OnGetColumnColor = [](TObject*, int DataCol, TColumn* Column, TGridDrawState, TColor& Fore, TColor& Back) {
        // Matches one cell only: the Code column of the third record.
        if (DataCol == 0 && Column->Field() && Column->Field()->AsString() == u"C0042") {
            Fore = clBlack;
            Back = static_cast<TColor>(0xC0E0FF);
        }
    };
    form.Show();
    // Marks the second record as selected, then returns to the first, so the picture shows a
    // selected row apart from the current one.
    data->Next();
    grid->SelectedRows()->SetCurrentRowSelected(true);
    data->First();
    desktop.PumpUntilIdle();
    desktop.SaveDesktopPng(Path);
    std::cout << "wrote " << Path << '\n';
    InstallBackend(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tickrow-zel-grid-pictures FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    try {
        // The style settings are static and outlast a picture, so each look sets both instead of
        // relying on what the last one left.
        Picture(folder + "/zel-grid-classic.png", [] {
            TStyleManager::SetStyle(SystemStyleName);
            TStyleManager::SetVisualStylesEnabled(false);
        });
        Picture(folder + "/zel-grid-themed.png", [] {
            TStyleManager::SetStyle(SystemStyleName);
            TStyleManager::SetVisualStylesEnabled(true);
        });
        Picture(folder + "/zel-grid-dark.png", [] {
            TStyleManager::SetVisualStylesEnabled(true);
            TStyleManager::SetStyle(DarkStyleName);
        });
    } catch (const std::exception& e) {
        std::cerr << "tickrow-zel-grid-pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
