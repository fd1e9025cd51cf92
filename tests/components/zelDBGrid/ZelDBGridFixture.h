#pragma once
// The extended grid on the headless desktop over a small table of its own (a string flag, a
// Boolean and a name per record), and a spy grid that records which data cells it paints.

#include "Db.h"
#include "DesktopFixture.h"
#include "Graphics.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "zelDBGrid.h"

#include <set>
#include <vector>

// Records the data columns of the cells painted since the last Clear.
class TSpyZelDBGrid : public zelDBGrid::TZelDBGrid {
public:
    using Inherited = zelDBGrid::TZelDBGrid;
    using Inherited::Inherited;

    std::set<int> PaintedDataCols;
    using Inherited::ApplyRowHeights;
    using Inherited::CheckBox;
    using Inherited::PushButton;
    using Inherited::DateDropDownWindow;

protected:
    void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) override
    {
        PaintedDataCols.insert(DataCol);
        Inherited::DrawColumnCell(Rect, DataCol, Column, State);
    }
};

class ZelDBGridOnDesktop : public TDesktopTest {
protected:
    ZelDBGridOnDesktop();
    ~ZelDBGridOnDesktop() override;

    zelDBGrid::TZelColumn* Column(int Index) const { return static_cast<zelDBGrid::TZelColumn*>(Grid->Columns()->Items(Index)); }
    zelDBGrid::TZelColumn* ColumnOf(const char16_t* FieldName) const;
    // The data columns repainted by the pump after Action.
    template <typename F>
    std::set<int> RepaintedAfter(F Action)
    {
        Desktop.PumpUntilIdle();
        Grid->PaintedDataCols.clear();
        Action();
        Desktop.PumpUntilIdle();
        return Grid->PaintedDataCols;
    }

    TForm* Form = nullptr;
    TClientDataSet* Data = nullptr;
    TDataSource* Source = nullptr;
    TSpyZelDBGrid* Grid = nullptr;
};
