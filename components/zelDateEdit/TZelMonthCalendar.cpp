#include "TZelMonthCalendar.h"

#include "PropertyTables.h"
#include "TDropDownWindow.h"
#include "WinApi.h"

namespace zelDateEdit {

namespace {

const TClassInfo& ZelMonthCalendarClass = RegisterClass<TZelMonthCalendar, TMonthCalendar>({
    EventProp<TZelMonthCalendar>(u"OnDateSelect", &TZelMonthCalendar::OnDateSelect)});

} // namespace

TZelMonthCalendar::TZelMonthCalendar(TComponent* AOwner) : Inherited(AOwner)
{
    FControlStyle << csNoDesignVisible << csReplicatable;
    SetParentFont(false);
    SetParentColor(false);
    SetColor(clWindow);
    SetWidth(129);
    SetHeight(155);
    SetTabStop(false);
}

TWinControl* TZelMonthCalendar::DropDownOwner() const
{
    const auto* dropDown = dynamic_cast<const zelDropDown::TDropDownWindow*>(Parent());
    TWinControl* owner = dropDown ? dropDown->OwnerControl() : nullptr;
    return owner && owner->HandleAllocated() ? owner : nullptr;
}

// The cursor in client coordinates against BoundsRect (the drop-down's client coordinates):
// the calendar sits at the drop-down's client origin, so this is "outside the calendar".
bool TZelMonthCalendar::CursorOutside() const
{
    TPoint cursor;
    GetCursorPos(&cursor);
    return !PtInRect(BoundsRect(), ScreenToClient(cursor));
}

void TZelMonthCalendar::DoDateSelect()
{
    if (OnDateSelect)
        OnDateSelect(this);
}

void TZelMonthCalendar::CNNotify(TWMNotify& Message)
{
    Inherited::CNNotify(Message);
    const NMHDR* header = Message.NMHdr();
    if (!header)
        return;
    switch (header->code) {
    case MCN_SELECT:
        DoDateSelect();
        if (TWinControl* owner = DropDownOwner())
            SendMessage(owner->Handle(), EM_SETSEL, 0, -1);
        return;
    case NM_RELEASEDCAPTURE:
        if (CursorOutside()) {
            if (TWinControl* owner = DropDownOwner())
                SendMessage(owner->Handle(), CB_SHOWDROPDOWN, 0, 0);
            SetCaptureControl(nullptr);
        }
        return;
    }
}

void TZelMonthCalendar::CMMouseLeave(TMessage& Message)
{
    Inherited::CMMouseLeave(Message);
    const TControl* dropDown = dynamic_cast<const zelDropDown::TDropDownWindow*>(Parent());
    if (!dropDown || !dropDown->Visible() || GetCaptureControl())
        return;
    // Input outside the calendar keeps coming to it, so that a click elsewhere closes it.
    if (CursorOutside())
        SetCaptureControl(this);
}

} // namespace zelDateEdit
