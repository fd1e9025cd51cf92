#pragma once
// A top-level window on the desktop with its components: caption, border style, where it
// opens, scaling from its design resolution, modal showing and closing. A form class with a
// description reads it in its constructor (ReadDescription), which also fires OnCreate.
//
// ShowModal call flow: disable the other top-level windows, show and focus, run a nested loop
// until ModalResult is set (or the window goes away or the program quits), ask OnClose,
// hide, re-enable the others and give the activation back.

#include "Controls.h"
#include "TButton.h"
#include "TFormClass.h"
#include "TickrowExport.h"

#include <string_view>

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TICKROW_API TForm : public TCustomControl {
public:
    using Inherited = TCustomControl;

    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    // The resolution the form was designed at; after loading, the screen's when Scaled.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);
    // Kept as designed: OnCreate always runs once the description has been read.
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    // The designer's text height in the form's font; kept, not used for layout.
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }

    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Value);

    // Multiplies positions, sizes and font heights by M / D.
    void ScaleBy(int M, int D);

    void Show();
    void Hide();
    // The Visible of a description: a form read as visible shows once loading ends.
    void SetFormVisible(bool Value);
    // Modal: sets ModalResult to mrCancel. Otherwise asks OnCloseQuery and OnClose and does
    // what the action says; closing the main form ends the program.
    void Close();
    bool CloseQuery();
    // Frees the form from the message loop, after the message being handled.
    void Release();
    // EInvalidOperation for a form that is visible or modal already.
    virtual int ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Modal() const { return FModal; }
    bool Active() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Fires OnCreate once (CreateForm calls it for a form that read no description).
    void DoCreate();

    // The form whose window Control is part of, or nullptr.
    static TForm* ParentFormOf(const TControl* Control);

protected:
    // Reads the form's description (see platform/streaming/FORMAT.md) into this form and fires OnCreate.
    // On a fault the EFormError propagates: the constructor fails and no form exists.
    void ReadDescription(std::string_view Text, const String& SourceName, const TFormClass& Class);

    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;

    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void WMClose(TMessage& Message);
    virtual void WMActivate(TMessage& Message);
    virtual void CMModalResult(TMessage& Message);
    void CMDialogKey(TWMKey& Message) override;

private:
    void PlaceOnScreen();
    void FocusFirstControl();
    bool ModalDone();

    TPosition FPosition = poDefaultPosOnly;
    TBorderStyle FBorderStyle = bsSizeable;
    bool FScaled = true;
    int FPixelsPerInch = 96;
    bool FOldCreateOrder = false;
    int FTextHeight = 13;
    TWinControl* FActiveControl = nullptr;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FCreated = false;
    bool FPlaced = false;
    bool FUnanswered = false;
    bool FShowWhenLoaded = false;
};
