// A date edit on a form made in code. A user opens its calendar with the drop button, moves
// the day on by a week with the arrow keys, picks it with Enter (OnChange) and presses "Save"
// (OnClick); the program prints what happened. It runs on the headless desktop;
// --screenshot=FILE writes a picture of the window at the end.

#include "DateUtils.h"
#include "Headless.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TForm.h"
#include "zelDateEdit.h"

#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    const std::string screenshot = argc > 1 && std::string(argv[1]).starts_with("--screenshot=") ? argv[1] + 13 : "";
    try {
        THeadlessBackend& desktop = THeadlessBackend::Install();
        Application->Initialize();
        auto form = std::make_unique<TForm>(nullptr);
        form->SetCaption(u"Due date");
        form->SetBounds(0, 0, 180, 96);

        auto* due = new zelDateEdit::TZelDateEdit(form.get());
        due->SetParent(form.get());
        due->SetBounds(16, 16, 130, 23);
        due->SetText(u"20270103"); // yyyymmdd; shown as 2027-01-03
        due->DropDownWindow()->Calendar()->SetToday(EncodeDate(2027, 1, 3));
        due->OnChange = [due](TObject*) { std::cout << "Changed to " << StringToUTF8(due->EditText()) << "\n"; };
        auto* save = new TButton(form.get());
        save->SetParent(form.get());
        save->SetBounds(16, 56, 75, 25);
        save->SetCaption(u"Save");
        std::string saved;
        save->OnClick = [&saved, due](TObject*) { saved = StringToUTF8(FormatDateTime(u"yyyy-mm-dd", due->Date())); };
        form->Show();
        desktop.PumpUntilIdle();

        const TRect button = due->ButtonRect();
        desktop.Click(*due, {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
        desktop.PumpUntilIdle();
        desktop.PressKey(VK_DOWN); // a week on
        desktop.PressKey(VK_RETURN);
        desktop.PumpUntilIdle();
        desktop.Click(*save, {10, 10});
        desktop.PumpUntilIdle();

        std::cout << "Saved " << saved << "\n";
        if (!screenshot.empty())
            THeadlessBackend::SaveControlPng(*form, screenshot);
        return saved == "2027-01-10" ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "date-form: " << e.what() << "\n";
        return 2;
    }
}
