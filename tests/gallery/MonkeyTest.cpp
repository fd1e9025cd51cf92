// The seeded random-input run over the gallery: the employee grid with its editors, lists and
// button cells, the owner-drawn controls, the date edit and its calendar, the looks, the
// department grid. After every event: no exception reported but the refusals of what the user
// typed, no capture held with the buttons up but by a pop-up that shows, both grids' ticks as
// the tick model reads them (and as the event's rule says, where one does), the status line
// giving the count and the sum over the data of the ticked records, and now and then the
// boxes as drawn.

#include "GalleryFixture.h"

#include "Monkey.h"
#include "SysUtils.h"
#include "TMessageForm.h"
#include "TickModel.h"
#include "WinApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

struct TFigures {
    int Rules = 0, Statuses = 0, Dialogs = 0, Refusals = 0, Drawings = 0, MostTicked = 0;
} Figures;

// What the gallery says when it refuses a value the user typed or picked: reports of those are
// the program at work. Any other report is a fault.
bool IsRefusal(const String& Message)
{
    static const char16_t* const refusals[] = {
        u"is not a value of lookup field",
        u"is not a valid floating point value",
        u"is not a valid integer value",
        u"is not a valid date",
        u"Key violation: a record with",
    };
    for (const char16_t* r : refusals)
        if (Message.find(r) != String::npos)
            return true;
    return false;
}

class TGalleryProgram : public GalleryOnDesktop, public TMonkeyProgram {
public:
    TGalleryProgram()
    {
        GalleryOnDesktop::Desktop.AfterEachAction = nullptr;
        AnswerTheApplication(GalleryOnDesktop::Desktop.Backend(), Messages);
        FTicks = std::make_unique<TTickModel>(*Grid, u"EmpNo", u"Salary");
        FTicks->SpaceIsTheCells = [this] { return Grid->CurrentCellTakesKey(VK_SPACE, {}); };
        FDepartments = std::make_unique<TTickModel>(*Form->DepartmentGrid, u"DeptNo");
    }
    ~TGalleryProgram() override
    {
        FDepartments.reset();
        FTicks.reset();
        StopAnswering();
    }
    void TestBody() override {}

    TTestDesktop& Desktop() override { return GalleryOnDesktop::Desktop; }
    TRect Area() override { return Form->BoundsRect(); }
    std::vector<TPoint> Spots() override { return {Grid->ClientToScreen(Grid->CellCenter(0, 0))}; }

    void Before(const TMonkeyEvent& E) override
    {
        FMessagesBefore = Messages.size();
        FReports.clear();
        for (TTickModel* model : {FTicks.get(), FDepartments.get()})
            if (model->ExpectFrom(E, Form->Handle()))
                ++Figures.Rules;
    }

    std::string Check(const TMonkeyEvent& E) override
    {
        if (!FStuck.empty())
            return "dialog: neither Enter nor Escape closes \"" + StringToUTF8(FStuck) + "\"";
        for (const String& report : FReports) {
            if (!IsRefusal(report))
                return "report: the program reported \"" + StringToUTF8(report) + "\"";
            ++Figures.Refusals;
            if (std::getenv("TICKROW_MONKEY_TRACE"))
                std::cerr << "refusal: " << StringToUTF8(report) << "\n";
        }
        // A refusal stops what the event was doing: no rule foretells the ticks then.
        if (!FReports.empty())
            for (TTickModel* model : {FTicks.get(), FDepartments.get()})
                model->ExpectNothing();
        FReports.clear();
        if (std::string held = CaptureLeftHeld(Form->Handle()); !held.empty())
            return held;
        for (TTickModel* model : {FTicks.get(), FDepartments.get()})
            if (std::string broken = model->Check(); !broken.empty())
                return broken;
        TDataSet& data = *Form->Data();
        std::string broken;
        const std::set<long long> ticked = FTicks->Ticked(broken);
        // An edit under way may hold a salary the total learns of only when it is posted.
        if (data.State() == dsBrowse) {
            ++Figures.Statuses;
            const int count = static_cast<int>(ticked.size());
            const String want = IntToStr(count) + (count == 1 ? u" record ticked" : u" records ticked") + u", salary sum " +
                                FloatToStr(FTicks->SumOf(ticked, TTickModel::TSum::Exact), FormatSettings);
            if (Form->StatusLine->Caption() != want)
                return "status: the line says \"" + StringToUTF8(Form->StatusLine->Caption()) + "\", the ticked records " +
                       KeysText(ticked) + " make \"" + StringToUTF8(want) + "\"";
        }
        if (std::getenv("TICKROW_MONKEY_TRACE"))
            std::cerr << "T " << E.Describe() << " | state " << static_cast<int>(data.State()) << " key " << FTicks->CurrentKey()
                      << " salary " << StringToUTF8(data.FieldByName(u"Salary")->DisplayText()) << " editor " << Grid->EditorMode()
                      << " ticks " << KeysText(ticked) << " status " << StringToUTF8(Form->StatusLine->Caption()) << "\n";
        Figures.Dialogs += static_cast<int>(Messages.size() - FMessagesBefore);
        Figures.MostTicked = std::max(Figures.MostTicked, static_cast<int>(ticked.size()));
        if (++FEvents % 8 == 0) {
            ++Figures.Drawings;
            for (TTickModel* model : {FTicks.get(), FDepartments.get()})
                if (std::string drawn = model->CheckDrawn(GalleryOnDesktop::Desktop); !drawn.empty())
                    return drawn;
        }
        return {};
    }

private:
    std::unique_ptr<TTickModel> FTicks, FDepartments;
    std::size_t FMessagesBefore = 0;
    int FEvents = 0;
};

TEST(Monkey, Gallery)
{
    TMonkeyRun run(4000, MonkeyDefaultEvents(), [] { return std::make_unique<TGalleryProgram>(); });
    const TMonkeyReport report = run.Run();
    std::cout << "[ figures  ] monkey, the gallery: " << report.EventsRun << " events from seed " << run.Seed() << ", "
              << Figures.Rules << " ticks foretold by a rule, " << Figures.Statuses << " status lines, " << Figures.Dialogs
              << " dialogs, " << Figures.Refusals << " refusals of typed values, " << Figures.Drawings
              << " drawings checked, at most " << Figures.MostTicked << " ticked\n";
    EXPECT_EQ(report.Failure, "");
}

} // namespace
