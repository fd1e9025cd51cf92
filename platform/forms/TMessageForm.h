#pragma once
// The form behind MessageDlg and ShowMessage: an icon by kind, the wrapped text in the form's
// font, and one button per requested kind, named after it ("OK", "Yes" ...).

#include "Dialogs.h"
#include "TickrowExport.h"

class TICKROW_API TMessageForm : public TForm {
public:
    using Inherited = TForm;

    TMessageForm(TComponent* AOwner, const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

    const String& Message() const { return FMessage; }
    TMsgDlgType DlgType() const { return FDlgType; }
    // The button of a kind, or nullptr when the dialog has none.
    TButton* Button(TMsgDlgBtn Kind) const;

protected:
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void Paint() override;

private:
    void Layout(TMsgDlgButtons Buttons);

    String FMessage;
    TMsgDlgType FDlgType;
    TRect FIconRect;
    TRect FTextRect;
    TButton* FButtons[mbClose + 1] = {};
};
