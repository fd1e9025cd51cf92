#pragma once
// The owner-drawn check box without a state of its own: it draws a glyph beside a one-line
// caption on its parent's surface, optionally flat, transparent, with the caption on either
// side and sized to the caption, and tracks the left button like a push button (the glyph
// looks pushed while the button is held over it; a release over it clicks). What the glyph
// shows and what Checked means is left to the derived class.
//
// Call flow: Paint fills the background (unless Transparent), places the glyph and the text
// rectangle by Alignment, DrawGlyph, then DrawTextW. Input: MouseDown starts tracking a left
// press, MouseMove switches the pushed look as the cursor crosses the edge, MouseUp ends the
// press and clicks when it ends inside.

#include "TGraphicControl.h"
#include "TPressTracker.h"
#include "TickrowExport.h"

namespace zelCheckRadio {

class TICKROW_API TZelCustomCheckBox : public TGraphicControl {
public:
    using Inherited = TGraphicControl;

    explicit TZelCustomCheckBox(TComponent* AOwner);
    ~TZelCustomCheckBox() override;

protected:
    // Draws the glyph for the present state into Rect, on the canvas's handle.
    virtual void DrawGlyph(const TRect& Rect) = 0;

public:
    // True exactly when the box is ticked.
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool Value) = 0;
    // Shown half-ticked; the three-state box answers its grayed state.
    virtual bool Indeterminate() const { return false; }

    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // The box's own auto-size flag; the platform's, seen through TControl, stays False.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) override;
    // taRightJustify: glyph at the left, caption to its right; taLeftJustify: caption at
    // the left, glyph at the right edge. taCenter is refused with EInvalidOperation.
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Clicks still raise OnClick but leave the state alone.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }

    // The glyph rectangle Paint uses for the present size and alignment.
    TRect GlyphRect() const;
    // The rectangle the caption is drawn in.
    TRect TextRect() const;

protected:
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    // Fits the size to the caption in Font while AutoSize is on (not while being read).
    virtual void AdjustBounds();

    void Paint() override;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMCancelMode(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

    // The glyph is drawn pushed: a tracked press with the cursor inside.
    bool Pushed() const { return FPress.Pushed(); }

private:
    class TAccessibleBox;

    TPressTracker FPress;     // the press being tracked and whether the cursor is in
    bool FFlat = false;
    bool FTransparent = false;
    TLeftRight FAlignment = taRightJustify;
    bool FReadOnly = false;
    bool FAutoSize = false;
};

} // namespace zelCheckRadio
