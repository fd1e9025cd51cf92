#pragma once
// The demonstration's main form on the headless desktop, with the message boxes it shows
// answered by pressing Enter, as a user would, and their texts kept.

#include "DesktopFixture.h"
#include "SelectionInvariantCheck.h"
#include "Unit1.h"

#include <optional>
#include <vector>

class DemoOnDesktop : public TDesktopTest {
protected:
    DemoOnDesktop() : DemoOnDesktop(96) {}
    // On a desktop whose X resources say Xft.dpi is PixelsPerInch.
    explicit DemoOnDesktop(int PixelsPerInch);
    ~DemoOnDesktop() override;

    // Ticks a record as a user does: moves to it with the keyboard, then Ctrl+clicks its row.
    void CtrlClickEmpNo(int EmpNo);
    void PressGetSalarySum();
    std::vector<int> TickedEmpNos() const;
    int CurrentEmpNo() const;

    Unit1::TForm31* Form = nullptr;
    Unit1::TDBGrid* Grid = nullptr;
    std::optional<TSelectionInvariantCheck> SelectionCheck;
    // Texts of the message boxes shown, in order.
    std::vector<String> Messages;
};
