// Writes a picture of the base grid in each of its drawing styles, with a range selected:
//   grid_style_pictures OUTPUT_FOLDER  ->  grid_classic.png, grid_themed.png, grid_gradient.png
// The grid is drawn on the headless desktop.

#include "Controls.h"
#include "Grids.h"
#include "Headless.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

// Titles, row numbers and "RrCc" in the cells.
class TTextGrid : public TCustomGrid {
public:
    using Inherited = TCustomGrid;
    using TCustomGrid::TCustomGrid;

protected:
    // The inherited call paints the cell first and the text goes over it. Column 0 and row 0 hold
    // the headings: column 3 of row 0 reads "Title 3", row 4 of column 0 reads "4", column 2 of
    // row 4 reads "R4C2", and the corner stays empty.
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        Inherited::DrawCell(ACol, ARow, ARect, AState);
        String text;
        if (ARow == 0 && ACol > 0)
            text = String(u"Title ").append(IntToStr(ACol));
        else if (ACol == 0 && ARow > 0)
            text = IntToStr(ARow);
        else if (ACol > 0)
            text = String(u"R").append(IntToStr(ARow)).append(u"C").append(IntToStr(ACol));
        // DrawTextW takes a pointer to the rectangle, so it gets a copy; ARect is const.
        TRect r = ARect;
        r.Left += 2;
        // Without this the text would fill its own background over what the inherited call
        // painted.
        SetBkMode(Canvas()->Handle(), TRANSPARENT);
        DrawTextW(Canvas()->Handle(), text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
};

// A plain top-level window for the grid.
class TGridWindow : public TCustomControl {
public:
    using Inherited = TCustomControl;
    TGridWindow() : Inherited(nullptr)
    {
        // Stays hidden until main has set up the grid and calls Show.
        SetVisible(false);
        SetBounds(40, 30, 700, 520);
        SetColor(clBtnFace);
    }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        Inherited::CreateParams(Params);
        // Replaces the inherited style outright: a bare popup with no frame, whose own painting is
        // kept out of the grid's area.
        Params.Style = WS_POPUP | WS_CLIPCHILDREN;
        Params.WndParent = nullptr;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: grid_style_pictures OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        THeadlessBackend& desktop = THeadlessBackend::Install();
        {
            // The inner block destroys the window, and the grid it owns, before the backend is
            // removed below.
            auto window = std::make_unique<TGridWindow>();
            auto* grid = new TTextGrid(window.get());
            grid->SetParent(window.get());
            grid->SetBounds(10, 10, 594, 402);
            grid->SetScrollBars(gsbNone);
            grid->SetColCount(8);
            grid->SetRowCount(30);
            grid->SetOptions(grid->Options() + goRangeSelect);
            // Set after the column and row counts, so that the range lies inside the 8 by 30 grid.
            grid->SetSelection({2, 2, 3, 4});
            window->Show();
            grid->SetFocus();
            const std::pair<TGridDrawingStyle, const char*> styles[] = {
                {gdsClassic, "grid_classic.png"}, {gdsThemed, "grid_themed.png"}, {gdsGradient, "grid_gradient.png"}};
            for (const auto& [style, file] : styles) {
                grid->SetDrawingStyle(style);
                grid->Invalidate();
                // Lets the repaint finish; saving earlier could catch the previous style.
                desktop.PumpUntilIdle();
                THeadlessBackend::SaveControlPng(*grid, (folder / file).string());
            }
        }
        InstallBackend(nullptr);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "grid_style_pictures: " << e.what() << '\n';
        return 1;
    }
}
