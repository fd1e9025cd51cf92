// Writes a picture of every state of the owner-drawn check box and in-place button, one row
// per look (classic, themed, dark), for the README:
//   owner_drawn_pictures OUTPUT_FOLDER   ->  checkbox-states.png, inplace-button-states.png
// The controls are drawn on the headless desktop; the pressed check box is a real press held
// down while the picture is taken.

#include "Controls.h"
#include "Exceptions.h"
#include "Gdi.h"
#include "Headless.h"
#include "TBitmap.h"
#include "TStyleManager.h"
#include "zelCheckRadio.h"
#include "zelInplaceButton.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace zelCheckRadio;
using namespace zelInplaceButton;

namespace {

constexpr int LabelWidth = 70;
constexpr int ColumnWidth = 110;
constexpr int RowHeight = 52;

// A plain top-level window that names its look at the left and each state over its column.
class TStateRow : public TCustomControl {
public:
    using Inherited = TCustomControl;

    TStateRow(String Look, std::vector<String> Titles) : Inherited(nullptr), FLook(std::move(Look)), FTitles(std::move(Titles))
    {
        SetColor(clBtnFace);
        SetVisible(false);
        SetBounds(0, 0, LabelWidth + ColumnWidth * static_cast<int>(FTitles.size()), RowHeight);
        SetVisible(true);
    }

    // Where the control of state Column goes.
    TPoint Cell(int Column) const { return {LabelWidth + ColumnWidth * Column + 8, 24}; }

protected:
    void CreateParams(TCreateParams& Params) override
    {
        Inherited::CreateParams(Params);
        Params.Style = WS_POPUP | WS_CLIPCHILDREN;
        Params.WndParent = nullptr;
    }

    void Paint() override
    {
        TCanvas& canvas = *Canvas();
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ClientRect());
        canvas.Font()->SetColor(clBtnText);
        HDC dc = canvas.Handle();
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, FLook, TRect{8, 0, LabelWidth, RowHeight}, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        for (std::size_t i = 0; i < FTitles.size(); ++i) {
            const int left = LabelWidth + ColumnWidth * static_cast<int>(i) + 8;
            DrawTextW(dc, FTitles[i], TRect{left, 4, left + ColumnWidth - 8, 20}, DT_SINGLELINE | DT_NOPREFIX);
        }
    }

private:
    String FLook;
    std::vector<String> FTitles;
};

struct TLook {
    String Name;
    std::function<void()> Apply;
};

const std::vector<TLook>& Looks()
{
    static const std::vector<TLook> looks{
        {u"classic", [] { TStyleManager::SetStyle(SystemStyleName); TStyleManager::SetVisualStylesEnabled(false); }},
        {u"themed", [] { TStyleManager::SetStyle(SystemStyleName); TStyleManager::SetVisualStylesEnabled(true); }},
        {u"dark", [] { TStyleManager::SetVisualStylesEnabled(true); TStyleManager::SetStyle(DarkStyleName); }},
    };
    return looks;
}

// Builds one row per look with Populate, takes its picture and stacks the rows into Path.
void WriteStates(THeadlessBackend& Desktop, const std::vector<String>& Titles,
                 const std::function<void(TStateRow&)>& Populate, const std::string& Path)
{
    TBitmap picture;
    const int width = LabelWidth + ColumnWidth * static_cast<int>(Titles.size());
    picture.SetSize(width, RowHeight * static_cast<int>(Looks().size()));
    for (std::size_t i = 0; i < Looks().size(); ++i) {
        Looks()[i].Apply();
        auto row = std::make_unique<TStateRow>(Looks()[i].Name, Titles);
        Populate(*row);
        Desktop.PumpUntilIdle();
        const std::unique_ptr<TBitmap> desktop = Desktop.ComposeDesktop();
        picture.Canvas()->CopyRect(TRect{0, RowHeight * static_cast<int>(i), width, RowHeight * static_cast<int>(i + 1)},
                                   desktop->Canvas(), TRect{0, 0, width, RowHeight});
        // Ends a press held for the picture before the row goes.
        Desktop.Release({width + 50, 5});
        Desktop.PumpUntilIdle();
    }
    picture.SaveToPngFile(Path);
    std::cout << "wrote " << Path << '\n';
}

void CheckBoxStates(THeadlessBackend& Desktop, TStateRow& Row)
{
    struct TState {
        TZelCheckBoxState State;
        bool Enabled = true;
        bool Flat = false;
        TLeftRight Alignment = taRightJustify;
        bool Press = false;
    };
    const TState states[] = {
        {cbUnchecked}, {cbChecked}, {cbGrayed}, {cbChecked, true, false, taRightJustify, true},
        {cbChecked, false}, {cbChecked, true, true}, {cbChecked, true, false, taLeftJustify},
    };
    for (int i = 0; i < static_cast<int>(std::size(states)); ++i) {
        auto* box = new TZelCheckBox(&Row);
        box->SetParent(&Row);
        box->SetBounds(Row.Cell(i).X, Row.Cell(i).Y, 90, 17);
        box->SetCaption(u"Caption");
        box->SetState(states[i].State);
        box->SetEnabled(states[i].Enabled);
        box->SetFlat(states[i].Flat);
        box->SetAlignment(states[i].Alignment);
        if (states[i].Press) {
            Desktop.PumpUntilIdle();
            Desktop.Press(THeadlessBackend::ScreenPoint(*box, {6, 8}));
        }
    }
}

void ButtonStates(TStateRow& Row)
{
    const TZelButtonType types[] = {btNone, btNone, btCombo, btCombo, btPopup, btPopup};
    for (int i = 0; i < static_cast<int>(std::size(types)); ++i) {
        auto* button = new TZelInplaceButton(&Row);
        button->SetParent(&Row);
        button->SetBounds(Row.Cell(i).X, Row.Cell(i).Y, types[i] == btNone ? 40 : 17, types[i] == btNone ? 20 : 17);
        button->SetButtonType(types[i]);
        button->SetCaption(u"...");
        // Down as its owner sets it (a press shows the same; one row holds one press only).
        button->SetDown(i % 2 == 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: owner_drawn_pictures OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        THeadlessBackend& desktop = THeadlessBackend::Install();
        WriteStates(desktop, {u"Unchecked", u"Checked", u"Grayed", u"Pressed", u"Disabled", u"Flat", u"Glyph right"},
                    [&](TStateRow& Row) { CheckBoxStates(desktop, Row); }, (folder / "checkbox-states.png").string());
        WriteStates(desktop, {u"Push", u"Push, down", u"Combo", u"Combo, down", u"Pop-up", u"Pop-up, down"},
                    [](TStateRow& Row) { ButtonStates(Row); }, (folder / "inplace-button-states.png").string());
        InstallBackend(nullptr);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "owner_drawn_pictures: " << e.what() << '\n';
        return 1;
    }
}
