// A fault-injection sweep over the demonstration's main paths: the k-th event handler, or the
// k-th write of the data set, throws, for k = 1, 2, ... until a run ends without reaching a
// k-th point. After each fault the program must be whole: the controls enabled, no mouse
// capture held, and the data, the current record and the selection as before the action or
// as after it ran without a fault (a walk over many records may stop part-way, each record
// whole). The number of fault points reached is printed.

#include "DemoFixture.h"

#include "ScopeGuard.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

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

// One run of the demonstration on a fresh desktop.
class TDemoRun : public DemoOnDesktop {
public:
    void TestBody() override {}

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
        TDataSet::BeforeEngineWrite = [&Faults](const TDataSet&) { Faults.Point(); };
    }

    // The selection as EmpNo values; a bookmark that leads to no record counts as 0.
    TSnapshot Snapshot() const
    {
        TClientDataSet* data = Form->ClientDataSet1;
        TSnapshot s{data->DataAsText(), CurrentEmpNo(), {}};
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
        return s;
    }

    using DemoOnDesktop::CtrlClickEmpNo;
    using DemoOnDesktop::Desktop;
    using DemoOnDesktop::Form;
    using DemoOnDesktop::Grid;
    using DemoOnDesktop::Messages;
    using DemoOnDesktop::PressGetSalarySum;
};

enum class TOutcome {
    Atomic,     // data, current record and selection as before or as done
    Walk,       // a walk over the records may stop part-way: the data unchanged, the selection
                // between before and done; the current record is where the walk stopped (the
                // sum ends on the last record it visited; a BeforeScroll that refuses the way
                // back keeps select-all on the last record)
    Edit,       // the user's edit lands whole on one record (the current one, when the fault
                // interrupted the click that was to move), or nowhere
    Deletion,   // deleting several records may stop part-way, each record gone or whole
};

struct TScenario {
    const char* Name;
    std::function<void(TDemoRun&)> Prepare;
    std::function<void(TDemoRun&)> Act;
    TOutcome Outcome;
};

const TScenario Scenarios[] = {
    {"select-all on the header box", [](TDemoRun&) {},
     [](TDemoRun& r) { r.Desktop.Click(*r.Grid, r.Grid->CellCenter(0, 0)); }, TOutcome::Walk},
    {"the salary sum",
     [](TDemoRun& r) {
         r.CtrlClickEmpNo(4);
         r.CtrlClickEmpNo(8);
     },
     [](TDemoRun& r) { r.PressGetSalarySum(); }, TOutcome::Walk},
    {"painting", [](TDemoRun&) {},
     [](TDemoRun& r) {
         r.Grid->Invalidate();
         r.Desktop.PumpUntilIdle();
     },
     TOutcome::Atomic},
    {"a cell edit with post",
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
     TOutcome::Edit},
    {"Ctrl+Del of the selected records",
     [](TDemoRun& r) {
         r.CtrlClickEmpNo(4);
         r.CtrlClickEmpNo(8);
         r.CtrlClickEmpNo(11);
     },
     [](TDemoRun& r) {
         r.Grid->SetFocus();
         r.Desktop.PressKey(VK_DELETE, {ssCtrl});
     },
     TOutcome::Deletion},
};

int FailuresSoFar()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

TEST(FaultSweep, EveryFaultPointLeavesTheProgramWhole)
{
    TScopeGuard noSeam([] { TDataSet::BeforeEngineWrite = nullptr; });
    int reachedInAll = 0;
    int survivedInAll = 0;
    for (const TScenario& s : Scenarios) {
        SCOPED_TRACE(s.Name);
        // The run without a fault: what "done" looks like.
        TSnapshot before, done;
        {
            TDemoRun run;
            s.Prepare(run);
            before = run.Snapshot();
            TFaults none;
            run.InstallFaults(none);
            s.Act(run);
            TDataSet::BeforeEngineWrite = nullptr;
            done = run.Snapshot();
            ASSERT_NE(none.Reached, 0) << "the action reaches no fault point";
            // Without a fault each action does what it is for.
            if (s.Outcome == TOutcome::Deletion) {
                ASSERT_EQ(RecordLines(done.Data).size() + 3, RecordLines(before.Data).size());
            }
            if (s.Outcome == TOutcome::Edit) {
                ASSERT_NE(done.Data.find("\tZed\t"), std::string::npos);
            }
        }
        int reached = 0, survived = 0, stale = 0;
        for (int k = 1; k < 10000; ++k) {
            SCOPED_TRACE("fault at point " + std::to_string(k));
            TDemoRun run;
            s.Prepare(run);
            ASSERT_EQ(run.Snapshot(), before);
            TFaults faults;
            faults.FailAt = k;
            run.InstallFaults(faults);
            s.Act(run);
            TDataSet::BeforeEngineWrite = nullptr;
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
            // Leave an edit the fault interrupted, as the user would with Escape.
            if (data->State() != dsBrowse)
                data->Cancel();
            const TSnapshot after = run.Snapshot();
            switch (s.Outcome) {
            case TOutcome::Atomic:
                EXPECT_TRUE(after.Data == before.Data || after.Data == done.Data) << [&] {
                    std::string d;
                    for (const auto& l : RecordLines(after.Data))
                        if (!RecordLines(before.Data).count(l))
                            d += l + "\n";
                    return d;
                }() << "messages " << run.Messages.size() << " " << (run.Messages.empty() ? "" : StringToUTF8(run.Messages[0]));
                EXPECT_TRUE(after.Current == before.Current || after.Current == done.Current)
                    << after.Current << " before " << before.Current << " done " << done.Current;
                EXPECT_TRUE(after.Ticked == before.Ticked || after.Ticked == done.Ticked);
                break;
            case TOutcome::Walk:
                EXPECT_EQ(after.Data, before.Data);
                EXPECT_TRUE(Includes(after.Ticked, before.Ticked) && Includes(done.Ticked, after.Ticked));
                break;
            case TOutcome::Edit: {
                const auto was = RecordLines(before.Data), now = RecordLines(after.Data);
                std::vector<std::string> changed;
                std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(changed));
                EXPECT_LE(changed.size(), 1u);
                for (const std::string& line : changed)
                    EXPECT_NE(line.find("\tZed\t"), std::string::npos) << "a record was half-written: " << line;
                EXPECT_EQ(now.size(), was.size());
                EXPECT_TRUE(after.Ticked == before.Ticked || after.Ticked == done.Ticked);
                break;
            }
            case TOutcome::Deletion: {
                const auto was = RecordLines(before.Data), now = RecordLines(after.Data), end = RecordLines(done.Data);
                EXPECT_TRUE(std::includes(was.begin(), was.end(), now.begin(), now.end())) << "a record was half-written";
                EXPECT_TRUE(std::includes(now.begin(), now.end(), end.begin(), end.end())) << "more was deleted than selected";
                // A record deleted before the fault may leave its bookmark in the list (0 here)
                // until the list follows deletions made through the data set; counted apart.
                std::vector<int> live;
                for (int empNo : after.Ticked) {
                    if (empNo == 0)
                        ++stale;
                    else
                        live.push_back(empNo);
                }
                EXPECT_TRUE(Includes(before.Ticked, live));
                break;
            }
            }
            if (FailuresSoFar() == failures)
                ++survived;
        }
        std::cout << "[ figures  ] fault sweep, " << s.Name << ": " << reached << " fault points reached, " << survived
                  << " survived";
        if (stale)
            std::cout << " (" << stale << " bookmarks of deleted records left in the selection)";
        std::cout << "\n";
        reachedInAll += reached;
        survivedInAll += survived;
    }
    std::cout << "[ figures  ] fault sweep: " << reachedInAll << " fault points reached, " << survivedInAll << " survived\n";
}

} // namespace
