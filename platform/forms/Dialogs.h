#pragma once
// Message boxes as modal forms of our own: a caption, an icon by kind, the text (wrapped),
// and a row of buttons. Enter takes the default button (the first of OK and Yes), Escape the
// cancel button (Cancel, else No, else OK), and closing the window answers mrCancel.

#include "TForm.h"
#include "TickrowExport.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// A dialog not shown yet; its buttons are named after their kind ("OK", "Cancel", "Yes" ...).
TICKROW_API TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// Shows the question and answers the button's result (mrOK, mrCancel, mrYes, mrNo ...).
TICKROW_API int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// Text with an OK button, under the application's title.
TICKROW_API void ShowMessage(const String& Msg);
