#pragma once
// The gallery's main form on the headless desktop, its message boxes answered with Enter and
// their texts kept. After every scripted action the selected-record list's invariants hold
// and the status line says what a walk over the ticked records computes.

#include "DesktopFixture.h"
#include "GalleryForm.h"
#include "SelectionInvariantCheck.h"

#include <optional>
#include <vector>

class GalleryOnDesktop : public TDesktopTest {
protected:
    GalleryOnDesktop();
    ~GalleryOnDesktop() override;

    // Grid columns: the indicator, then the form's columns in order.
    enum TCol { Indicator, EmpNo, LastName, FirstName, Phone, HireDate, Salary, FullTime, Department, Grade, Notes };

    // The grid row that shows EmpNo while the table shows its first records (as it opens).
    int RowOf(int EmpNo) const;
    TPoint Cell(TCol Col, int EmpNo) const { return Grid->CellCenter(Col, RowOf(EmpNo)); }
    // A click on EmpNo's box in the indicator column, far enough from the last to be no double click.
    void TickBox(int EmpNo);
    std::vector<int> TickedEmpNos() const;
    // "N records ticked, salary sum S", from the ticked records' salaries added in record order.
    String ExpectedStatus() const;

    Gallery::TGalleryForm* Form = nullptr;
    zelDBGrid::TZelDBGrid* Grid = nullptr;
    std::optional<TSelectionInvariantCheck> SelectionCheck;
    std::vector<String> Messages;
};
