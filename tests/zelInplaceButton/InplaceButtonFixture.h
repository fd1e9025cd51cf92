/*
 * Sets up one button, which a test drives through Desktop or by calling its methods, and then
 * compares the counters with the drawing trace. The constructor pumps until idle, so the first
 * paint is already traced when a test begins. Tests that care about one repaint call Settle first.
 */
#pragma once
// An in-place button on a plain window of the headless desktop, with its OnClick, OnMouseDown
// and OnMouseUp counted and its drawing traced.

#include "DesktopFixture.h"
#include "Gdi.h"
#include "TDrawTrace.h"
#include "zelInplaceButton.h"

#include <memory>

class InplaceButtonTest : public TDesktopTest {
protected:
    InplaceButtonTest()
        : Window(std::make_unique<TTestWindow>()), Button(new zelInplaceButton::TZelInplaceButton(Window.get())),
          Trace(static_cast<const TControl*>(Button))
    {
        Button->SetParent(Window.get());
        Button->SetBounds(40, 40, 60, 20);
        Button->SetCaption(u"...");
        Button->OnClick = [this](TObject*) { ++Clicks; };
        Button->OnMouseDown = [this](TObject*, TMouseButton, TShiftState Shift, int, int) {
            ++MouseDowns;
            LastDownShift = Shift;
        };
        Button->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseUps; };
        Desktop.PumpUntilIdle();
    }

    TPoint Center() const { return {Button->Width() / 2, Button->Height() / 2}; }
    // With a width of 60 this is 90, 10: level with the centre but 30 pixels past the right edge.
    TPoint Outside() const { return {Button->Width() + 30, Button->Height() / 2}; }
    bool DrawnPushed() const { return (Trace.LastFrameControl().Flags & DFCS_PUSHED) != 0; }
    void Settle()
    {
        // Pumps before clearing, so that a paint still pending cannot turn up in the trace later.
        Desktop.PumpUntilIdle();
        Trace.Clear();
    }

    // Declared in this order because Button is built from Window and Trace from Button.
    std::unique_ptr<TTestWindow> Window;
    zelInplaceButton::TZelInplaceButton* Button;
    TDrawTrace Trace;
    int Clicks = 0;
    int MouseDowns = 0;
    int MouseUps = 0;
    TShiftState LastDownShift;
};
