#pragma once
// The check-box row selection shared by Tickrow's grid and the extended grid: the indicator
// column shows a check box per record, ticked while the record is in SelectedRows, and the
// header cell a three-state summary that selects every record or only the current one.
// The selection itself is the platform grid's multi-select list; these rules only steer it.

#include "Grids.h"
#include "TickrowExport.h"

namespace Tickrow {

// What one indicator box shows: data rows use Unchecked and Checked, the header all three.
enum class TIndicatorCheckState : unsigned char { Unchecked, Checked, Grayed };

// The header summary, in the order none, all, some; painted unchecked, checked, grayed.
enum class THeaderCheckState { None, All, Some };

class TICKROW_API TCheckBoxDBGrid : public ::TDBGrid {
public:
    using Inherited = ::TDBGrid;

    // Indicator column width while dgIndicator is set (the platform's own is 11).
    static constexpr int CheckIndicatorWidth = 24;

    bool MultiSelectCheckbox() const { return FMultiSelectCheckbox; }
    // Stores and repaints on every assignment, also of the value already set.
    void SetMultiSelectCheckbox(bool Value);

    // Whether the record in the data set's active buffer is selected (IsRowSelectedAt of the
    // link's ActiveRecord).
    bool IsRowSelected();
    THeaderCheckState HeaderCheckState() const;
    // Paints the header state into cell (0, 0) at once, outside the paint cycle; nothing while
    // MultiSelectCheckbox is False or the grid has no window.
    void DrawHeaderCheck();
    void SelectAllRecords();
    void ToggleHeaderCheck();
    void DrawIndicatorCheck(const TRect& Rect, TIndicatorCheckState State);

protected:
    // Only for the grids that carry the rules; each names its own MultiSelectCheckbox default.
    // A plain store: a new grid has nothing to repaint yet.
    TCheckBoxDBGrid(TComponent* AOwner, bool MultiSelectCheckboxDefault);

    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void SetColumnAttributes() override;

    // Readers see a table of check boxes (TCheckBoxGridAccessible). The input and data
    // notices below only tell that object that the ticks may have changed; it compares once,
    // later, and a grid that no reader asked about does nothing more.
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void LinkActive(bool Value) override;
    void DataChanged() override;
    void RecordChanged(TField* Field) override;
    void Scroll(int Distance) override;
    // Tells the accessible object, when there is one, that ticks or records may have changed.
    void SelectionMayHaveChanged(bool ModelChanged = false);
    // The same after a toggle of every record at once (the header box, select-all): readers
    // are told how many are ticked now.
    void HeaderToggled();

    // The press rule: the shift state the inherited press is to see (ssCtrl added for a left
    // press in column 0, so that the press toggles one record).
    TShiftState PressRuleShift(TMouseButton Button, TShiftState Shift, int X, int Y) const;
    // The release rule: a release of any button over cell (0, 0) toggles the header.
    void ApplyReleaseRule(int X, int Y);

    bool FMultiSelectCheckbox;

private:
    bool LinkIsActive() const;
};

} // namespace Tickrow
