#pragma once
// TZelMonthCalendar: the month calendar inside a date drop-down. It reports a picked day as
// OnDateSelect and selects the owner's text after it; it keeps the mouse while its drop-down
// is open (taking the capture back when the pointer leaves it with nothing holding it), and
// asks the owner to close the drop-down when it gives up a capture with the pointer outside.
// Its parent is taken to be a TDropDownWindow; under any other parent it is a plain calendar.

#include "TMonthCalendar.h"
#include "TickrowExport.h"

namespace zelDateEdit {

class TICKROW_API TZelMonthCalendar : public TMonthCalendar {
public:
    using Inherited = TMonthCalendar;

    explicit TZelMonthCalendar(TComponent* AOwner);

    TNotifyEvent OnDateSelect;

protected:
    // MCN_SELECT: OnDateSelect, then EM_SETSEL (0, -1) to the owner control.
    // NM_RELEASEDCAPTURE with the pointer outside: CB_SHOWDROPDOWN (0, 0) to the owner.
    void CNNotify(TWMNotify& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    virtual void DoDateSelect();

private:
    // The owner control of the drop-down this calendar sits in, or nullptr.
    TWinControl* DropDownOwner() const;
    bool CursorOutside() const;
};

} // namespace zelDateEdit
