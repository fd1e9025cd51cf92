#pragma once
// A data grid on the headless desktop showing the 42-record sample table, with helpers that
// read the model back: the current EmpNo and the selected EmpNos in list order.

#include "DesktopFixture.h"
#include "Grids.h"
#include "MessagePump.h"
#include "ModelReaders.h"
#include "SampleEmployees.h"
#include "SelectionInvariantCheck.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <memory>
#include <optional>
#include <vector>

class TTestDBGrid : public TDBGrid {
public:
    using Inherited = TDBGrid;
    using TDBGrid::TDBGrid;

    using TCustomDBGrid::IndicatorOffset;
    using TCustomDBGrid::SelectAll;
    using TCustomGrid::EditorMode;
    using TCustomGrid::InplaceEditor;

    int DblClicks = 0;
    int DrawColumnCellCalls = 0;
    int UpdateScrollBarCalls = 0;
    std::vector<WORD> KeysDown;

protected:
    void KeyDown(WORD& Key, TShiftState Shift) override
    {
        KeysDown.push_back(Key);
        Inherited::KeyDown(Key, Shift);
    }
    void DblClick() override
    {
        ++DblClicks;
        Inherited::DblClick();
    }
    void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) override
    {
        ++DrawColumnCellCalls;
        Inherited::DrawColumnCell(Rect, DataCol, Column, State);
    }
    void UpdateScrollBar() override
    {
        ++UpdateScrollBarCalls;
        Inherited::UpdateScrollBar();
    }
};

class DBGridTest : public TDesktopTest {
protected:
    DBGridTest()
    {
        Data = std::make_unique<TClientDataSet>(nullptr);
        Data->SetData(SampleEmployeeData());
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Host = std::make_unique<TTestWindow>(Bounds(40, 30, 620, 440));
        Grid = NewGrid({0, 0, 594, 402});
        Data->Open();
        Host->HandleNeeded();
        Grid->SetFocus();
        Desktop.Host().CollectErrors(Errors);
        Desktop.AfterEachAction = [this] { Grid->SelectedRows()->CheckInvariants(); };
        SelectionCheck.emplace(*Grid->SelectedRows());
        Desktop.PumpUntilIdle();
    }
    ~DBGridTest() override
    {
        Host.reset();
        Source.reset();
        Data.reset();
    }

    TTestDBGrid* NewGrid(TRect Bounds)
    {
        auto* grid = new TTestDBGrid(Host.get());
        grid->SetParent(Host.get());
        grid->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
        grid->SetDataSource(Source.get());
        return grid;
    }

    // Data row r (0-based) of column c (0-based data column) of Grid.
    TPoint Cell(int DataCol, int DataRow) const { return Grid->CellCenter(DataCol + Grid->IndicatorOffset(), DataRow + 1); }
    TPoint Indicator(int DataRow) const { return Grid->CellCenter(0, DataRow + 1); }

    long long EmpNo() const { return CurrentEmpNo(*Data); }
    // EmpNo of the record at 1-based record number RecNo, leaving the current record alone.
    long long EmpNoAt(long long RecNo) const { return ::EmpNoAt(*Data, RecNo); }
    // The EmpNos of G's (else Grid's) selected-record list, in list order.
    std::vector<long long> Selected(TCustomDBGrid* G = nullptr) const
    {
        const std::vector<int> empNos = ListedEmpNos(*(G ? G : Grid)->SelectedRows(), *Data);
        return {empNos.begin(), empNos.end()};
    }

    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    std::unique_ptr<TTestWindow> Host;
    TTestDBGrid* Grid = nullptr;
    std::vector<String> Errors;
    std::optional<TSelectionInvariantCheck> SelectionCheck;
};
