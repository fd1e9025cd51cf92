#pragma once
// What a check-box grid's ticks must be after an event, read back by independent readers: the
// selected-record list walked bookmark by bookmark into record keys, a copy of the list kept
// from its change notices alone, what the grid answers for each visible row, what it draws in
// its boxes, the header's state from the count, and the sum of a field over the ticked
// records read from the data. A program may also say beforehand what an event is to leave
// ticked (Expect). Each check answers the first broken rule as "rule: detail", or empty.

#include "DesktopFixture.h"
#include "Monkey.h"
#include "TCheckBoxDBGrid.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class TTickModel {
public:
    // Follows Grid's list notices (passing them on to the listener already there) until
    // destroyed; KeyField identifies a record, SumField is what the sums add.
    TTickModel(Tickrow::TCheckBoxDBGrid& Grid, String KeyField, String SumField = {});
    ~TTickModel();
    TTickModel(const TTickModel&) = delete;
    TTickModel& operator=(const TTickModel&) = delete;

    Tickrow::TCheckBoxDBGrid& Grid() const { return FGrid; }
    // For a grid whose cells take Space for themselves (the extended grid's check-box cells):
    // whether the current cell does now, so that Space foretells no tick.
    std::function<bool()> SpaceIsTheCells;
    TDataSet& Data() const;

    // The keys of the listed records, walking the list; Broken says what failed on the way.
    std::set<long long> Ticked(std::string& Broken) const;
    // Every record's key, in record order.
    std::vector<long long> Keys() const;
    // The key of the record shown in data row DataRow (0 .. the link's RecordCount - 1).
    long long KeyAtRow(int DataRow) const;
    long long CurrentKey() const;
    // SumField over the records whose keys are in Ticked: added one after another in record
    // order (as a plain loop adds), or exactly and rounded once.
    enum class TSum { InRecordOrder, Exact };
    double SumOf(const std::set<long long>& Ticked, TSum How = TSum::InRecordOrder) const;

    // What the coming event is to leave ticked, and why; checked by the next Check.
    void Expect(std::set<long long> Ticked, std::string Why);
    void ExpectNothing() { FExpected.reset(); }
    // Expect, from the grid's rules for the events they cover: a plain click on a record's
    // box toggles that record alone; one on the header box ticks every record when fewer than
    // two are ticked, and else keeps the current record alone; with the grid focused, Space
    // (outside the editor) and Ctrl+Space toggle the current record and Ctrl+A ticks all.
    // Only while MainForm is active, nothing holds the mouse and the data set browses; True
    // when the event is covered.
    bool ExpectFrom(const TMonkeyEvent& Event, HWND MainForm);

    // The list's own invariants, the walk against the notices and any expectation, each
    // visible row's answer, the header's state, the current record.
    std::string Check();
    // Repaints the grid with its drawing calls traced: each visible row's box and the header
    // box as the list says. Nothing while the grid does not show.
    std::string CheckDrawn(TTestDesktop& Desktop);

private:
    void Noticed(TBookmarkList& Sender, TBookmarkListChange Change, const TBookmark& Item);

    Tickrow::TCheckBoxDBGrid& FGrid;
    String FKeyField, FSumField;
    decltype(TBookmarkList::OnChange) FPrevious;
    std::vector<TBookmark> FNoticed;
    std::optional<std::set<long long>> FExpected;
    std::string FWhy;
};

// "{1, 4, 9}" for messages.
std::string KeysText(const std::set<long long>& Keys);
