// Tab and Ctrl+Tab on a form: a grid that takes Tab for its cells (dgTabs) still lets the
// keyboard out with Ctrl+Tab, also from its in-place editor; without dgTabs Tab leaves it; and
// the walk passes over a window that a sibling above it covers wholly.

#include "DesktopFixture.h"
#include "Forms.h"
#include "Grids.h"
#include "SampleEmployees.h"
#include "StdCtrls.h"
#include "TabWalk.h"
#include "TClientDataSet.h"
#include "TDataSource.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The form owns the control, so the returned pointer is good only as long as the form lives. The
// name is what FocusedControlName later reports, and the tab order is set after the parent because
// it counts among the parent's children.
template <class T>
T* Place(TForm& Form, const char16_t* Name, TRect Bounds, int TabOrder)
{
    auto* c = new T(&Form);
    c->SetName(Name);
    c->SetParent(&Form);
    c->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    c->SetTabOrder(TabOrder);
    return c;
}

class TabKeys : public TDesktopTest {
protected:
    // The form is not shown yet: the derived fixture or the test places its controls first and
    // then calls Show.
    TabKeys()
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 30, 700, 480);
    }

    std::unique_ptr<TForm> Form;
};

// Before (an edit), Grid over the sample table, After (a button), in that tab order.
class GridTabKeys : public TabKeys {
protected:
    GridTabKeys()
    {
        Data = std::make_unique<TClientDataSet>(nullptr);
        Data->SetData(SampleEmployeeData());
        Source = std::make_unique<TDataSource>(nullptr);
        Source->SetDataSet(Data.get());
        Place<TEdit>(*Form, u"Before", Bounds(8, 8, 200, 21), 0);
        Grid = Place<TDBGrid>(*Form, u"Grid", Bounds(8, 40, 660, 340), 1);
        Grid->SetDataSource(Source.get());
        Place<TButton>(*Form, u"After", Bounds(8, 400, 120, 25), 2);
        Data->Open();
        Form->Show();
        Desktop.PumpUntilIdle();
    }
    // Members of this class would otherwise be destroyed before the base's Form, taking the source
    // and the data away from a grid that still refers to them. The form therefore goes first, then
    // the source, then the data.
    ~GridTabKeys() override
    {
        Form.reset();
        Source.reset();
        Data.reset();
    }

    std::unique_ptr<TClientDataSet> Data;
    std::unique_ptr<TDataSource> Source;
    TDBGrid* Grid = nullptr;
};

// One key press on the grid, with the control that must have the focus afterwards.
struct TTabCase {
    const char* Name;
    bool Tabs;       // dgTabs
    bool Editing;    // the in-place editor is open when the key comes
    TShiftState Shift;
    const char16_t* Focus;
    int Col;         // the grid's column afterwards; it starts at 2
};

} // namespace

TEST_F(GridTabKeys, TabMovesBetweenCellsWithDgTabsAndCtrlTabAlwaysLeaves)
{
    const TShiftState none{}, shift{ssShift}, ctrl{ssCtrl}, ctrlShift{ssCtrl, ssShift};
    // A move between cells changes the column from 2 to 3 or 1 and keeps the focus on the grid; a
    // move out of the grid leaves the column at 2. With the editor open the results are the same,
    // so Shift+Tab from the editor must not stop at the grid that holds it.
    const TTabCase cases[] = {
        {"dgTabs: Tab goes to the next cell", true, false, none, u"Grid", 3},
        {"dgTabs: Shift+Tab goes to the previous cell", true, false, shift, u"Grid", 1},
        {"dgTabs: Ctrl+Tab goes to the next control", true, false, ctrl, u"After", 2},
        {"dgTabs: Ctrl+Shift+Tab goes to the previous control", true, false, ctrlShift, u"Before", 2},
        {"no dgTabs: Tab goes to the next control", false, false, none, u"After", 2},
        {"no dgTabs: Shift+Tab goes to the previous control", false, false, shift, u"Before", 2},
        {"no dgTabs: Ctrl+Tab goes to the next control", false, false, ctrl, u"After", 2},
        {"no dgTabs: Ctrl+Shift+Tab goes to the previous control", false, false, ctrlShift, u"Before", 2},
        {"editor, dgTabs: Tab goes to the next cell", true, true, none, u"Grid", 3},
        {"editor, dgTabs: Shift+Tab goes to the previous cell", true, true, shift, u"Grid", 1},
        {"editor, dgTabs: Ctrl+Tab goes to the next control", true, true, ctrl, u"After", 2},
        {"editor, dgTabs: Ctrl+Shift+Tab goes past its grid", true, true, ctrlShift, u"Before", 2},
        {"editor, no dgTabs: Tab goes to the next control", false, true, none, u"After", 2},
        {"editor, no dgTabs: Shift+Tab goes past its grid", false, true, shift, u"Before", 2},
    };
    for (const TTabCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // dgTabs is taken out first and added back only where the case asks for it, so the result
        // does not depend on the defaults.
        TDBGridOptions options = DefaultDBGridOptions - TDBGridOptions{dgTabs};
        if (c.Tabs)
            options << dgTabs;
        Grid->SetOptions(options);
        // The case before may have left the focus on another control or the column at 1 or 3, so
        // both are set again.
        Grid->SetFocus();
        Grid->SetCol(2);
        Desktop.PumpUntilIdle();
        if (c.Editing) {
            Desktop.PressKey(VK_F2);
            ASSERT_TRUE(Grid->EditorMode());
            // The focus must be in the editor's own window, or the Tab below would test the grid's
            // key handling a second time.
            ASSERT_NE(FindControl(GetFocus()), Grid);
        }
        Desktop.PressKey(VK_TAB, c.Shift);
        EXPECT_EQ(FocusedControlName(), c.Focus);
        EXPECT_EQ(Grid->Col(), c.Col);
        // Tab must not move to another record, whichever way it goes.
        EXPECT_EQ(Data->RecNo(), 1);
    }
}

TEST_F(TabKeys, TheWalkPassesOverAWindowWhollyCoveredByASiblingAbove)
{
    auto* first = Place<TEdit>(*Form, u"First", Bounds(8, 8, 200, 21), 0);
    auto* lower = Place<TEdit>(*Form, u"Lower", Bounds(8, 40, 200, 21), 1);
    // Made later, so above Lower.
    auto* upper = Place<TEdit>(*Form, u"Upper", Bounds(8, 40, 200, 21), 2);
    Place<TButton>(*Form, u"Last", Bounds(8, 80, 120, 25), 3);
    Form->Show();
    Desktop.PumpUntilIdle();

    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<String> Forward;
    };
    // The cases build on one another: Upper is hidden by the second and shown again by the third,
    // which moves it to 12 so that Lower shows in a strip 4 pixels wide. The last moves it back to
    // 8 and raises Lower, which now covers Upper.
    const Case cases[] = {
        {"wholly covered: passed over", [] {}, {u"Upper", u"Last", u"First"}},
        {"its cover hidden: reached", [&] { upper->Hide(); }, {u"Lower", u"Last", u"First"}},
        {"partly covered: reached", [&] { upper->Show(); upper->SetLeft(12); }, {u"Lower", u"Upper", u"Last", u"First"}},
        {"brought above its cover: reached, the cover passed over",
         [&] { upper->SetLeft(8); lower->BringToFront(); }, {u"Lower", u"Last", u"First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        first->SetFocus();
        Desktop.PumpUntilIdle();
        // The walk starts from First and takes as many steps as there are names, so ending on
        // First shows that it went once round.
        EXPECT_EQ(WalkTabOrder(Desktop, static_cast<int>(c.Forward.size())), c.Forward);
    }
}
