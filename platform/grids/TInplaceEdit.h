#pragma once
// TInplaceEdit: the edit window a grid lays over its current cell. The grid creates it once
// (CreateEditor) and prepares it for each cell it edits (UpdateContents): the cell's text,
// edit mask, limit and the grid's font. Keys that move between cells go back to the grid;
// Enter commits the text and Escape throws it away. Its window is a multi-line edit so that
// derived editors may wrap lines (CreateParams).

#include "TCustomGrid.h"
#include "TCustomMaskEdit.h"
#include "TickrowExport.h"

class TCustomGrid;

class TICKROW_API TInplaceEdit : public TCustomMaskEdit {
public:
    using Inherited = TCustomMaskEdit;

    explicit TInplaceEdit(TComponent* AOwner);
    ~TInplaceEdit() override;

    // The grid being edited; nullptr until the grid takes the editor in.
    TCustomGrid* Grid() const { return FGrid; }

    // Lays the editor over Loc (grid client coordinates) and shows it.
    void Move(const TRect& Loc);
    // Hides the editor, handing the focus back to the grid when the editor had it.
    void Hide();
    // Re-lays the editor over Loc without changing its visibility.
    void UpdateLoc(const TRect& Loc);
    bool PosEqual(const TRect& Loc) const;
    // Moves the caret to the end, selecting nothing.
    void Deselect();
    // Gives the editor the focus when its grid has it.
    void SetFocus() override;

protected:
    // Asked by the grid each time the editor is prepared for a cell: loads the cell's text,
    // mask and limit, and takes the grid's font.
    virtual void UpdateContents();
    // Whether the cell may change now: the grid's CanEditModify.
    bool EditCanModify() override;
    // WS_CHILD, ES_MULTILINE, ES_AUTOHSCROLL (a derived editor removes it to wrap), no border.
    void CreateParams(TCreateParams& Params) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void Change() override;
    void DblClick() override;
    // Hands a key the editor does not keep (cell moves, Enter, Escape) to the grid.
    void SendToGrid(WORD& Key, TShiftState Shift);

private:
    friend class TCustomGrid;
    void SetGrid(TCustomGrid* Value);
    void InternalMove(const TRect& Loc, bool Redraw);

    TCustomGrid* FGrid = nullptr;
    // The grid refused the text as it stands: losing the focus to the report of that error
    // hands it over no second time. Typing or coming back to the editor ends it.
    bool FRefused = false;
};
