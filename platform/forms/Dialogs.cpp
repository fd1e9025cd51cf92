#include "Dialogs.h"

#include "TApplication.h"
#include "TMessageForm.h"

#include <memory>

TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    return new TMessageForm(ApplicationInstance(), Msg, DlgType, Buttons);
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    // No help system: the help context is accepted and has no effect.
    std::unique_ptr<TForm> dialog(CreateMessageDialog(Msg, DlgType, Buttons));
    return dialog->ShowModal();
}

void ShowMessage(const String& Msg)
{
    std::unique_ptr<TForm> dialog(CreateMessageDialog(Msg, mtCustom, {mbOK}));
    dialog->ShowModal();
}
