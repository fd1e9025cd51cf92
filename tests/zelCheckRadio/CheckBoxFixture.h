#pragma once
// A check box on a plain window of the headless desktop, with its OnClick and OnMouseDown
// counted and its drawing traced.

#include "DesktopFixture.h"
#include "Gdi.h"
#include "TDrawTrace.h"
#include "zelCheckRadio.h"

#include <memory>
#include <ostream>
#include <vector>

namespace zelCheckRadio {
inline void PrintTo(TZelCheckBoxState State, std::ostream* Out)
{
    static const char* const Names[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
    *Out << (State <= cbGrayed ? Names[State] : "?");
}
} // namespace zelCheckRadio

// The grid's way in: a check box whose mouse handlers are public.
class TPublicInputCheckBox : public zelCheckRadio::TZelCheckBox {
public:
    using Inherited = zelCheckRadio::TZelCheckBox;
    using Inherited::Inherited;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override { Inherited::MouseDown(Button, Shift, X, Y); }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override { Inherited::MouseUp(Button, Shift, X, Y); }
};

class CheckBoxTest : public TDesktopTest {
protected:
    CheckBoxTest() : Window(std::make_unique<TTestWindow>()), Box(new TPublicInputCheckBox(Window.get())), Trace(static_cast<const TControl*>(Box))
    {
        Box->SetParent(Window.get());
        Box->SetBounds(20, 30, 120, 17);
        Box->SetCaption(u"Tick me");
        Box->OnClick = [this](TObject*) { Clicks.push_back(Box->State()); };
        Box->OnMouseDown = [this](TObject*, TMouseButton, TShiftState Shift, int, int) {
            ++MouseDowns;
            LastDownShift = Shift;
        };
        Desktop.PumpUntilIdle();
    }

    TPoint Center() const { return {Box->Width() / 2, Box->Height() / 2}; }
    TPoint Outside() const { return {Box->Width() + 30, Box->Height() / 2}; }
    // The flags of the last glyph drawn; fails the test when none was drawn.
    unsigned GlyphFlags() const { return Trace.LastFrameControl().Flags; }
    bool DrawnPushed() const { return (GlyphFlags() & DFCS_PUSHED) != 0; }
    // Throws away what was drawn so far; the next pump shows what a change repainted.
    void Settle()
    {
        Desktop.PumpUntilIdle();
        Trace.Clear();
    }

    std::unique_ptr<TTestWindow> Window;
    TPublicInputCheckBox* Box;
    TDrawTrace Trace;
    // The state at each OnClick.
    std::vector<zelCheckRadio::TZelCheckBoxState> Clicks;
    int MouseDowns = 0;
    TShiftState LastDownShift;
};
