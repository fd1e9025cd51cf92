#include "TZelDateEdit.h"

#include "DateUtils.h"
#include "Gdi.h"
#include "MessagePump.h"
#include "PropertyTables.h"
#include "SysUtils.h"
#include "TControlAccessible.h"
#include "WinApi.h"

#include <algorithm>

namespace zelDateEdit {

namespace {

// The mask is the control's own, so form descriptions do not carry it: the edit registers
// with the plain edit's properties (Text holds the eight digits).
const TClassInfo& ZelDateEditClass = RegisterClass<TZelDateEdit, TCustomEdit>({});

const String DateMask = u"9999-99-99;0;_";

// What is wrong with Text as a date, or empty when it names a day (or is empty).
String DateProblem(const String& Text)
{
    if (Text.empty())
        return {};
    if (Text.size() != 8 || Text.find_first_not_of(u"0123456789") != String::npos)
        return u"a date needs eight digits, year, month and day";
    const int year = StrToInt(Text.substr(0, 4));
    const int month = StrToInt(Text.substr(4, 2));
    const int day = StrToInt(Text.substr(6, 2));
    if (year < 1)
        return u"there is no year 0";
    if (month < 1 || month > 12)
        return u"there is no month " + IntToStr(month);
    if (day < 1 || day > DaysInAMonth(year, month))
        return u"month " + IntToStr(month) + u" of " + IntToStr(year) + u" has no day " + IntToStr(day);
    return {};
}

} // namespace

TZelDateEdit::TZelDateEdit(TComponent* AOwner) : Inherited(AOwner)
{
    SetEditMask(DateMask);
    FButton = new zelInplaceButton::TZelInplaceButton(this);
    FButton->SetParent(this);
    FButton->SetButtonType(zelInplaceButton::btCombo);
    // The edit decides when it looks pressed: while the calendar is open.
    FButton->SetManualDown(true);
    FButton->OnMouseDown = Bind(this, &TZelDateEdit::ButtonMouseDown);
    FDropDown = new TDateDropDownWindow(this);
    PlaceButton();
}

TZelDateEdit::~TZelDateEdit() = default;

TDateTime TZelDateEdit::Date() const
{
    const String text = Text();
    if (const String problem = DateProblem(text); !problem.empty())
        throw EConvertError(u"'" + EditText() + u"' in " + (Name().empty() ? ClassName() : Name()) + u" is not a valid date: " + problem);
    if (text.empty())
        return 0;
    return EncodeDate(StrToInt(text.substr(0, 4)), StrToInt(text.substr(4, 2)), StrToInt(text.substr(6, 2)));
}

void TZelDateEdit::SetDate(TDateTime Value)
{
    SetText(Value == 0 ? String() : FormatDateTime(u"yyyymmdd", Value));
}

// ---- the drop-down -------------------------------------------------------------------------

void TZelDateEdit::DropDown()
{
    if (DroppedDown())
        return;
    if (CanFocus() && !Focused())
        SetFocus();
    FDropDown->Show();
    FButton->SetDown(true);
    if (TControlAccessible* accessible = AccessibleIfMade())
        accessible->NotifyState(TAccessibleState::Expanded, true);
}

void TZelDateEdit::CloseUp()
{
    if (!DroppedDown())
        return;
    FDropDown->Hide();
    FButton->SetDown(false);
    if (TControlAccessible* accessible = AccessibleIfMade())
        accessible->NotifyState(TAccessibleState::Expanded, false);
}

void TZelDateEdit::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CB_SHOWDROPDOWN: CBShowDropDown(Message); return;
    case CB_SETCURSEL: CBSetCurSel(Message); return;
    }
    Inherited::WndProc(Message);
}

void TZelDateEdit::CBShowDropDown(TMessage& Message)
{
    if (Message.WParam == 0)
        CloseUp();
    else
        DropDown();
    Message.Result = 1;
}

void TZelDateEdit::CBSetCurSel(TMessage& Message)
{
    const String digits = IntToStr(static_cast<long long>(Message.WParam));
    if (const String problem = DateProblem(digits); !problem.empty() || digits.size() != 8)
        throw EConvertError(u"CB_SETCURSEL to " + (Name().empty() ? ClassName() : Name()) + u": " + digits +
                            u" is not a date as yyyymmdd" + (problem.empty() ? String() : u" (" + problem + u")"));
    SetText(digits);
    // A picked date is the user's change, as a typed one is.
    SetModified(true);
    Message.Result = 0;
}

// ---- keys and mouse ------------------------------------------------------------------------

void TZelDateEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    const bool alt = Shift.Contains(ssAlt);
    const bool toggle = (Key == VK_F4 && !alt) || (alt && (Key == VK_DOWN || Key == VK_UP));
    if (toggle && (DroppedDown() || Key != VK_UP)) {
        if (DroppedDown())
            CloseUp();
        else
            DropDown();
        Key = 0;
        return;
    }
    if (DroppedDown()) {
        switch (Key) {
        case VK_ESCAPE:
            CloseUp();
            Key = 0;
            return;
        case VK_RETURN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            // The calendar has the mouse, the edit keeps the keyboard: these move its day.
            FDropDown->Calendar()->Perform(WM_KEYDOWN, Key, 0);
            Key = 0;
            return;
        default:
            break;
        }
    }
    Inherited::KeyDown(Key, Shift);
}

void TZelDateEdit::ButtonMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
    // A combo box opens on the press; a press while open never gets here (the calendar holds
    // the mouse and closes on it).
    if (Button != mbLeft)
        return;
    if (DroppedDown())
        CloseUp();
    else
        DropDown();
}

void TZelDateEdit::WMGetDlgCode(TMessage& Message)
{
    Inherited::WMGetDlgCode(Message);
    // Enter and Escape belong to the open calendar, not to the form's default buttons.
    if (DroppedDown())
        Message.Result |= DLGC_WANTALLKEYS;
}

void TZelDateEdit::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    CloseUp();
}

// ---- validation ----------------------------------------------------------------------------

void TZelDateEdit::ValidateEdit()
{
    Inherited::ValidateEdit();
    if (!Modified())
        return;
    if (const String problem = DateProblem(Text()); !problem.empty())
        throw EDBEditError(u"'" + EditText() + u"' in " + (Name().empty() ? ClassName() : Name()) + u" is not a valid date: " + problem);
}

void TZelDateEdit::CMExit(TMessage& Message)
{
    Inherited::CMExit(Message);
    if (ComponentState().Contains(csDesigning) || ControlState().Contains(csRecreating))
        return;
    if (!Modified() || DateProblem(Text()).empty())
        return;
    // As the masked edit does: the focus change runs to its end, then the edit takes the focus
    // back and the error goes to the message loop's report, with the text left for correcting.
    std::weak_ptr<bool> alive = FAlive;
    PostCall([this, alive] {
        if (alive.expired())
            return;
        if (CanFocus())
            SetFocus();
        ValidateEdit();
    });
}

// ---- layout and painting -------------------------------------------------------------------

void TZelDateEdit::PlaceButton()
{
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    FButton->SetBounds(std::max(0, ClientWidth() - width), 0, width, ClientHeight());
    if (!HandleAllocated())
        return;
    TRect text{0, 0, FButton->Left(), ClientHeight()};
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
}

void TZelDateEdit::CreateWnd()
{
    Inherited::CreateWnd();
    // The client area is known now (inside the border).
    PlaceButton();
}

void TZelDateEdit::BoundsChanged(bool Moved, bool Sized)
{
    Inherited::BoundsChanged(Moved, Sized);
    if (Sized)
        PlaceButton();
}

} // namespace zelDateEdit
