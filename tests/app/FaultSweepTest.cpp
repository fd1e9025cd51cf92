// A fault-injection sweep over the demonstration's main paths: the k-th event handler, or the
// k-th write of the data set (failing in its engine, as on a full disk), throws, for k = 1, 2,
// ... until a run ends without reaching a k-th point. After each fault the program must be
// whole: the controls enabled, no mouse capture held, and the data, the current record and
// the selection as before the action or as after it ran without a fault (a walk over many
// records may stop part-way, each record whole). The date edit's paths (its calendar opened, a day picked, the drop-down closed) leave
// the text as it was or as picked, and the edit and its drop-down able to do it all again.
// The extended grid's paths (the pick list and the lookup list of its editor, a check-box cell
// of another row, a button cell) leave the field as it was or as chosen, the list closed and
// the box showing what the field holds, and the same action then succeeds.
// The number of fault points reached is printed.

#include "DemoFixture.h"

#include "DateUtils.h"
#include "ScopeGuard.h"
#include "TClientDataSet.h"
#include "TDBLookupListBox.h"
#include "TField.h"
#include "TZelDBGridInplaceEdit.h"
#include "WinApi.h"
#include "zelDBGrid.h"
#include "zelDateEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts the points a fault can come from and throws at the chosen one.
struct TFaults {
    int FailAt = 0;   // 0: none
    int Reached = 0;
    bool Fired = false;
    void Point()
    {
        if (++Reached == FailAt) {
            Fired = true;
            throw EDatabaseError(u"Injected fault " + IntToStr(FailAt));
        }
    }
};

// Puts a fault point in front of an event, keeping what it did.
template <typename... A>
void Guard(std::function<void(A...)>& Event, TFaults& Faults)
{
    Event = [Original = Event, &Faults](A... Args) {
        Faults.Point();
        if (Original)
            Original(std::forward<A>(Args)...);
    };
}

struct TSnapshot {
    std::string Data;
    int Current = 0;
    std::vector<int> Ticked;
    // The EmpNo of every record, in record order.
    std::vector<int> Records;
    // The date edit's text, where the run has one.
    String DateText;
    // The extended grid's OnButtonClick calls, where the run counts them.
    int ButtonClicks = 0;
    bool operator==(const TSnapshot&) const = default;
};

std::set<std::string> RecordLines(const std::string& Data)
{
    std::set<std::string> lines;
    std::istringstream in(Data);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("R\t", 0) == 0)
            lines.insert(line);
    return lines;
}

bool Includes(const std::vector<int>& Big, const std::vector<int>& Small)
{
    std::set<int> b(Big.begin(), Big.end());
    return std::all_of(Small.begin(), Small.end(), [&](int v) { return b.count(v) != 0; });
}

// The in-memory engine with a fault point in front of each write (a post, a delete), where
// a full disk or a refusing server would fail the write; unarmed, it writes as it always does.
class TSweepEngine : public TClientDataSet {
public:
    using Inherited = TClientDataSet;
    using Inherited::Inherited;

    TFaults* Faults = nullptr;

protected:
    long long EnginePost(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values) override
    {
        if (Faults)
            Faults->Point();
        return Inherited::EnginePost(Pos, InsertAt, Values);
    }
    void EngineDelete(long long Pos) override
    {
        if (Faults)
            Faults->Point();
        Inherited::EngineDelete(Pos);
    }
};

// One run of the demonstration on a fresh desktop, its table held by a sweep engine.
class TDemoRun : public DemoOnDesktop {
public:
    TDemoRun() { UseSweepEngine(); }
    void TestBody() override {}

    // The form's data set replaced by a sweep engine over the same table, under its name.
    void UseSweepEngine()
    {
        TClientDataSet* shipped = Form->ClientDataSet1;
        auto* engine = new TSweepEngine(Form);
        engine->SetData(shipped->DataAsText());
        engine->Open();
        Form->DataSource1->SetDataSet(engine);
        delete shipped;
        engine->SetName(u"ClientDataSet1");
        Form->ClientDataSet1 = engine;
        Engines.push_back(engine);
        Desktop.PumpUntilIdle();
    }
    // The engines' writes stop being fault points.
    void DisarmEngines()
    {
        for (TSweepEngine* e : Engines)
            e->Faults = nullptr;
    }

    void InstallFaults(TFaults& Faults)
    {
        TClientDataSet* d = Form->ClientDataSet1;
        for (auto* e : {&d->BeforeOpen, &d->AfterOpen, &d->BeforeClose, &d->AfterClose, &d->BeforeInsert, &d->AfterInsert,
                        &d->BeforeEdit, &d->AfterEdit, &d->BeforePost, &d->AfterPost, &d->BeforeCancel, &d->AfterCancel,
                        &d->BeforeDelete, &d->AfterDelete, &d->BeforeScroll, &d->AfterScroll})
            Guard(*e, Faults);
        for (TField* f : d->Fields())
            Guard(f->OnChange, Faults);
        Guard(Form->DataSource1->OnDataChange, Faults);
        Guard(Form->DataSource1->OnStateChange, Faults);
        Guard(Grid->OnDrawColumnCell, Faults);
        Guard(Grid->OnCellClick, Faults);
        Guard(Grid->OnColEnter, Faults);
        Guard(Grid->OnColExit, Faults);
        Guard(Grid->OnEnter, Faults);
        Guard(Grid->OnExit, Faults);
        Guard(Form->Button1->OnClick, Faults);
        zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
        Guard(zel->OnDrawColumnCell, Faults);
        Guard(zel->OnCellClick, Faults);
        Guard(zel->OnColEnter, Faults);
        Guard(zel->OnColExit, Faults);
        Guard(zel->OnEnter, Faults);
        Guard(zel->OnExit, Faults);
        Guard(zel->OnKeyDown, Faults);
        Guard(zel->OnKeyPress, Faults);
        Guard(zel->OnGetColumnColor, Faults);
        Guard(zel->OnCanEditCell, Faults);
        Guard(zel->OnButtonClick, Faults);
        if (Rooms)
            for (auto* e : {&Rooms->BeforeScroll, &Rooms->AfterScroll})
                Guard(*e, Faults);
        if (DateEdit) {
            auto& calendar = *DateEdit->DropDownWindow()->Calendar();
            for (TWinControl* c : std::initializer_list<TWinControl*>{DateEdit, &calendar, DateEdit->DropDownWindow()}) {
                Guard(c->OnEnter, Faults);
                Guard(c->OnExit, Faults);
                Guard(c->OnKeyDown, Faults);
                Guard(c->OnKeyPress, Faults);
                Guard(c->OnKeyUp, Faults);
            }
            for (TControl* c : std::initializer_list<TControl*>{DateEdit, &calendar, DateEdit->DropButton()}) {
                Guard(c->OnMouseDown, Faults);
                Guard(c->OnMouseUp, Faults);
                Guard(c->OnClick, Faults);
            }
            Guard(DateEdit->OnChange, Faults);
            Guard(calendar.OnChange, Faults);
            Guard(calendar.OnDateSelect, Faults);
        }
        for (TSweepEngine* e : Engines)
            e->Faults = &Faults;
    }

    // The selection as EmpNo values; a bookmark that leads to no record counts as 0.
    TSnapshot Snapshot() const
    {
        TClientDataSet* data = Form->ClientDataSet1;
        TSnapshot s{data->DataAsText(), CurrentEmpNo(), {}, {}, DateEdit ? DateEdit->Text() : String(), ButtonClicks};
        const TBookmark current = data->GetBookmark();
        data->DisableControls();
        TScopeGuard restore([&] {
            data->GotoBookmark(current);
            data->EnableControls();
        });
        TBookmarkList& list = *Grid->SelectedRows();
        for (int i = 0; i < list.Count(); ++i) {
            if (!data->BookmarkValid(list.Items(i))) {
                s.Ticked.push_back(0);
                continue;
            }
            data->GotoBookmark(list.Items(i));
            s.Ticked.push_back(data->FieldByName(u"EmpNo")->AsInteger());
        }
        for (data->First(); !data->EOF(); data->Next())
            s.Records.push_back(data->FieldByName(u"EmpNo")->AsInteger());
        return s;
    }

    // A date edit over the grid's top left corner, holding 21 December 2026; the calendar drops
    // over the grid.
    void AddDateEdit()
    {
        DateEdit = new zelDateEdit::TZelDateEdit(Form);
        DateEdit->SetParent(Form);
        DateEdit->SetBounds(200, 10, 140, 22);
        DateEdit->SetText(u"20261221");
        DateEdit->DropDownWindow()->Calendar()->SetToday(EncodeDate(2030, 5, 17));
        Desktop.PumpUntilIdle();
    }
    TPoint DateButtonCenter() const
    {
        const TRect r = DateEdit->ButtonRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Where the calendar shows Day once open, on the screen: learned (against the form, which
    // each run's desktop places anew) by the run without a fault, so that a run whose calendar
    // never opened clicks the same spot.
    TPoint DayOnScreen(TDateTime Day)
    {
        static std::map<TDateTime, TPoint> learned;
        auto& calendar = *DateEdit->DropDownWindow()->Calendar();
        if (!learned.count(Day) && DateEdit->DroppedDown())
            learned[Day] = Form->ScreenToClient(calendar.ClientToScreen(calendar.DayCenter(Day)));
        return Form->ClientToScreen(learned.at(Day));
    }
    // Learns where the calendar shows Day: opens it with the button and closes it again.
    void LearnDayOnScreen(TDateTime Day)
    {
        Desktop.Click(*DateEdit, DateButtonCenter());
        ASSERT_TRUE(DateEdit->DroppedDown());
        DayOnScreen(Day);
        Desktop.PressKey(VK_ESCAPE);
    }

    // The extended grid in DBGrid1's place, editing, its columns as they come from the fields.
    zelDBGrid::TZelDBGrid* ShowExtendedGrid()
    {
        zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
        Grid->Hide();
        zel->SetOptions(zel->Options().Include(dgEditing));
        zel->SetFocus();
        Desktop.PumpUntilIdle();
        return zel;
    }
    zelDBGrid::TZelColumn* ZelColumn(const char16_t* FieldName) const
    {
        TDBGridColumns& columns = *Form->ZelDBGrid1->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns.Items(i)->FieldName() == FieldName)
                return static_cast<zelDBGrid::TZelColumn*>(columns.Items(i));
        throw EListError(u"no column of field " + String(FieldName));
    }
    // The grid column of FieldName's column.
    int ZelCol(const char16_t* FieldName) const { return ZelColumn(FieldName)->Index() + 1; }
    zelDBGrid::TZelDBGridInplaceEdit* ZelEditor() const
    {
        return dynamic_cast<zelDBGrid::TZelDBGridInplaceEdit*>(Form->ZelDBGrid1->InplaceEditor());
    }
    // Whether the extended grid's editor is open over FieldName's column: keys meant for its
    // list would move the grid instead when a fault left the editor elsewhere or closed.
    bool EditingField(const char16_t* FieldName) const
    {
        zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
        zelDBGrid::TZelDBGridInplaceEdit* editor = ZelEditor();
        return editor && editor->Visible() && zel->SelectedIndex() >= 0 && zel->SelectedColumn()->FieldName() == FieldName;
    }
    // The check box the extended grid lays over its current cell.
    zelDBGrid::TGridCheckBox* ZelCheckBox() const
    {
        zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
        for (int i = 0; i < zel->ControlCount(); ++i)
            if (auto* box = dynamic_cast<zelDBGrid::TGridCheckBox*>(zel->Controls(i)))
                return box;
        return nullptr;
    }
    // A lookup field "Room" over PhoneExt, through a small table of rooms: the employee table
    // reopened with persistent fields.
    void AddRoomLookup()
    {
        Rooms = new TSweepEngine(Form);
        Engines.push_back(Rooms);
        Rooms->FieldDefs().Add(u"Ext", ftString, 4);
        Rooms->FieldDefs().Add(u"Room", ftString, 10);
        Rooms->CreateDataSet();
        for (auto [ext, room] : {std::pair{u"22", u"North"}, std::pair{u"250", u"South"}, std::pair{u"410", u"East"}}) {
            Rooms->Append();
            Rooms->FieldByName(u"Ext")->SetAsString(ext);
            Rooms->FieldByName(u"Room")->SetAsString(room);
            Rooms->Post();
        }
        Rooms->First();
        TClientDataSet* data = Form->ClientDataSet1;
        data->Close();
        for (int i = 0; i < data->FieldDefs().Count(); ++i) {
            const TFieldDef& def = data->FieldDefs()[i];
            TField* f = CreateFieldOfType(Form, def.DataType);
            f->SetFieldName(def.Name);
            f->SetSize(def.Size);
            f->SetDataSet(data);
        }
        auto* room = new TStringField(Form);
        room->SetFieldName(u"Room");
        room->SetSize(10);
        room->SetFieldKind(fkLookup);
        room->SetLookupDataSet(Rooms);
        room->SetLookupKeyFields(u"Ext");
        room->SetLookupResultField(u"Room");
        room->SetKeyFields(u"PhoneExt");
        room->SetDataSet(data);
        data->Open();
        Desktop.PumpUntilIdle();
    }
    // A button column on FirstName whose clicks are counted, a check-box column on LastName.
    void AddControlColumns()
    {
        ZelColumn(u"FirstName")->SetControlStyle(zelDBGrid::csButton);
        Form->ZelDBGrid1->OnButtonClick = [this](TObject*) { ++ButtonClicks; };
        zelDBGrid::TZelColumn* box = ZelColumn(u"LastName");
        box->SetValueChecked(u"Yes");
        box->SetValueUnchecked(u"No");
        box->SetControlStyle(zelDBGrid::csCheckBox);
        Form->ZelDBGrid1->Invalidate();
        Desktop.PumpUntilIdle();
    }
    TPoint ZelBoxCenter(const char16_t* FieldName, int Row) const
    {
        const TRect r = Form->ZelDBGrid1->GetCheckBoxRect(Form->ZelDBGrid1->CellRect(ZelCol(FieldName), Row));
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    zelDateEdit::TZelDateEdit* DateEdit = nullptr;
    TSweepEngine* Rooms = nullptr;
    int ButtonClicks = 0;
    // Every data set of the run.
    std::vector<TSweepEngine*> Engines;

    using DemoOnDesktop::CtrlClickEmpNo;
    using DemoOnDesktop::Desktop;
    using DemoOnDesktop::Form;
    using DemoOnDesktop::Grid;
    using DemoOnDesktop::Messages;
    using DemoOnDesktop::PressGetSalarySum;
};

struct TScenario;

// One run after its fault, as an outcome's checker sees it.
struct TFaultedRun {
    const TScenario& Scenario;
    TDemoRun& Run;
    const TSnapshot& Before;
    const TSnapshot& Done;

    // Leaves an edit the fault interrupted, as the user would with Escape; then what is left.
    TSnapshot Settle() const
    {
        TClientDataSet* data = Run.Form->ClientDataSet1;
        if (data->State() != dsBrowse)
            data->Cancel();
        return Run.Snapshot();
    }
};

// What a scenario's action must leave: CheckDone looks at the run without a fault (that the
// action did what it is for; may be empty), CheckFault at each run after its fault.
struct TOutcome {
    void (*CheckDone)(TDemoRun& Run, const TSnapshot& Before, const TSnapshot& Done);
    void (*CheckFault)(const TFaultedRun& Faulted);
};

struct TScenario {
    // The CTest name's last part.
    const char* Key;
    const char* Name;
    std::function<void(TDemoRun&)> Prepare;
    std::function<void(TDemoRun&)> Act;
    TOutcome Outcome;
    // What the date edit holds once the action is done; empty where the run has none.
    String DateDone;
    // The action stores its change in one go, so a fault leaves no unposted change behind.
    bool ClickStoresWhole = false;
};

void PrintTo(const TScenario& Scenario, std::ostream* Out)
{
    *Out << Scenario.Name;
}

// The record lines of After that Before does not have.
std::string NewRecordLines(const TSnapshot& Before, const TSnapshot& After)
{
    std::string d;
    for (const auto& l : RecordLines(After.Data))
        if (!RecordLines(Before.Data).count(l))
            d += l + "\n";
    return d;
}

// Data, current record and selection as before or as done.
void CheckAtomic(const TFaultedRun& f)
{
    const TSnapshot after = f.Settle();
    const std::vector<String>& messages = f.Run.Messages;
    EXPECT_TRUE(after.Data == f.Before.Data || after.Data == f.Done.Data)
        << NewRecordLines(f.Before, after) << "messages " << messages.size() << " "
        << (messages.empty() ? "" : StringToUTF8(messages[0]));
    EXPECT_TRUE(after.Current == f.Before.Current || after.Current == f.Done.Current)
        << after.Current << " before " << f.Before.Current << " done " << f.Done.Current;
    EXPECT_TRUE(after.Ticked == f.Before.Ticked || after.Ticked == f.Done.Ticked);
}

// A walk over the records may stop part-way: the data unchanged, the selection between before
// and done. The current record is where the walk stopped (the sum ends on the last record it
// visited; a BeforeScroll that refuses the way back keeps select-all on the last record).
void CheckWalk(const TFaultedRun& f)
{
    const TSnapshot after = f.Settle();
    EXPECT_EQ(after.Data, f.Before.Data);
    EXPECT_TRUE(Includes(after.Ticked, f.Before.Ticked) && Includes(f.Done.Ticked, after.Ticked));
}

void EditDone(TDemoRun&, const TSnapshot&, const TSnapshot& Done)
{
    ASSERT_NE(Done.Data.find("\tZed\t"), std::string::npos);
}

// The user's edit lands whole on one record (the current one, when the fault interrupted the
// click that was to move), or nowhere.
void CheckEdit(const TFaultedRun& f)
{
    const TSnapshot after = f.Settle();
    const auto was = RecordLines(f.Before.Data), now = RecordLines(after.Data);
    std::vector<std::string> changed;
    std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(changed));
    EXPECT_LE(changed.size(), 1u);
    for (const std::string& line : changed)
        EXPECT_NE(line.find("\tZed\t"), std::string::npos) << "a record was half-written: " << line;
    EXPECT_EQ(now.size(), was.size());
    EXPECT_TRUE(after.Ticked == f.Before.Ticked || after.Ticked == f.Done.Ticked);
}

void DeletionDone(TDemoRun&, const TSnapshot& Before, const TSnapshot& Done)
{
    ASSERT_EQ(RecordLines(Done.Data).size() + 3, RecordLines(Before.Data).size());
}

// Deleting several records may stop part-way, each record gone or whole.
void CheckDeletion(const TFaultedRun& f)
{
    const TSnapshot after = f.Settle();
    const auto was = RecordLines(f.Before.Data), now = RecordLines(after.Data), end = RecordLines(f.Done.Data);
    EXPECT_TRUE(std::includes(was.begin(), was.end(), now.begin(), now.end())) << "a record was half-written";
    EXPECT_TRUE(std::includes(now.begin(), now.end(), end.begin(), end.end())) << "more was deleted than selected";
    // The list follows the records exactly: every record deleted before the fault has left it,
    // every selected record still there is still listed.
    std::vector<int> stillThere;
    std::set<int> records(after.Records.begin(), after.Records.end());
    for (int empNo : f.Before.Ticked)
        if (records.count(empNo))
            stillThere.push_back(empNo);
    EXPECT_TRUE(after.Ticked == stillThere || after.Ticked == f.Done.Ticked)
        << ::testing::PrintToString(after.Ticked) << " listed; selected and still there: " << ::testing::PrintToString(stillThere);
}

// The faulted runs pick 3 December again and click where the run without a fault showed it.
void DateEditDone(TDemoRun& Run, const TSnapshot&, const TSnapshot&)
{
    Run.LearnDayOnScreen(EncodeDate(2026, 12, 3));
}

// The data as before; the date edit's text as before or as picked, its drop-down closed, and a
// pick works again afterwards.
void CheckDateEdit(const TFaultedRun& f)
{
    const TSnapshot after = f.Settle();
    TDemoRun& run = f.Run;
    EXPECT_EQ(after.Data, f.Before.Data);
    EXPECT_TRUE(after.DateText == f.Before.DateText || after.DateText == f.Done.DateText) << StringToUTF8(after.DateText);
    zelDateEdit::TZelDateEdit& edit = *run.DateEdit;
    EXPECT_FALSE(edit.DroppedDown()) << "the calendar stayed open";
    EXPECT_EQ(edit.DropButton()->Down(), edit.DroppedDown());
    // Whatever was left, the user closes it and picks a day again.
    if (edit.DroppedDown())
        run.Desktop.PressKey(VK_ESCAPE);
    run.Desktop.Click(edit, run.DateButtonCenter());
    EXPECT_TRUE(edit.DroppedDown());
    EXPECT_EQ(GetCaptureControl(), edit.DropDownWindow()->Calendar());
    auto& calendar = *edit.DropDownWindow()->Calendar();
    EXPECT_EQ(calendar.ClientToScreen(calendar.DayCenter(EncodeDate(2026, 12, 3))), run.DayOnScreen(EncodeDate(2026, 12, 3)))
        << "the calendar opened elsewhere than without a fault";
    run.Desktop.Click(calendar, calendar.DayCenter(EncodeDate(2026, 12, 3)));
    EXPECT_FALSE(edit.DroppedDown());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(edit.Text(), u"20261203");
}

void ZelGridDone(TDemoRun& Run, const TSnapshot& Before, const TSnapshot& Done)
{
    ASSERT_TRUE(Done.Data != Before.Data || Done.ButtonClicks == 1) << "the extended grid's action did nothing";
    ASSERT_TRUE(Run.Messages.empty()) << StringToUTF8(Run.Messages[0]);
}

// The extended grid: the field as before or as chosen, the editor's list closed, the check box
// showing the field; from "as before" the same action then succeeds.
void CheckZelGrid(const TFaultedRun& f)
{
    TDemoRun& run = f.Run;
    zelDBGrid::TZelDBGrid* zel = run.Form->ZelDBGrid1;
    TClientDataSet* data = run.Form->ClientDataSet1;
    if (auto* editor = run.ZelEditor()) {
        EXPECT_FALSE(editor->ListVisible()) << "the editor's list stayed open";
    }
    zelDBGrid::TGridCheckBox* box = run.ZelCheckBox();
    if (box && box->Visible() && zel->SelectedIndex() >= 0) {
        EXPECT_EQ(box->State(), zel->GetFieldCheckState(zel->SelectedColumn())) << "the check box shows what the field does not hold";
    }
    // A click is no typing: what it failed to store is not left pending.
    if (f.Scenario.ClickStoresWhole) {
        EXPECT_FALSE(data->Modified()) << "the record was left changed in edit mode";
    }
    const TSnapshot after = f.Settle();
    EXPECT_TRUE(after.Data == f.Before.Data || after.Data == f.Done.Data) << NewRecordLines(f.Before, after);
    EXPECT_TRUE(after.Current == f.Before.Current || after.Current == f.Done.Current);
    EXPECT_TRUE(after.ButtonClicks == f.Before.ButtonClicks || after.ButtonClicks == f.Done.ButtonClicks);
    // Undone, the same action then does what it is for.
    if (after.Data == f.Before.Data && after.ButtonClicks == f.Before.ButtonClicks) {
        const std::size_t shown = run.Messages.size();
        // From the first page, as the action began.
        data->First();
        run.Desktop.PumpUntilIdle();
        f.Scenario.Act(run);
        if (data->State() != dsBrowse && !data->Modified())
            data->Cancel();
        const TSnapshot again = run.Snapshot();
        EXPECT_EQ(again.Data, f.Done.Data) << "the action fails after the fault";
        EXPECT_EQ(again.ButtonClicks, f.Done.ButtonClicks);
        EXPECT_EQ(run.Messages.size(), shown);
        EXPECT_EQ(GetCaptureControl(), nullptr);
    }
}

namespace Outcomes {
constexpr TOutcome Atomic{nullptr, CheckAtomic};
constexpr TOutcome Walk{nullptr, CheckWalk};
constexpr TOutcome Edit{EditDone, CheckEdit};
constexpr TOutcome Deletion{DeletionDone, CheckDeletion};
constexpr TOutcome DateEdit{DateEditDone, CheckDateEdit};
constexpr TOutcome ZelGrid{ZelGridDone, CheckZelGrid};
} // namespace Outcomes

const TScenario Scenarios[] = {
    {"SelectAllOnTheHeaderBox", "select-all on the header box", [](TDemoRun&) {},
     [](TDemoRun& r) { r.Desktop.Click(*r.Grid, r.Grid->CellCenter(0, 0)); }, Outcomes::Walk, {}},
    {"SalarySum", "the salary sum",
     [](TDemoRun& r) {
         r.CtrlClickEmpNo(4);
         r.CtrlClickEmpNo(8);
     },
     [](TDemoRun& r) { r.PressGetSalarySum(); }, Outcomes::Walk, {}},
    {"Painting", "painting", [](TDemoRun&) {},
     [](TDemoRun& r) {
         r.Grid->Invalidate();
         r.Desktop.PumpUntilIdle();
     },
     Outcomes::Atomic, {}},
    {"CellEditWithPost", "a cell edit with post",
     [](TDemoRun& r) {
         r.Grid->SetOptions(r.Grid->Options().Include(dgEditing));
         r.Desktop.PumpUntilIdle();
     },
     [](TDemoRun& r) {
         r.Desktop.Click(*r.Grid, r.Grid->CellCenter(2, 3));
         r.Grid->SetSelectedField(r.Form->ClientDataSet1->FieldByName(u"LastName"));
         r.Desktop.Type(u"Zed");
         r.Desktop.PressKey(VK_RETURN);
     },
     Outcomes::Edit, {}},
    {"CtrlDelOfTheSelectedRecords", "Ctrl+Del of the selected records",
     [](TDemoRun& r) {
         r.CtrlClickEmpNo(4);
         r.CtrlClickEmpNo(8);
         r.CtrlClickEmpNo(11);
     },
     [](TDemoRun& r) {
         r.Grid->SetFocus();
         r.Desktop.PressKey(VK_DELETE, {ssCtrl});
     },
     Outcomes::Deletion, {}},
    {"DateEditButtonThenADay", "the date edit: the button opens the calendar, a click picks a day", [](TDemoRun& r) { r.AddDateEdit(); },
     [](TDemoRun& r) {
         r.Desktop.Click(*r.DateEdit, r.DateButtonCenter());
         r.Desktop.Click(r.DayOnScreen(EncodeDate(2026, 12, 3)));
     },
     Outcomes::DateEdit, u"20261203"},
    {"DateEditAltDownArrowEnter", "the date edit: Alt+Down opens, an arrow moves the day, Enter picks it", [](TDemoRun& r) { r.AddDateEdit(); },
     [](TDemoRun& r) {
         r.Desktop.Click(*r.DateEdit, {10, 10});
         r.Desktop.PressKey(VK_DOWN, {ssAlt});
         r.Desktop.PressKey(VK_RIGHT);
         r.Desktop.PressKey(VK_RETURN);
     },
     Outcomes::DateEdit, u"20261222"},
    {"DropDownF4SwitchAwayButtonEscape", "the drop-down window: F4 opens, switching away closes, the button opens, Escape closes",
     [](TDemoRun& r) { r.AddDateEdit(); },
     [](TDemoRun& r) {
         r.Desktop.Click(*r.DateEdit, {10, 10});
         r.Desktop.PressKey(VK_F4);
         r.Desktop.DeactivateApp();
         r.Desktop.ActivateApp();
         r.Desktop.Click(*r.DateEdit, r.DateButtonCenter());
         r.Desktop.PressKey(VK_ESCAPE);
     },
     Outcomes::DateEdit, u"20261221"},
    {"ExtendedGridPickList", "the extended grid: the pick list drops down (Alt+Down), an entry is chosen, Enter accepts and posts",
     [](TDemoRun& r) {
         r.ShowExtendedGrid();
         auto* list = r.ZelColumn(u"LastName")->PickList();
         list->Add(u"Adams");
         list->Add(u"Baker");
     },
     [](TDemoRun& r) {
         zelDBGrid::TZelDBGrid* zel = r.Form->ZelDBGrid1;
         r.Desktop.AdvanceClock(600);
         r.Desktop.Click(*zel, zel->CellCenter(r.ZelCol(u"LastName"), 3));
         r.Desktop.PressKey(VK_F2);
         zelDBGrid::TZelDBGridInplaceEdit* editor = r.ZelEditor();
         if (!r.EditingField(u"LastName"))
             return;
         r.Desktop.PressKey(VK_DOWN, {ssAlt});
         if (!editor->ListVisible())
             return;
         r.Desktop.PressKey(VK_DOWN);
         r.Desktop.PressKey(VK_DOWN);
         r.Desktop.PressKey(VK_RETURN);
         r.Desktop.PressKey(VK_RETURN);
     },
     Outcomes::ZelGrid, {}},
    {"ExtendedGridLookupList", "the extended grid: the editor's button drops the lookup list, a click writes the key, Enter posts",
     [](TDemoRun& r) {
         r.AddRoomLookup();
         r.ShowExtendedGrid();
     },
     [](TDemoRun& r) {
         zelDBGrid::TZelDBGrid* zel = r.Form->ZelDBGrid1;
         r.Desktop.AdvanceClock(600);
         r.Desktop.Click(*zel, zel->CellCenter(r.ZelCol(u"Room"), 2));
         r.Desktop.PressKey(VK_F2);
         zelDBGrid::TZelDBGridInplaceEdit* editor = r.ZelEditor();
         if (!r.EditingField(u"Room"))
             return;
         const TRect b = editor->ButtonRect();
         r.Desktop.Click(*editor, {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2});
         if (!editor->ListVisible())
             return;
         TDBLookupListBox* list = editor->DataList();
         const int h = list->ItemHeight();
         r.Desktop.Click(*list, {list->ClientWidth() / 2, 1 + 2 * h + h / 2});
         r.Desktop.PressKey(VK_RETURN);
     },
     Outcomes::ZelGrid, {}},
    {"ExtendedGridCheckBoxOfAnotherRow", "the extended grid: a click on another row's check box writes, posts and edits again", [](TDemoRun& r) {
         r.ShowExtendedGrid();
         r.AddControlColumns();
     },
     [](TDemoRun& r) {
         r.Desktop.AdvanceClock(600);
         r.Desktop.Click(*r.Form->ZelDBGrid1, r.ZelBoxCenter(u"LastName", 3));
     },
     Outcomes::ZelGrid, {}, true},
    {"ExtendedGridButtonCell", "the extended grid: a click on a button cell fires OnButtonClick", [](TDemoRun& r) {
         r.ShowExtendedGrid();
         r.AddControlColumns();
     },
     [](TDemoRun& r) {
         zelDBGrid::TZelDBGrid* zel = r.Form->ZelDBGrid1;
         r.Desktop.AdvanceClock(600);
         r.Desktop.Click(*zel, zel->CellCenter(r.ZelCol(u"FirstName"), 2));
     },
     Outcomes::ZelGrid, {}},
};

int FailuresSoFar()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

class FaultSweep : public ::testing::TestWithParam<TScenario> {
protected:
    static void TearDownTestSuite()
    {
        std::cout << "[ figures  ] fault sweep, " << ScenariosRun << " scenarios: " << ReachedInAll << " fault points reached, "
                  << SurvivedInAll << " survived\n";
    }
    static inline int ScenariosRun = 0;
    static inline int ReachedInAll = 0;
    static inline int SurvivedInAll = 0;
};

TEST_P(FaultSweep, EveryFaultPointLeavesTheProgramWhole)
{
    const TScenario& s = GetParam();
    SCOPED_TRACE(s.Name);
    // The run without a fault: what "done" looks like.
    TSnapshot before, done;
    {
        TFaults none;
        TDemoRun run;
        s.Prepare(run);
        before = run.Snapshot();
        run.InstallFaults(none);
        s.Act(run);
        run.DisarmEngines();
        done = run.Snapshot();
        ASSERT_NE(none.Reached, 0) << "the action reaches no fault point";
        // Without a fault each action does what it is for.
        EXPECT_EQ(done.DateText, s.DateDone);
        if (s.Outcome.CheckDone)
            s.Outcome.CheckDone(run, before, done);
        if (HasFatalFailure())
            return;
    }
    int reached = 0, survived = 0;
    for (int k = 1; k < 10000; ++k) {
        SCOPED_TRACE("fault at point " + std::to_string(k));
        // Declared before the run, whose handlers count on it until the run is gone.
        TFaults faults;
        TDemoRun run;
        s.Prepare(run);
        ASSERT_EQ(run.Snapshot(), before);
        faults.FailAt = k;
        run.InstallFaults(faults);
        s.Act(run);
        run.DisarmEngines();
        faults.FailAt = 0;
        run.Desktop.PumpUntilIdle();
        if (!faults.Fired)
            break;
        ++reached;
        const int failures = FailuresSoFar();
        TClientDataSet* data = run.Form->ClientDataSet1;
        EXPECT_FALSE(data->ControlsDisabled());
        EXPECT_TRUE(run.Form->Button1->Enabled());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetCaptureControl(), nullptr);
        // The fault was reported, not swallowed.
        EXPECT_FALSE(run.Messages.empty());
        s.Outcome.CheckFault({s, run, before, done});
        if (FailuresSoFar() == failures)
            ++survived;
    }
    std::cout << "[ figures  ] fault sweep, " << s.Name << ": " << reached << " fault points reached, " << survived
              << " survived\n";
    ++ScenariosRun;
    ReachedInAll += reached;
    SurvivedInAll += survived;
}

INSTANTIATE_TEST_SUITE_P(Demo, FaultSweep, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<TScenario>& Info) { return std::string(Info.param.Key); });

} // namespace
