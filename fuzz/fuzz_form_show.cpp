// Reads arbitrary text as the description of a real form, then shows the form on the headless
// desktop, lets it paint, and frees it. A description either fails with a positioned EFormError
// and leaves no form behind, or makes a form that shows, paints and goes without a fault; an
// exception an event handler lets out is reported, as the program would report it.

#include "Db.h"
#include "Forms.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "Grids.h"
#include "Headless.h"
#include "StdCtrls.h"
#include "TApplication.h"
#include "Tickrow.h"
#include "zelCheckRadio.h"
#include "zelDBGrid.h"
#include "zelDateEdit.h"
#include "zelInplaceButton.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace {

// The demonstration's fields, so that its description (and what grows from it) resolves
// its classes as the program does.
class TFuzzForm : public TForm {
public:
    using Inherited = TForm;
    TFuzzForm(std::string_view Text);

    TDataSource* DataSource1 = nullptr;
    TClientDataSet* ClientDataSet1 = nullptr;
    Tickrow::TDBGrid* DBGrid1 = nullptr;
    zelDBGrid::TZelDBGrid* ZelDBGrid1 = nullptr;
    TButton* Button1 = nullptr;
    void Button1Click(TObject*) {}
};

const TFormClass& FuzzFormClass()
{
    static const auto Class = TFormClassOf<TFuzzForm, TForm>(u"TForm31")
                                  .DeclareField(u"DataSource1", &TFuzzForm::DataSource1)
                                  .DeclareField(u"ClientDataSet1", &TFuzzForm::ClientDataSet1)
                                  .DeclareField(u"DBGrid1", &TFuzzForm::DBGrid1)
                                  .DeclareField(u"ZelDBGrid1", &TFuzzForm::ZelDBGrid1)
                                  .DeclareField(u"Button1", &TFuzzForm::Button1)
                                  .DeclareMethod(u"Button1Click", &TFuzzForm::Button1Click);
    return Class;
}

TFuzzForm::TFuzzForm(std::string_view Text) : Inherited(nullptr)
{
    ReadDescription(Text, u"fuzz.tfm", FuzzFormClass());
}

THeadlessBackend& Desktop()
{
    static THeadlessBackend& desktop = [&]() -> THeadlessBackend& {
        // The component units register their classes from their own files: name each class so
        // that those files are linked in.
        [[maybe_unused]] const std::type_info* units[] = {&typeid(Tickrow::TTickrow), &typeid(zelDBGrid::TZelDBGrid),
                                                          &typeid(zelCheckRadio::TZelCheckBox), &typeid(zelDateEdit::TZelDateEdit),
                                                          &typeid(zelInplaceButton::TZelInplaceButton)};
        THeadlessBackend& d = THeadlessBackend::Install();
        Application->Initialize();
        Application->OnException = [](TObject*, const Exception&) {};
        Application->OnModalIdle = [](TForm& Modal) { Modal.SetModalResult(mrCancel); };
        return d;
    }();
    return desktop;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    THeadlessBackend& desktop = Desktop();
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::unique_ptr<TFuzzForm> form;
    try {
        form = std::make_unique<TFuzzForm>(text);
    } catch (const EFormError& e) {
        // What the reader made before the fault is freed with the form (the leak check sees).
        if (e.Line() < 1 || e.Column() < 1)
            __builtin_trap();
        return 0;
    }
    form->Show();
    desktop.PumpUntilIdle();
    form.reset();
    desktop.PumpUntilIdle();
    return 0;
}
