#pragma once
// A small grid of text cells for the base grid's tests: it keeps its texts, records the
// calls the grid makes on it, can veto cells, and gives column 2 a pick list and column 3 an
// ellipsis button. Placed on a top-level host window of the headless desktop.

#include "DesktopFixture.h"
#include "Grids.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TTestGrid : public TCustomGrid {
public:
    using Inherited = TCustomGrid;
    using TCustomGrid::TCustomGrid;

    std::map<std::pair<int, int>, String> Cells;
    std::set<std::pair<int, int>> Vetoed;
    std::vector<std::pair<int, int>> SelectCalls;
    std::vector<std::pair<std::pair<int, int>, String>> SetEditCalls;
    std::vector<std::pair<int, int>> Moves;
    std::vector<std::pair<int, int>> FixedClicks;
    int CreateEditorCalls = 0;
    int DrawCellCalls = 0;
    int EditButtonClicks = 0;
    std::vector<String> PickItems{u"Alpha", u"Beta", u"Gamma"};
    // SetEditText refuses this text, as a data-aware grid refuses a value its field rejects.
    String Refused = u"bad";

    String Cell(int ACol, int ARow) const
    {
        auto it = Cells.find({ACol, ARow});
        return it == Cells.end() ? String() : it->second;
    }

    using TCustomGrid::EditorMode;
    using TCustomGrid::HideEditor;
    using TCustomGrid::ShowEditor;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++DrawCellCalls;
        Inherited::DrawCell(ACol, ARow, ARect, AState);
        const String text = Cell(ACol, ARow);
        if (text.empty())
            return;
        TRect r = ARect;
        r.Left += 2;
        SetBkMode(Canvas()->Handle(), TRANSPARENT);
        DrawTextW(Canvas()->Handle(), text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    bool SelectCell(int ACol, int ARow) override
    {
        SelectCalls.emplace_back(ACol, ARow);
        return !Vetoed.contains({ACol, ARow});
    }
    TInplaceEdit* CreateEditor() override
    {
        ++CreateEditorCalls;
        return Inherited::CreateEditor();
    }
    String GetEditText(int ACol, int ARow) override { return Cell(ACol, ARow); }
    void SetEditText(int ACol, int ARow, const String& Value) override
    {
        SetEditCalls.push_back({{ACol, ARow}, Value});
        if (Value == Refused)
            throw EConvertError(u"'bad' is not a valid value");
        Cells[{ACol, ARow}] = Value;
    }
    TEditStyle GetEditStyle(int ACol, int) override
    {
        return ACol == 2 ? esPickList : ACol == 3 ? esEllipsis : esSimple;
    }
    void GetPickListItems(int, int, TStrings* Items) override
    {
        for (const String& s : PickItems)
            Items->Add(s);
    }
    void EditButtonClick() override { ++EditButtonClicks; }
    void FixedCellClick(int ACol, int ARow) override { FixedClicks.emplace_back(ACol, ARow); }
    void ColumnMoved(int FromIndex, int ToIndex) override
    {
        Moves.emplace_back(FromIndex, ToIndex);
        Inherited::ColumnMoved(FromIndex, ToIndex);
    }
};

// A top-level window on the desktop to put grids on.
class TGridHost : public TCustomControl {
public:
    using Inherited = TCustomControl;
    TGridHost() : Inherited(nullptr)
    {
        // Hidden until the test shows it, as a form is.
        SetVisible(false);
        SetBounds(40, 30, 700, 520);
        SetParentColor(false);
        SetColor(clBtnFace);
    }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        Inherited::CreateParams(Params);
        Params.Style = (Params.Style & ~DWORD{WS_CHILD}) | WS_POPUP;
    }
};

class GridTest : public TDesktopTest {
protected:
    GridTest()
    {
        Host = std::make_unique<TGridHost>();
        Grid = new TTestGrid(nullptr);
        Grid->SetParent(Host.get());
        Grid->SetBounds(10, 10, 594, 402);
        Grid->SetScrollBars(gsbNone);
        Host->Show();
        Host->HandleNeeded();
        Grid->SetFocus();
        Desktop.PumpUntilIdle();
    }
    ~GridTest() override
    {
        delete Grid;
        Host.reset();
    }

    TPoint At(int ACol, int ARow) const { return Grid->CellCenter(ACol, ARow); }

    std::unique_ptr<TGridHost> Host;
    TTestGrid* Grid = nullptr;
};
