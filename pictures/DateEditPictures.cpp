// Writes the pictures of the date edit with its calendar open, for the README:
//   date-edit-below.png   room under the edit: the calendar drops below it
//   date-edit-above.png   the edit near the bottom of the screen: the calendar opens above it
// Usage: tickrow-date-edit-pictures FOLDER

#include "DateUtils.h"
#include "Forms.h"
#include "Headless.h"
#include "TForm.h"
#include "TStyleManager.h"
#include "zelDateEdit.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// A small screen, so that the whole desktop is the picture.
constexpr TSize ScreenSize{360, 300};

void Picture(const std::string& Path, int FormTop, const char16_t* Date)
{
    auto& desktop = THeadlessBackend::Install(ScreenSize);
    TForm form(nullptr);
    form.SetCaption(u"Date edit");
    form.SetPosition(poDesigned);
    form.SetBounds(20, FormTop, 320, 80);
    auto* edit = new zelDateEdit::TZelDateEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(16, 16, 130, 23);
    edit->SetText(Date);
    // The same pictures on any day.
    edit->DropDownWindow()->Calendar()->SetToday(EncodeDate(2026, 12, 18));
    form.Show();
    desktop.PumpUntilIdle();
    // Opened as a user opens it: a click on the drop button.
    const TRect button = edit->ButtonRect();
    desktop.Click(*edit, {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
    desktop.PumpUntilIdle();
    desktop.SaveDesktopPng(Path);
    InstallBackend(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tickrow-date-edit-pictures FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    try {
        Picture(folder + "/date-edit-below.png", 10, u"20261221");
        Picture(folder + "/date-edit-above.png", 210, u"20240229");
    } catch (const std::exception& e) {
        std::cerr << "tickrow-date-edit-pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
