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
    // Tells readers how many records are ticked, as a toggle of the header box does: for a
    // command that found nothing ticked to work on.
    void AnnounceTickedCount() { HeaderToggled(); }

protected:
    // Only for the grids that carry the rules; each names its own MultiSelectCheckbox default.
    // A plain store: a new grid has nothing to repaint yet.
    TCheckBoxDBGrid(TComponent* AOwner, bool MultiSelectCheckboxDefault);

    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    void SetColumnAttributes() override;

    // Readers see a table of check boxes (TCheckBoxGridAccessible), which listens to the
    // selected-record list and to the grid's change notice.
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    // A press on the header box selects nothing; its release decides.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // After a toggle of every record at once by the header box or select-all: readers are told
    // how many are ticked now, also when the ticks came out as they were.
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
