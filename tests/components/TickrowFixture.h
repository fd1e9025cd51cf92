#pragma once
// A form on the headless desktop with the check-box grid over the 42-employee table, set up
// as the demonstration sets up its DBGrid1, and helpers that read the selection as EmpNos.

#include "DesktopFixture.h"
#include "Db.h"
#include "Graphics.h"
#include "SampleEmployees.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "Tickrow.h"

#include <limits>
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

class TickrowOnDesktop : public TDesktopTest {
protected:
    TickrowOnDesktop();
    ~TickrowOnDesktop() override;

    // The EmpNos in the selected-record list, in list order; the current record stays.
    std::vector<int> TickedEmpNos() const;
    int CurrentEmpNo() const;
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
    void Repaint();

    TForm* Form = nullptr;
    TRefusingDataSet* Data = nullptr;
    TDataSource* Source = nullptr;
    Tickrow::TDBGrid* Grid = nullptr;
    TDrawTrace Trace;
};
