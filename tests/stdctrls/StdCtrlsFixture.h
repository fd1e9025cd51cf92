#pragma once
// A top-level window standing in for a form, for the standard controls' tests: it hands
// dialog keys (Enter, Escape) to its children the way a form does and keeps the result a
// button with a ModalResult reports. The test fixture shows it on a fresh headless desktop.

#include "DesktopFixture.h"
#include "StdCtrls.h"

#include <memory>

class TTestForm : public TTestWindow {
public:
    using Inherited = TTestWindow;

    TTestForm() : Inherited(Bounds(100, 100, 400, 300), false) {}

    TModalResult ModalResult = mrNone;

protected:
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == CM_MODALRESULT) {
            ModalResult = static_cast<TModalResult>(Message.WParam);
            Message.Result = 1;
            return;
        }
        Inherited::WndProc(Message);
    }

    void CMDialogKey(TWMKey& Message) override
    {
        Inherited::CMDialogKey(Message);
        if (Message.Result == 0)
            Broadcast(Message);
    }
};

class TStdCtrlsTest : public TDesktopTest {
protected:
    TStdCtrlsTest() : Form(std::make_unique<TTestForm>()) {}

    // Creates a control of class T on the form at the given bounds.
    template <typename T>
    T* Add(int Left, int Top, int Width, int Height)
    {
        auto* control = new T(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(Left, Top, Width, Height);
        return control;
    }

    void ShowForm()
    {
        Form->SetVisible(true);
        Desktop.PumpUntilIdle();
    }

    std::unique_ptr<TTestForm> Form;
};
