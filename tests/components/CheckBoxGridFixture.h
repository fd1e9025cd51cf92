#pragma once
// A form on the headless desktop with a check-box grid over the 42-employee table, set up as
// the demonstration sets up its DBGrid1, with the selection rules switched on whatever the
// grid's default; helpers that read the selection as EmpNos; and the selected-record list's
// invariant check after every scripted action.

#include "CheckBoxGridTraits.h"
#include "DesktopFixture.h"
#include "Db.h"
#include "Graphics.h"
#include "ModelReaders.h"
#include "SampleEmployees.h"
#include "SelectionInvariantCheck.h"
#include "ScopeGuard.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "TStyleManager.h"

#include <limits>
#include <optional>
#include <vector>

// The sample table, refusing the bookmarks of the records from RefusedFrom on (positions
// from 0), as a broken engine would.
class TRefusingDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;
    long long RefusedFrom = std::numeric_limits<long long>::max();

protected:
    TBookmark EngineBookmark(long long Pos) const override
    {
        if (Pos >= RefusedFrom)
            throw EDatabaseError(u"bookmark refused");
        return TClientDataSet::EngineBookmark(Pos);
    }
};

inline constexpr TDBGridOptions DemoGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
    dgConfirmDelete, dgCancelOnExit, dgMultiSelect, dgTitleHotTrack};

template <class Traits>
class CheckBoxGridOnDesktop : public TDesktopTest {
protected:
    using TGrid = typename Traits::TGrid;

    CheckBoxGridOnDesktop()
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
        Grid = new TGrid(Form);
        SwitchRulesOn(*Grid);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetOptions(DemoGridOptions);
        Grid->SetDataSource(Source);
        Form->Show();
        Desktop.AfterEachAction = [this] { Grid->SelectedRows()->CheckInvariants(); };
        SelectionCheck.emplace(*Grid->SelectedRows());
        Desktop.PumpUntilIdle();
        Trace.Clear();
    }
    ~CheckBoxGridOnDesktop() override
    {
        Desktop.AfterEachAction = nullptr;
        SelectionCheck.reset();
        delete Form;
        TStyleManager::SetStyle(SystemStyleName);
        TStyleManager::SetVisualStylesEnabled(true);
    }

    // The rules under test are those of MultiSelectCheckbox True; a grid whose default is
    // False gets it assigned.
    static void SwitchRulesOn(TGrid& G)
    {
        if (!G.MultiSelectCheckbox())
            G.SetMultiSelectCheckbox(true);
    }

    // The EmpNos in the selected-record list, in list order; the current record stays.
    std::vector<int> TickedEmpNos() const { return ListedEmpNos(*Grid->SelectedRows(), *Data); }
    int CurrentEmpNo() const { return ::CurrentEmpNo(*Data); }
    // Grid row of a data row (0 is the first visible record).
    int GridRow(int DataRow) const { return DataRow + (Grid->Options().Contains(dgTitles) ? 1 : 0); }
    TPoint IndicatorBox(int DataRow) const { return Grid->CellCenter(0, GridRow(DataRow)); }
    TPoint DataCell(int DataRow, int Column = 1) const { return Grid->CellCenter(Column, GridRow(DataRow)); }
    TPoint HeaderBox() const { return Grid->CellCenter(0, 0); }
    TRect HeaderRect() const { return Rect(0, 0, Grid->ColWidths(0), Grid->RowHeights(0)); }
    TRect CellRect(int ACol, int ARow) const { return Grid->CellRect(ACol, ARow); }

    // The last check box the grid drew inside R, as frame-control flags (classic look).
    unsigned LastBoxFlags(const TRect& R) const { return Trace.LastFrameControl(R).Flags; }
    // Paints the grid now and keeps only what that paint drew.
    void Repaint()
    {
        Trace.Clear();
        Grid->Invalidate();
        Desktop.PumpUntilIdle();
    }

    TForm* Form = nullptr;
    TRefusingDataSet* Data = nullptr;
    TDataSource* Source = nullptr;
    TGrid* Grid = nullptr;
    TDrawTrace Trace;
    std::optional<TSelectionInvariantCheck> SelectionCheck;
};
