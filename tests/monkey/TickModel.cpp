/*
 * Holds a check-box grid's tick list against several readings of the same state, so that a mistake
 * in one of them shows as a disagreement. ExpectFrom, called before an event, may store the keys
 * the event is to leave ticked; Check, called after it, takes that set out and compares it with
 * the list walked through its bookmarks. Ticks, expectations and visible rows are compared as
 * record keys, so KeyField must be unique in the data. The listener hooked in by the constructor
 * keeps a second copy of the list for Check to compare. CheckDrawn stands apart: it forces a
 * repaint and compares the boxes in the trace.
 */
#include "TickModel.h"

#include "Db.h"
#include "Gdi.h"
#include "ScopeGuard.h"
#include "TDrawTrace.h"
#include "TStyleManager.h"
#include "WinApi.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using Tickrow::TIndicatorCheckState;

// A set runs in ascending order, so equal sets give equal text. The string is longer than its
// opening brace once a key is in it, which tells the first key from the later ones; an empty set
// gives {}.
std::string KeysText(const std::set<long long>& Keys)
{
    std::string s = "{";
    for (long long k : Keys)
        s += (s.size() > 1 ? ", " : "") + std::to_string(k);
    return s + "}";
}

TTickModel::TTickModel(Tickrow::TCheckBoxDBGrid& Grid, String KeyField, String SumField)
    : FGrid(Grid), FKeyField(std::move(KeyField)), FSumField(std::move(SumField))
{
    // Notices tell only of changes, so the copy starts from what is listed already. Without this,
    // a grid that had ticks before the model came would fail the notices rule in the first Check.
    TBookmarkList& list = *FGrid.SelectedRows();
    for (int i = 0; i < list.Count(); ++i)
        FNoticed.push_back(list.Items(i));
    // The listener captures this, which is why the model can't be copied. Where two models follow
    // one grid, the later one must go first, since each puts back the listener it found.
    FPrevious = list.OnChange;
    list.OnChange = [this](TBookmarkList& Sender, TBookmarkListChange Change, const TBookmark& Item) {
        Noticed(Sender, Change, Item);
    };
}

TTickModel::~TTickModel()
{
    // Reaches through the grid, so the grid must outlive the model.
    FGrid.SelectedRows()->OnChange = FPrevious;
}

// Added appends without looking for the item, so a record announced twice leaves the copy longer
// than the list and Check reports it. Removed drops every equal entry. Reset names no single item
// to apply, so the copy is read from the list anew.
void TTickModel::Noticed(TBookmarkList& Sender, TBookmarkListChange Change, const TBookmark& Item)
{
    switch (Change) {
    case TBookmarkListChange::Added: FNoticed.push_back(Item); break;
    case TBookmarkListChange::Removed: std::erase(FNoticed, Item); break;
    case TBookmarkListChange::Reset:
        FNoticed.clear();
        for (int i = 0; i < Sender.Count(); ++i)
            FNoticed.push_back(Sender.Items(i));
        break;
    }
    if (FPrevious)
        FPrevious(Sender, Change, Item);
}

// Looked up through the grid at each call, so a data set exchanged under the grid is followed.
// Both links are dereferenced untested: the grid needs a data source with a data set whenever the
// model is used.
TDataSet& TTickModel::Data() const
{
    return *FGrid.DataSource()->DataSet();
}

// An entry without a record is skipped and the walk goes on, with only the first such entry
// described in Broken. Pass Broken in empty and look at it before relying on the keys, as the set
// is then incomplete.
std::set<long long> TTickModel::Ticked(std::string& Broken) const
{
    TDataSet& data = Data();
    const TBookmarkList& list = *FGrid.SelectedRows();
    std::set<long long> keys;
    for (int i = 0; i < list.Count(); ++i) {
        const TBookmark b = list.Items(i);
        if (!data.BookmarkValid(b)) {
            if (Broken.empty())
                Broken = "list: entry " + std::to_string(i) + " of " + std::to_string(list.Count()) + " leads to no record";
            continue;
        }
        data.ReadRecordAt(data.RecNoOf(b), [&] { keys.insert(data.FieldByName(FKeyField)->AsInteger()); });
    }
    return keys;
}

// Record numbers run from 1 to RecordCount inclusive; an empty data set gives an empty vector.
std::vector<long long> TTickModel::Keys() const
{
    TDataSet& data = Data();
    std::vector<long long> keys;
    for (long long r = 1; r <= data.RecordCount(); ++r)
        data.ReadRecordAt(r, [&] { keys.push_back(data.FieldByName(FKeyField)->AsInteger()); });
    return keys;
}

// Fields read the link's active record, so the row is made active for the read and the old one put
// back.
long long TTickModel::KeyAtRow(int DataRow) const
{
    TGridDataLink& link = *FGrid.DataLink();
    const int old = link.ActiveRecord();
    link.SetActiveRecord(DataRow);
    // The guard runs after the returned key has been read, and also when the read throws, so the
    // grid isn't left pointing at another row.
    TScopeGuard restore([&] { link.SetActiveRecord(old); });
    return Data().FieldByName(FKeyField)->AsInteger();
}

long long TTickModel::CurrentKey() const
{
    return Data().FieldByName(FKeyField)->AsInteger();
}

namespace {

// The exact sum of Values rounded once: non-overlapping partial sums, each addition split
// into its rounded result and the error it dropped (Shewchuk's method).
double ExactSum(const std::vector<double>& Values)
{
    std::vector<double> partials;
    for (double x : Values) {
        std::size_t kept = 0;
        for (double y : partials) {
            // The error term below comes out exact only when the larger magnitude is in x.
            if (std::abs(x) < std::abs(y))
                std::swap(x, y);
            const double high = x + y;
            // With x = 1e16 and y = 1, high rounds to 1e16 and low recovers the lost 1. So 1e16,
            // 1, -1e16 add up to 1 here, where a plain loop gives 0.
            const double low = y - (high - x);
            // Writing into the vector being read is sound because kept never passes the position
            // of the partial already copied into y.
            if (low != 0)
                partials[kept++] = low;
            x = high;
        }
        // Cuts off the stale tail, then puts the largest part last, which keeps the order from
        // small to large that the final addition needs.
        partials.resize(kept);
        partials.push_back(x);
    }
    double sum = 0;
    for (double p : partials)
        sum += p;
    // Non-overlapping and from the smallest up, the partials add up as the exact sum rounds,
    // but in halfway cases far below the digits a total shows.
    return sum;
}

} // namespace

// Rounding depends on the order of the additions, so the values are gathered by record number and
// not by walking the ordered key set. With nothing ticked both ways give 0.
double TTickModel::SumOf(const std::set<long long>& Ticked, TSum How) const
{
    TDataSet& data = Data();
    std::vector<double> values;
    for (long long r = 1; r <= data.RecordCount(); ++r)
        data.ReadRecordAt(r, [&] {
            if (Ticked.count(data.FieldByName(FKeyField)->AsInteger()))
                values.push_back(data.FieldByName(FSumField)->AsFloat());
        });
    if (How == TSum::Exact)
        return ExactSum(values);
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum;
}

// Holds one expectation at a time: a second call before the next Check replaces the first.
void TTickModel::Expect(std::set<long long> Ticked, std::string Why)
{
    FExpected = std::move(Ticked);
    FWhy = std::move(Why);
}

// Works out the outcome from the state before the event, so it must run before the event is sent.
// Returning false leaves FExpected as it was, and without an expectation Check applies just its
// standing rules.
bool TTickModel::ExpectFrom(const TMonkeyEvent& E, HWND MainForm)
{
    TDataSet& data = Data();
    if (GetCapture() || GetActiveWindow() != MainForm || !FGrid.HandleAllocated() || !IsWindowVisible(FGrid.Handle()) ||
        !data.Active() || data.IsEmpty() || data.State() != dsBrowse || !FGrid.MultiSelectCheckbox() ||
        !FGrid.Options().Contains(dgMultiSelect))
        return false;
    // No outcome can be worked out from a list that doesn't read back whole; reporting it is left
    // to Check.
    std::string broken;
    std::set<long long> ticked = Ticked(broken);
    if (!broken.empty())
        return false;
    auto all = [&] {
        const std::vector<long long> keys = Keys();
        return std::set<long long>(keys.begin(), keys.end());
    };
    // Changes the captured set itself, so it may be called once per event. From {1, 4}, key 4
    // leaves {1} and key 9 leaves {1, 4, 9}.
    auto toggled = [&](long long Key) {
        if (!ticked.erase(Key))
            ticked.insert(Key);
        return ticked;
    };
    // A pause past the double-click time: a second press nearby would be a double click.
    if (E.Kind == TMonkeyEvent::TKind::Click && E.Button == mbLeft && E.Shift == TShiftState{} && E.PauseMs >= 600) {
        // At must be in screen coordinates here, as Before gets it, and not relative to the
        // program's Area as in the stream.
        const TPoint p = FGrid.ScreenToClient(E.At);
        if (p.X < 0 || p.Y < 0 || p.X >= FGrid.ClientWidth() || p.Y >= FGrid.ClientHeight())
            return false;
        // Another window may lie over the grid at this point and would take the click.
        if (FindControl(WindowFromPoint(E.At)) != &FGrid)
            return false;
        // The cell's Y counts the title row, so with titles shown Y = 3 is data row 2. Column 0
        // holds the boxes; a click in another column or below the last record is not covered.
        const TGridCoord cell = FGrid.MouseCoord(p.X, p.Y);
        const int titles = FGrid.Options().Contains(dgTitles) ? 1 : 0;
        if (titles && cell.X == 0 && cell.Y == 0) {
            // The count alone decides: with all of five records ticked, the click leaves just the
            // current one. A data set of one record never reaches two, so its record is expected
            // ticked each time.
            Expect(ticked.size() < 2 ? all() : std::set{CurrentKey()}, "a click on the header box");
            return true;
        }
        if (cell.X == 0 && cell.Y >= titles && cell.Y - titles < FGrid.DataLink()->RecordCount()) {
            Expect(toggled(KeyAtRow(cell.Y - titles)), "a click on the box of data row " + std::to_string(cell.Y - titles));
            return true;
        }
        return false;
    }
    if (E.Kind != TMonkeyEvent::TKind::Key || GetFocus() != FGrid.Handle())
        return false;
    // Asked before the toggle rule so that a cell's claim on plain Space wins; Ctrl+Space passes
    // it by. An empty function would throw when called, hence the test before the call.
    if (E.Key == VK_SPACE && E.Shift == TShiftState{} && SpaceIsTheCells && SpaceIsTheCells())
        return false;
    if (E.Key == VK_SPACE && (E.Shift == TShiftState{ssCtrl} || (E.Shift == TShiftState{} && !FGrid.EditorMode()))) {
        Expect(toggled(CurrentKey()), E.Describe());
        return true;
    }
    if (E.Key == 'A' && E.Shift == TShiftState{ssCtrl}) {
        Expect(all(), "Ctrl+A");
        return true;
    }
    return false;
}

// Goes from the list's structure to what is derived from it, since the later rules need a list
// that reads back whole. The first broken rule ends the check.
std::string TTickModel::Check()
{
    // Taken out before the first return, so an expectation never carries over to a later event,
    // even when another rule fails first.
    const std::optional<std::set<long long>> expected = std::exchange(FExpected, std::nullopt);
    TBookmarkList& list = *FGrid.SelectedRows();
    try {
        list.CheckInvariants();
    } catch (const std::logic_error& e) {
        return std::string("list invariants: ") + e.what();
    }
    TDataSet& data = Data();
    // A closed data set has no records to compare, so the one rule left is that its list is empty.
    if (!data.Active())
        return list.Count() == 0 ? "" : "list: " + std::to_string(list.Count()) + " entries of a closed data set";
    if (data.ControlsDisabled())
        return "controls: the data set's controls were left disabled";
    std::string broken;
    const std::set<long long> ticked = Ticked(broken);
    if (!broken.empty())
        return broken;
    // The notices alone must add up to the list.
    bool noticed = static_cast<int>(FNoticed.size()) == list.Count();
    // Equal sizes and every listed item found make the two the same, given that the list holds no
    // record twice. Their order is not compared.
    for (int i = 0; noticed && i < list.Count(); ++i)
        noticed = std::find(FNoticed.begin(), FNoticed.end(), list.Items(i)) != FNoticed.end();
    if (!noticed)
        return "notices: the list holds " + std::to_string(list.Count()) + " records, its notices tell of " +
               std::to_string(FNoticed.size()) + " others or more";
    if (expected && *expected != ticked)
        return "ticks: after " + FWhy + " expected " + KeysText(*expected) + ", the list holds " + KeysText(ticked);
    TGridDataLink& link = *FGrid.DataLink();
    if (link.Active())
        for (int r = 0; r < link.RecordCount(); ++r) {
            // Saved and restored on each turn, so old is the true active row when it is compared
            // with r below.
            const int old = link.ActiveRecord();
            link.SetActiveRecord(r);
            TScopeGuard restore([&] { link.SetActiveRecord(old); });
            const long long key = data.FieldByName(FKeyField)->AsInteger();
            const bool shown = FGrid.IsRowSelected();
            // A record being inserted is in no list, whatever its key says so far.
            const bool listed = ticked.count(key) && !(data.State() == dsInsert && r == old);
            if (shown != listed)
                return "rows: data row " + std::to_string(r) + " (key " + std::to_string(key) + ") answers " +
                       (shown ? "selected" : "not selected") + ", the list holds " + KeysText(ticked);
        }
    if (FGrid.MultiSelectCheckbox()) {
        const long long records = data.RecordCount();
        const int count = list.Count();
        using H = Tickrow::THeaderCheckState;
        const H state = FGrid.HeaderCheckState();
        // Of five records, five ticked is All, two to four Some, and one still None. All is tested
        // first, so a single record that is ticked counts as All. With no records, the test below
        // takes All as well as None.
        const H want = records > 0 && count == records ? H::All : count >= 2 ? H::Some : H::None;
        if (state != want && !(records == 0 && state == H::All))
            return "header: " + std::to_string(count) + " of " + std::to_string(records) + " ticked, the header says " +
                   std::to_string(static_cast<int>(state));
    }
    // Browsing a data set with records, the current one must have a number from 1 to RecordCount
    // and a bookmark that leads back to a record.
    if (!data.IsEmpty() && data.State() == dsBrowse) {
        if (data.RecNo() < 1 || data.RecNo() > data.RecordCount())
            return "current record: record number " + std::to_string(data.RecNo()) + " of " + std::to_string(data.RecordCount());
        if (!data.BookmarkValid(data.GetBookmark()))
            return "current record: its bookmark leads nowhere";
    }
    return {};
}

namespace {

// The box state that the last box call inside Within drew, if any.
std::optional<TIndicatorCheckState> DrawnBox(const TDrawTrace& Trace, const TRect& Within)
{
    TCustomStyleServices& style = TStyleManager::ActiveStyle();
    // Taken from the style active now, so the style must not change between the traced painting
    // and this call.
    const TThemedElementDetails checked = style.GetElementDetails(tbCheckBoxCheckedNormal);
    const TThemedElementDetails mixed = style.GetElementDetails(tbCheckBoxMixedNormal);
    const TThemedElementDetails unchecked = style.GetElementDetails(tbCheckBoxUncheckedNormal);
    std::optional<TIndicatorCheckState> drawn;
    for (const TDrawCall& c : Trace.Calls()) {
        // The whole rectangle must lie in the cell, shared edges included, so a box reaching into
        // a neighbouring cell doesn't count. Of the boxes that do, a later one replaces an earlier
        // one. For a classic box the inactive flag matters only together with the checked flag:
        // both mean grayed, inactive alone is unchecked.
        const bool inside = c.Rect.Left >= Within.Left && c.Rect.Top >= Within.Top && c.Rect.Right <= Within.Right &&
                            c.Rect.Bottom <= Within.Bottom;
        if (!inside)
            continue;
        // The button kind is in the low bits, and a check box is kind 0.
        if (c.Name == "DrawFrameControl" && c.Type == DFC_BUTTON && (c.Flags & 0x1F) == DFCS_BUTTONCHECK)
            drawn = !(c.Flags & DFCS_CHECKED) ? TIndicatorCheckState::Unchecked
                    : (c.Flags & DFCS_INACTIVE) ? TIndicatorCheckState::Grayed
                                                : TIndicatorCheckState::Checked;
        else if (c.Name == "DrawElement" && (c.Element == checked || c.Element == mixed || c.Element == unchecked))
            drawn = c.Element == checked ? TIndicatorCheckState::Checked
                    : c.Element == mixed ? TIndicatorCheckState::Grayed
                                         : TIndicatorCheckState::Unchecked;
    }
    return drawn;
}

// The calls that drew over Cell, for the message of a box drawn wrong.
std::string CallsOver(const TDrawTrace& Trace, const TRect& Cell)
{
    // Overlap is enough here, unlike in DrawnBox, so that a fill reaching past the cell and
    // covering its box shows up in the message.
    std::string s;
    for (const TDrawCall& c : Trace.Calls())
        if (c.Rect.Left < Cell.Right && c.Rect.Right > Cell.Left && c.Rect.Top < Cell.Bottom && c.Rect.Bottom > Cell.Top)
            s += (s.empty() ? "" : ", ") + c.Name + " (" + std::to_string(c.Rect.Left) + "," + std::to_string(c.Rect.Top) + "," + std::to_string(c.Rect.Right) + "," + std::to_string(c.Rect.Bottom) + ")" + (c.Text.empty() ? "" : " \"" + StringToUTF8(c.Text) + "\"");
    return " in (" + std::to_string(Cell.Left) + "," + std::to_string(Cell.Top) + "," + std::to_string(Cell.Right) + "," + std::to_string(Cell.Bottom) + ") (drawn over it: " + (s.empty() ? std::string("nothing") : s) + ")";
}

const char* StateName(std::optional<TIndicatorCheckState> S)
{
    if (!S)
        return "no box";
    return *S == TIndicatorCheckState::Checked ? "checked" : *S == TIndicatorCheckState::Grayed ? "grayed" : "unchecked";
}

} // namespace

std::string TTickModel::CheckDrawn(TTestDesktop& Desktop)
{
    if (!FGrid.MultiSelectCheckbox() || !FGrid.HandleAllocated() || !IsWindowVisible(FGrid.Handle()) ||
        !FGrid.Options().Contains(dgIndicator) || !FGrid.DataLink()->Active())
        return {};
    // The trace must exist before the repaint; Invalidate only marks the grid, and the painting
    // comes while the desktop pumps.
    TDrawTrace trace(static_cast<const TControl*>(&FGrid));
    FGrid.Invalidate();
    Desktop.PumpUntilIdle();
    std::string broken;
    // Read after the pump, because the messages handled there may change the list.
    const std::set<long long> ticked = Ticked(broken);
    if (!broken.empty())
        return broken;
    const int titles = FGrid.Options().Contains(dgTitles) ? 1 : 0;
    if (titles) {
        // Indexed by the header state's numeric value, so the table has to follow the order of
        // that enum.
        static constexpr TIndicatorCheckState painted[] = {TIndicatorCheckState::Unchecked, TIndicatorCheckState::Checked,
                                                          TIndicatorCheckState::Grayed};
        const TIndicatorCheckState want = painted[static_cast<int>(FGrid.HeaderCheckState())];
        const auto drawn = DrawnBox(trace, FGrid.CellRect(0, 0));
        if (drawn != want)
            return std::string("drawn: the header box is drawn ") + StateName(drawn) + ", its state is " + StateName(want) +
                   CallsOver(trace, FGrid.CellRect(0, 0));
    }
    TGridDataLink& link = *FGrid.DataLink();
    for (int r = 0; r < link.RecordCount(); ++r) {
        // Adds the title row back, the reverse of the subtraction in ExpectFrom. An empty
        // rectangle means the row has no cell on show, so no box is asked of it.
        const TRect cell = FGrid.CellRect(0, r + titles);
        if (cell.Right <= cell.Left || cell.Bottom <= cell.Top)
            continue;
        if (Data().State() == dsInsert && r == link.ActiveRecord())
            continue;
        const long long key = KeyAtRow(r);
        const auto want = ticked.count(key) ? TIndicatorCheckState::Checked : TIndicatorCheckState::Unchecked;
        const auto drawn = DrawnBox(trace, cell);
        // An empty optional differs from any state, so a box that was not drawn at all fails too.
        if (drawn != want)
            return "drawn: the box of data row " + std::to_string(r) + " (key " + std::to_string(key) + ") is drawn " +
                   StateName(drawn) + ", the list holds " + KeysText(ticked);
    }
    return {};
}
