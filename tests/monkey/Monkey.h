#pragma once
// A seeded random stream of user input (clicks anywhere, drags, the wheel, keys, typed text)
// over one program on the headless desktop, with the program's model checked after every
// event. A stream that breaks a rule is shortened by replaying subsets of its events on a
// fresh program (delta debugging, bounded) and reported with its seed.
//
//   TMonkeyRun run{Seed, Events, [] { return std::make_unique<TMyProgram>(); }};
//   const TMonkeyReport report = run.Run();
//   EXPECT_TRUE(report.Failure.empty()) << report.Failure;
//
// TICKROW_MONKEY_SEED and TICKROW_MONKEY_EVENTS set the seed and the count; the programs' runs
// print their state after each event to standard error when TICKROW_MONKEY_TRACE is set.

#include "DesktopFixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TMonkeyEvent {
    enum class TKind { Click, DoubleClick, Drag, Move, Wheel, Key, Type };
    TKind Kind = TKind::Click;
    // The virtual clock moves on by this much before the event (double clicks need it short).
    std::uint64_t PauseMs = 0;
    // From the top left of the program's Area.
    TPoint At, To;
    TMouseButton Button = mbLeft;
    TShiftState Shift;
    WORD Key = 0;
    int Delta = 0;
    String Text;
    // How the dialogs the event brings up are answered: bit k, Enter (0) or Escape (1), for
    // the k-th time a dialog waits, so a replay answers as the first run did.
    std::uint32_t Answers = 0;

    std::string Describe() const;
};

// One program under the stream, made afresh for every run and replay.
class TMonkeyProgram {
public:
    virtual ~TMonkeyProgram() = default;
    virtual TTestDesktop& Desktop() = 0;
    // Where clicks aim, in screen coordinates: the main form (the same size in every run).
    virtual TRect Area() = 0;
    // Spots worth more than chance (a button the program is about): clicked now and then.
    virtual std::vector<TPoint> Spots() { return {}; }
    // Before each event (its points on the screen), so the model can say what it is to do.
    virtual void Before(const TMonkeyEvent&) {}
    // After each event: the first rule the program breaks ("rule: detail"), or empty.
    virtual std::string Check(const TMonkeyEvent&) = 0;

    // For the program's dialog handler: Enter or Escape for the next wait of a dialog; Enter
    // less often for a question whose yes destroys (a deletion).
    WORD NextAnswer(bool Destructive = false);
    // Dialog waits within the current event; a dialog that waits on and on is a failure.
    int Waits() const { return FWaits; }
    void StartEvent(const TMonkeyEvent& Event);

protected:
    // Answers the application for the run: its exception reports go to FReports; each dialog's
    // message goes to Messages and is answered through Backend with NextAnswer, and one that
    // waits on and on is cancelled and kept in FStuck. StopAnswering hands both events back.
    void AnswerTheApplication(THeadlessBackend& Backend, std::vector<String>& Messages);
    void StopAnswering();
    std::vector<String> FReports;
    String FStuck;

private:
    std::uint32_t FAnswers = 0;
    int FWaits = 0;
};

using TMonkeyFactory = std::function<std::unique_ptr<TMonkeyProgram>()>;

struct TMonkeyReport {
    int EventsRun = 0;
    // Empty when every event kept the rules; else the seed, the rule and the shortened events.
    std::string Failure;
};

class TMonkeyRun {
public:
    // Environment variables TICKROW_MONKEY_SEED and TICKROW_MONKEY_EVENTS override the seed
    // and the count; the stream goes in episodes of EpisodeLength events on a fresh program,
    // episode k from seed Seed + k, so that any failure replays from one seed.
    TMonkeyRun(std::uint64_t Seed, int Events, TMonkeyFactory Factory);

    static constexpr int EpisodeLength = 400;
    // Replays allowed for shortening one failure.
    static constexpr int ShorteningBudget = 150;

    TMonkeyReport Run();
    std::uint64_t Seed() const { return FSeed; }
    int Events() const { return FEvents; }

    static std::vector<TMonkeyEvent> Stream(std::uint64_t Seed, int Count, TRect Area, const std::vector<TPoint>& Spots);

private:
    struct TOutcome {
        int FailedAt = -1;
        std::string Rule, Detail;
    };
    TOutcome Replay(const std::vector<TMonkeyEvent>& Events) const;
    std::vector<TMonkeyEvent> Shorten(std::vector<TMonkeyEvent> Events, const std::string& Rule) const;

    std::uint64_t FSeed;
    int FEvents;
    TMonkeyFactory FFactory;
};

// Events per program when neither the test nor TICKROW_MONKEY_EVENTS says: the build's count
// (fewer under the sanitizers, which run each event many times slower).
int MonkeyDefaultEvents();

// "capture: ..." when the mouse is captured with its buttons up, other than by a pop-up that
// shows (a menu or a drop-down holds the mouse until it closes); empty otherwise.
std::string CaptureLeftHeld(HWND MainForm);
