// The month calendar as readers see it: a calendar named by the selected date, its 42 days on
// show as its children (named by their whole date, the selected one selected, those outside
// the range not sensitive), a selection facet that moves the selection as the arrow keys do,
// a pick action on each day that does what a click on it does, and actions to the previous and
// the next month.

#include "TMonthCalendar.h"

#include "DateUtils.h"
#include "SysUtils.h"
#include "TControlAccessible.h"

namespace {

String LongDate(TDateTime Date)
{
    return FormatDateTime(FormatSettings.LongDateFormat, Date);
}

} // namespace

class TMonthCalendar::TAccessibleCalendar : public TControlAccessible, public TAccessibleSelection {
public:
    explicit TAccessibleCalendar(TMonthCalendar* Calendar) : TControlAccessible(Calendar) {}
    TMonthCalendar* Calendar() const { return static_cast<TMonthCalendar*>(Control()); }

    TAccessibleRole Role() const override { return TAccessibleRole::Calendar; }
    String Name() const override { return Calendar() ? LongDate(Calendar()->FModel.Selected()) : String{}; }
    String Description() const override
    {
        return Calendar() ? FormatDateTime(u"mmmm yyyy", EncodeDate(static_cast<WORD>(Calendar()->FModel.Year()),
                                                                     static_cast<WORD>(Calendar()->FModel.Month()), 1))
                          : String{};
    }
    long long ChildCount() const override { return Calendar() ? TMonthCalendarModel::Cells : 0; }
    TAccessiblePtr ChildAt(long long Index) const override;
    TAccessiblePtr FindPart(const TAccessibleId& Id) const override
    {
        return Id.Part == TAccessiblePart::Item ? ChildAt(Id.Row) : nullptr;
    }
    TAccessibleSelection* Selection() override { return this; }

    int ActionCount() const override { return 2; }
    String ActionName(int Index) const override
    {
        return Index == 0 ? String(u"previous month") : Index == 1 ? String(u"next month") : String{};
    }
    bool DoAction(int Index) override
    {
        if (!Usable() || Index < 0 || Index > 1)
            return false;
        Calendar()->UserMoveMonth(Index == 0 ? -1 : 1);
        return true;
    }

    // ---- selection: the selected day among the days on show
    long long SelectedCount() const override { return SelectedCell() >= 0 ? 1 : 0; }
    TAccessiblePtr SelectedChild(long long Index) const override
    {
        return Index == 0 && SelectedCell() >= 0 ? ChildAt(SelectedCell()) : nullptr;
    }
    bool IsChildSelected(long long Index) const override { return Index >= 0 && Index == SelectedCell(); }
    bool SelectChild(long long Index, bool Value) override
    {
        // A calendar always has a selected day: only selecting moves it.
        if (!Value || !Usable() || Index < 0 || Index >= ChildCount() || !InRange(static_cast<int>(Index)))
            return false;
        Calendar()->UserSelect(DayDate(static_cast<int>(Index)));
        return true;
    }
    bool SelectAll() override { return false; }
    bool ClearSelection() override { return false; }

    // ---- for the days
    class TDay;
    bool Usable() const { return Calendar() && Calendar()->Enabled(); }
    TDateTime DayDate(int Cell) const { return Calendar()->FModel.CellDate(Cell); }
    bool InRange(int Cell) const { return Calendar()->FModel.InRange(DayDate(Cell)); }
    long long SelectedCell() const { return Calendar() ? Calendar()->FModel.CellOf(Calendar()->FModel.Selected()) : -1; }
    TRect DayBounds(int Cell) const
    {
        if (!Calendar() || !Calendar()->IsShowing())
            return {};
        TRect r = Calendar()->DayRect(Cell);
        const TPoint origin = Calendar()->ClientToScreen(TPoint{0, 0});
        OffsetRect(r, origin.X, origin.Y);
        return r;
    }
    // What a click on the day does: select it, then pick it.
    bool Pick(int Cell)
    {
        if (!Usable() || !InRange(Cell))
            return false;
        Calendar()->UserSelect(DayDate(Cell));
        Calendar()->Notify(MCN_SELECT);
        return true;
    }
};

// One day on show; found again by its cell, so it names whatever date the cell shows now.
class TMonthCalendar::TAccessibleCalendar::TDay : public TAccessible {
public:
    TDay(std::shared_ptr<TAccessible> Calendar, const TAccessibleCalendar* Owner, int Cell)
        : FCalendar(std::move(Calendar)), FOwner(Owner), FCell(Cell)
    {
    }

    TAccessibleId Id() const override { return {FOwner->Serial(), TAccessiblePart::Item, FCell, 0}; }
    TAccessibleRole Role() const override { return TAccessibleRole::ListItem; }
    String Name() const override { return FOwner->Calendar() ? LongDate(FOwner->DayDate(FCell)) : String{}; }
    TAccessibleStates States() const override
    {
        if (!FOwner->Calendar())
            return TAccessibleStates{TAccessibleState::Defunct};
        TAccessibleStates states{TAccessibleState::Visible, TAccessibleState::Selectable};
        if (FOwner->Usable() && FOwner->InRange(FCell))
            states << TAccessibleState::Enabled << TAccessibleState::Sensitive;
        if (FOwner->SelectedCell() == FCell)
            states << TAccessibleState::Selected;
        if (!ScreenBounds().IsEmpty())
            states << TAccessibleState::Showing;
        return states;
    }
    TAccessiblePtr Parent() const override { return FCalendar; }
    long long IndexInParent() const override { return FCell; }
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }
    TRect ScreenBounds() const override { return FOwner->DayBounds(FCell); }
    int ActionCount() const override { return 1; }
    String ActionName(int Index) const override { return Index == 0 ? u"pick" : String{}; }
    bool DoAction(int Index) override
    {
        return Index == 0 && const_cast<TAccessibleCalendar*>(FOwner)->Pick(FCell);
    }

private:
    std::shared_ptr<TAccessible> FCalendar;   // keeps FOwner alive
    const TAccessibleCalendar* FOwner;
    int FCell;
};

TAccessiblePtr TMonthCalendar::TAccessibleCalendar::ChildAt(long long Index) const
{
    if (Index < 0 || Index >= ChildCount())
        return nullptr;
    return std::make_shared<TDay>(std::const_pointer_cast<TAccessible>(shared_from_this()), this, static_cast<int>(Index));
}

std::shared_ptr<TControlAccessible> TMonthCalendar::CreateAccessible()
{
    return std::make_shared<TAccessibleCalendar>(this);
}

void TMonthCalendar::SelectionMoved(bool MonthChanged)
{
    TControlAccessible* accessible = AccessibleIfMade();
    if (!accessible)
        return;
    if (MonthChanged)
        accessible->Notify(TAccessibleEventKind::ModelChanged);
    accessible->Notify(TAccessibleEventKind::NameChanged);
    accessible->Notify(TAccessibleEventKind::SelectionChanged);
}
