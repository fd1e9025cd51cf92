// How the indicator column is painted in the classic, themed and custom-style looks, checked
// through the traced drawing calls; and the data link's active record across a failing row.

#include "CheckBoxGridFixture.h"
#include "CheckBoxGridProbes.h"

#include "Gdi.h"
#include "TStyleManager.h"

namespace {

// Exposes the cell painter, so that a test paints one cell into a rectangle of its choosing.
template <class TGrid>
class TExposedGrid : public TGrid {
public:
    using TGrid::TGrid;
    using TGrid::DrawCell;
};

} // namespace

// Adds a second grid beside the fixture's own. Both follow the same data source, so moving the
// data set moves both, while each keeps its own list of ticked records. Most tests paint single
// cells of the second grid and read the traced calls; the last two look at the fixture's grid as
// it paints itself.
template <class Traits>
class CheckBoxGridDrawing : public CheckBoxGridOnDesktop<Traits> {
protected:
    CheckBoxGridDrawing()
    {
        Exposed = new TExposedGrid<typename Traits::TGrid>(this->Form);
        this->SwitchRulesOn(*Exposed);
        Exposed->SetParent(this->Form);
        Exposed->SetBounds(0, 0, 300, 200);
        Exposed->SetOptions(DemoGridOptions);
        Exposed->SetDataSource(this->Source);
        // The fixture's grid has to stay in front: the pixel probes read its window, which this
        // one would otherwise cover at the top left.
        Exposed->SendToBack();
        this->Desktop.PumpUntilIdle();
    }

    // Clearing the trace first lets a test count calls or take the last one and know that they
    // came from this cell alone.
    void PaintIndicatorCell(int ARow, TRect ARect)
    {
        this->Trace.Clear();
        Exposed->DrawCell(0, ARow, ARect, {gdFixed});
    }

    // Owned by the form, which deletes it in the fixture's destructor.
    TExposedGrid<typename Traits::TGrid>* Exposed = nullptr;
};
TYPED_TEST_SUITE(CheckBoxGridDrawing, CheckBoxGrids);

TYPED_TEST(CheckBoxGridDrawing, ClassicPathDrawsTheCentredSquareAndRaisedEdges)
{
    this->Exposed->SetDrawingStyle(gdsClassic);
    this->PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    // The cell less one pixel on each side is (1, 19, 23, 35), 22 by 16. The 14-pixel square
    // starts at 1 + 11 - 7 = 5 and 19 + 8 - 7 = 20.
    EXPECT_EQ(this->Trace.LastFrameControl().Rect, Rect(5, 20, 19, 34));
    EXPECT_EQ(this->Trace.LastFrameControl().Flags, DFCS_BUTTONCHECK);
    const auto edges = this->Trace.Named("DrawEdge");
    ASSERT_EQ(edges.size(), 2u);
    // The edges go round the whole cell, not the shrunk rectangle that the box is centred in.
    EXPECT_EQ(edges[0].Rect, Rect(0, 18, 24, 36));
    EXPECT_EQ(edges[0].Flags, BF_BOTTOMRIGHT);
    EXPECT_EQ(edges[1].Flags, BF_TOPLEFT);
    EXPECT_EQ(edges[1].Type, BDR_RAISEDINNER);
}

TYPED_TEST(CheckBoxGridDrawing, OddSizesRoundTheSquareTowardTheTopLeft)
{
    this->Exposed->SetDrawingStyle(gdsClassic);
    // Shrunk to (1, 19, 24, 35): 23 wide.
    this->PaintIndicatorCell(1, Rect(0, 18, 25, 36));
    // Half of 23 truncates to 11, so the left side is 1 + 11 - 7 = 5, the same as for a cell one
    // pixel narrower.
    EXPECT_EQ(this->Trace.LastFrameControl().Rect.Left, 5);
}

TYPED_TEST(CheckBoxGridDrawing, ThemedPathDrawsTheStyleElementWithoutEdges)
{
    TStyleManager::SetVisualStylesEnabled(true);
    this->Exposed->SetDrawingStyle(gdsThemed);
    // Ticks the second record, which is grid row 2 because the titles take row 0; row 1 stays
    // unticked for the first check.
    this->Data->Next();
    this->Exposed->SelectedRows()->SetCurrentRowSelected(true);
    this->PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    // The shrunk cell (1, 19, 23, 35) also loses its first column in this look, so the element
    // starts at 2.
    EXPECT_EQ(this->Trace.LastElement().Rect, Rect(2, 19, 23, 35));
    EXPECT_EQ(this->Trace.LastElement().Element, TStyleManager::ActiveStyle().GetElementDetails(tbCheckBoxUncheckedNormal));
    EXPECT_EQ(this->Trace.Count("DrawEdge"), 0);

    EXPECT_FALSE(this->Trace.LastElement().HasElementClip);

    this->PaintIndicatorCell(2, Rect(0, 36, 24, 54));
    EXPECT_EQ(this->Trace.LastElement().Element, TStyleManager::ActiveStyle().GetElementDetails(tbCheckBoxCheckedNormal));

    // With two records ticked out of the whole table, the header box is neither checked nor
    // unchecked.
    this->Data->Next();
    this->Exposed->SelectedRows()->SetCurrentRowSelected(true);
    this->PaintIndicatorCell(0, Rect(0, 0, 24, 18));
    EXPECT_EQ(this->Trace.LastElement().Element, TStyleManager::ActiveStyle().GetElementDetails(tbCheckBoxMixedNormal));
}

TYPED_TEST(CheckBoxGridDrawing, ThemedDrawingStyleDrawsClassicWhileVisualStylesAreOff)
{
    // The fixture has already switched visual styles off, so the drawing style alone asks for
    // themes; the two edge calls are the mark of the classic path.
    this->Exposed->SetDrawingStyle(gdsThemed);
    this->PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    EXPECT_EQ(this->Trace.Count("DrawEdge"), 2);
}

TYPED_TEST(CheckBoxGridDrawing, TheHeaderCellGetsNoEdges)
{
    this->Exposed->SetDrawingStyle(gdsClassic);
    this->PaintIndicatorCell(0, Rect(0, 0, 24, 18));
    EXPECT_EQ(this->Trace.Count("DrawEdge"), 0);
    // The header box goes into the whole header cell, not the rectangle handed in.
    const int top = this->Exposed->RowHeights(0) / 2 - 7;
    EXPECT_EQ(this->Trace.LastFrameControl().Rect, Rect(5, top, 19, top + 14));
}

TYPED_TEST(CheckBoxGridDrawing, ACustomStyleDrawsNoEdgesAndFillsWithItsGridColourWhileLoading)
{
    TStyleManager::SetStyle(DarkStyleName);
    this->Exposed->SetDrawingStyle(gdsClassic);
    this->PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    EXPECT_EQ(this->Trace.Count("DrawEdge"), 0);

    // A local without an owner: it is destroyed at the end of the test, before the fixture deletes
    // the form that is its parent.
    TExposedGrid<typename TypeParam::TGrid> loading(nullptr);
    loading.SetParent(this->Form);
    loading.SetBounds(0, 0, 100, 100);
    loading.BeginLoading();
    this->Trace.Clear();
    loading.DrawCell(2, 2, Rect(10, 10, 40, 28), {});
    EXPECT_EQ(this->Trace.Last("FillRect").Color, TStyleManager::ActiveStyle().GetStyleColor(scGrid));
}

TYPED_TEST(CheckBoxGridDrawing, ANonIndicatorFixedCellReachesTheInheritedPaintingOnePixelSmaller)
{
    this->Trace.Clear();
    this->Exposed->DrawCell(1, 0, Rect(25, 0, 90, 18), {gdFixed});
    // The cell spans 25 to 90, so text kept inside the smaller rectangle lies between 26 and 89.
    for (const TDrawCall& call : this->Trace.Named("DrawTextW"))
        EXPECT_TRUE(call.Rect.Left >= 26 && call.Rect.Right <= 89) << call.Describe();
}

TYPED_TEST(CheckBoxGridDrawing, TheActiveRecordIsRestoredWhenARowFailsToPaint)
{
    const int before = this->Exposed->DataLink()->ActiveRecord();
    // With an empty list the row's answer needs no bookmark; one ticked record makes it ask.
    this->Exposed->SelectedRows()->SetCurrentRowSelected(true);
    // Zero refuses the bookmark of every record. It is set only after the tick, since ticking
    // needs a bookmark itself.
    this->Data->RefusedFrom = 0;
    EXPECT_THROW(this->Exposed->DrawCell(0, 3, Rect(0, 54, 24, 72), {gdFixed}), EDatabaseError);
    // Lifts the refusal before anything else, such as a later paint, asks for a bookmark.
    this->Data->RefusedFrom = std::numeric_limits<long long>::max();
    EXPECT_EQ(this->Exposed->DataLink()->ActiveRecord(), before);
}

TYPED_TEST(CheckBoxGridDrawing, EveryLookShowsTheTicksAndTheHeaderStateInItsPixels)
{
    using TProbe = TIndicatorCheckState (*)(TTestDesktop&, const TControl&, const TRect&);
    // Each look is paired with the probe that knows its glyph; the themed and dark looks share one
    // because both draw a styled element.
    struct Look {
        const char* Name;
        const char16_t* Style;
        bool VisualStyles;
        TProbe Probe;
    };
    const Look looks[] = {{"classic", SystemStyleName, false, ProbeClassicBox},
                          {"themed", SystemStyleName, true, ProbeStyledBox},
                          {"dark custom style", DarkStyleName, true, ProbeStyledBox}};
    TBookmarkList* rows = this->Grid->SelectedRows();
    for (int r : {1, 3}) {
        // Record numbers count from 1 and data rows from 0, so rows 1 and 3 are records 2 and 4.
        this->Data->SetRecNo(r + 1);
        rows->SetCurrentRowSelected(true);
    }
    // Takes off the one-pixel margin that the painter leaves in a row's cell, so that the probe
    // centres the glyph in the same rectangle. The header box uses its whole cell and is probed
    // without this.
    auto rowBox = [this](int DataRow) {
        TRect r = this->CellRect(0, this->GridRow(DataRow));
        InflateRect(r, -1, -1);
        return r;
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.Name);
        TStyleManager::SetStyle(look.Style);
        TStyleManager::SetVisualStylesEnabled(look.VisualStyles);
        // The ticks stay as they are from look to look; only the repaint brings the pixels up to
        // date with the new style.
        this->Repaint();
        EXPECT_EQ(look.Probe(this->Desktop, *this->Grid, rowBox(0)), TIndicatorCheckState::Unchecked);
        EXPECT_EQ(look.Probe(this->Desktop, *this->Grid, rowBox(1)), TIndicatorCheckState::Checked);
        EXPECT_EQ(look.Probe(this->Desktop, *this->Grid, rowBox(3)), TIndicatorCheckState::Checked);
        EXPECT_EQ(look.Probe(this->Desktop, *this->Grid, this->HeaderRect()), TIndicatorCheckState::Grayed);
    }
    this->Grid->SelectAllRecords();
    this->Repaint();
    // The loop ends in the dark style, hence the styled probe. The header turns from grayed to
    // checked once every record is ticked.
    EXPECT_EQ(ProbeStyledBox(this->Desktop, *this->Grid, this->HeaderRect()), TIndicatorCheckState::Checked);
}

// A number wider than its column shows its leading digits and a mark where it was cut, never
// a tail of digits that reads as another number; a column wide enough shows it whole.
TYPED_TEST(CheckBoxGridDrawing, ANumberWiderThanItsColumnIsCutWithAMark)
{
    TDBGridColumns& columns = *this->Grid->Columns();
    int index = 0;
    while (columns.Items(index)->FieldName() != u"Salary")
        ++index;
    // Makes the current record the one in the first visible row, so the full text and the cell
    // read below belong to the same salary.
    this->Data->First();
    const String whole = this->Data->FieldByName(u"Salary")->DisplayText();
    struct Case {
        int Width;
        bool Cut;
    } cases[] = {{24, true}, {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        columns.Items(index)->SetWidth(c.Width);
        this->Repaint();
        // Grid column 0 is the indicator, so a data column sits one further right than its index.
        const String shown = this->Trace.Last("DrawTextW", this->CellRect(index + 1, this->GridRow(0))).Text;
        if (!c.Cut) {
            EXPECT_EQ(shown, whole);
            continue;
        }
        // At least one digit must stand before the mark; this also keeps the calls to back and
        // substr below within the string.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back(), u'\u2026');
        EXPECT_EQ(shown.substr(0, shown.size() - 1), whole.substr(0, shown.size() - 1));
        // The cut text, mark included, must leave four pixels of the column free: at most 20 in
        // the column of 24.
        EXPECT_LE(this->Grid->Canvas()->TextWidth(shown), c.Width - 4);
    }
}
