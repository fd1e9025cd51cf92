/*
 * Drives a program with a repeatable stream of random input and reports the first rule it breaks
 * as a short list of steps. Run measures the form on a throwaway program, then draws one stream
 * for each episode and replays it on a newly made program. When a replay fails, the events are
 * replayed again and cut down while the same rule still breaks. Positions are relative to the form
 * until a replay moves them to the screen. Dialogs are answered from bits carried by the event, so
 * the same events bring the same answers.
 */
#include "Monkey.h"

#include "Exceptions.h"
#include "StrCat.h"
#include "TApplication.h"
#include "TMessageForm.h"
#include "WinApi.h"

#include <cstdlib>
#include <random>
#include <sstream>

namespace {

struct TNamedKey {
    WORD Key;
    TShiftState Shift;
    const char* Name;
};

// The keys of the stream; the grid's own (Space, Ctrl+A, Ctrl+Del, F2, Escape, Tab, Alt+Down)
// come more often than the moves.
const TNamedKey Keys[] = {
    {VK_SPACE, {}, "Space"},          {VK_SPACE, {}, "Space"},         {VK_SPACE, {ssCtrl}, "Ctrl+Space"},
    {'A', {ssCtrl}, "Ctrl+A"},        {'A', {ssCtrl}, "Ctrl+A"},       {VK_DELETE, {ssCtrl}, "Ctrl+Del"},
    {VK_F2, {}, "F2"},                {VK_F2, {}, "F2"},               {VK_ESCAPE, {}, "Escape"},
    {VK_ESCAPE, {}, "Escape"},        {VK_TAB, {}, "Tab"},             {VK_TAB, {ssShift}, "Shift+Tab"},
    {VK_DOWN, {ssAlt}, "Alt+Down"},   {VK_UP, {ssAlt}, "Alt+Up"},      {VK_F4, {}, "F4"},
    {VK_RETURN, {}, "Enter"},         {VK_UP, {}, "Up"},               {VK_DOWN, {}, "Down"},
    {VK_DOWN, {}, "Down"},            {VK_UP, {ssShift}, "Shift+Up"},  {VK_DOWN, {ssShift}, "Shift+Down"},
    {VK_LEFT, {}, "Left"},            {VK_RIGHT, {}, "Right"},         {VK_PRIOR, {}, "PageUp"},
    {VK_NEXT, {}, "PageDown"},        {VK_HOME, {ssCtrl}, "Ctrl+Home"}, {VK_END, {ssCtrl}, "Ctrl+End"},
    {VK_HOME, {}, "Home"},            {VK_END, {}, "End"},             {VK_INSERT, {}, "Insert"},
    {VK_DELETE, {}, "Delete"},        {VK_BACK, {}, "Backspace"},
};

const char16_t* const Texts[] = {u"a", u"7", u"12", u"Zed", u"2026", u"-", u"x y", u"0.5", u"19990231", u" "};

// Looks a key up by code and shift state together. A pair that is not in the table gets its
// number, so a plain A would read "key 65".
std::string KeyName(WORD Key, TShiftState Shift)
{
    for (const TNamedKey& k : Keys)
        if (k.Key == Key && k.Shift == Shift)
            return k.Name;
    return "key " + std::to_string(Key);
}

std::string ShiftName(TShiftState Shift)
{
    std::string s;
    if (Shift.Contains(ssCtrl))
        s += "Ctrl+";
    if (Shift.Contains(ssShift))
        s += "Shift+";
    if (Shift.Contains(ssAlt))
        s += "Alt+";
    return s;
}

std::string PointName(TPoint P)
{
    return StrCat("(", std::to_string(P.X), ",", std::to_string(P.Y), ") of the form");
}

// An unset or empty variable gives Default. Other text is read as a decimal number, and strtoull
// yields 0 when it does not start with one.
std::uint64_t FromEnvironment(const char* Name, std::uint64_t Default)
{
    const char* v = std::getenv(Name);
    return v && *v ? std::strtoull(v, nullptr, 10) : Default;
}

} // namespace

std::string TMonkeyEvent::Describe() const
{
    std::string s = PauseMs ? StrCat("+", std::to_string(PauseMs), "ms ") : "";
    const std::string button = Button == mbLeft ? "" : Button == mbRight ? "right " : "middle ";
    switch (Kind) {
    case TKind::Click: s += ShiftName(Shift) + button + "click " + PointName(At); break;
    case TKind::DoubleClick: s += button + "double click " + PointName(At); break;
    case TKind::Drag: s += ShiftName(Shift) + button + "drag " + PointName(At) + " to " + PointName(To); break;
    case TKind::Move: s += "move to " + PointName(At); break;
    case TKind::Wheel: s += ShiftName(Shift) + "wheel " + std::to_string(Delta) + " at " + PointName(At); break;
    case TKind::Key: s += KeyName(Key, Shift); break;
    case TKind::Type: s += "type \"" + StringToUTF8(Text) + "\""; break;
    }
    // The first answers, for the events that bring up a dialog.
    s += std::string(" [dialogs: ") + (Answers & 1 ? "Escape" : "Enter") + ", " + (Answers & 2 ? "Escape" : "Enter") + ", ...]";
    return s;
}

// The handlers keep this object, Backend and Messages by reference, so all three must live until
// StopAnswering takes the handlers off.
void TMonkeyProgram::AnswerTheApplication(THeadlessBackend& Backend, std::vector<String>& Messages)
{
    Application->OnException = [this](TObject*, const Exception& E) { FReports.push_back(E.Message()); };
    Application->OnModalIdle = [this, &Backend, &Messages](TForm& Dialog) {
        auto* box = dynamic_cast<TMessageForm*>(&Dialog);
        Messages.push_back(box ? box->Message() : u"(not a message box)");
        // Limits the answers given during one event. A dialog that ignores its keys, or one that
        // keeps coming back, is cancelled in the end and its message kept in FStuck, instead of
        // holding up the run for good.
        if (Waits() > 20) {
            FStuck = Messages.back();
            Dialog.SetModalResult(mrCancel);
            return;
        }
        Backend.PressKey(NextAnswer(Messages.back().starts_with(u"Delete")));
    };
}

void TMonkeyProgram::StopAnswering()
{
    Application->OnException = nullptr;
    Application->OnModalIdle = nullptr;
}

// Counting starts again with each event, so its answers depend on its own bits alone and stay the
// same when earlier events are cut away.
void TMonkeyProgram::StartEvent(const TMonkeyEvent& Event)
{
    FAnswers = Event.Answers;
    FWaits = 0;
}

// Answer k uses bit k, and a set bit means Escape. A deletion also needs bit k + 16, modulo 32, to
// be set before it gets Enter. With Answers 0 an ordinary dialog gets Enter and a deletion Escape;
// with only bit 16 set, a first dialog that deletes gets Enter. As Stream sets each bit 30 times
// in 100, that is a yes to about 21 deletions in 100, against 70 for other dialogs.
WORD TMonkeyProgram::NextAnswer(bool Destructive)
{
    const int k = FWaits % 32;
    // A yes to a deletion is rarer, or the first minutes of a stream would empty the table.
    const bool escape = ((FAnswers >> k) & 1) || (Destructive && !((FAnswers >> ((k + 16) % 32)) & 1));
    ++FWaits;
    return escape ? VK_ESCAPE : VK_RETURN;
}

// The two environment variables win over the arguments, which is how a reported episode is run
// again without changing a test.
TMonkeyRun::TMonkeyRun(std::uint64_t Seed, int Events, TMonkeyFactory Factory)
    : FSeed(FromEnvironment("TICKROW_MONKEY_SEED", Seed)),
      FEvents(static_cast<int>(FromEnvironment("TICKROW_MONKEY_EVENTS", static_cast<std::uint64_t>(Events)))),
      FFactory(std::move(Factory))
{
}

// Every choice is drawn from one generator, so adding, dropping or reordering a draw changes all
// that follows it and a known seed no longer gives the events it was reported with.
std::vector<TMonkeyEvent> TMonkeyRun::Stream(std::uint64_t Seed, int Count, TRect Area, const std::vector<TPoint>& Spots)
{
    // Episodes use seeds that are one apart; the multiplication, which wraps at 64 bits, spreads
    // them widely before they reach the generator.
    std::mt19937_64 rng(Seed * 0x9E3779B97F4A7C15ull + 1);
    // Gives 0 to N - 1. N must be above 0, so the area may not be empty, and a list must hold
    // something before an entry is drawn from it.
    auto below = [&](int N) { return static_cast<int>(rng() % static_cast<std::uint64_t>(N)); };
    auto chance = [&](int Percent) { return below(100) < Percent; };
    auto point = [&]() {
        // Mostly on the form; now and then around it, where pop-ups drop and nothing is.
        const int margin = chance(15) ? 150 : 0;
        // The margin widens both sides: a form 600 wide with margin 150 gives w = 900 and x from
        // -150 to 749.
        const int w = Area.Right - Area.Left + 2 * margin, h = Area.Bottom - Area.Top + 2 * margin;
        return TPoint{Area.Left - margin + below(w), Area.Top - margin + below(h)};
    };
    // Moves a point by at most 40 across and 30 up or down, for short drags.
    auto near = [&](TPoint P) { return TPoint{P.X + below(81) - 40, P.Y + below(61) - 30}; };
    auto shift = [&]() -> TShiftState {
        const int r = below(100);
        return r < 70 ? TShiftState{} : r < 85 ? TShiftState{ssCtrl} : TShiftState{ssShift};
    };
    std::vector<TMonkeyEvent> events;
    events.reserve(static_cast<std::size_t>(Count));
    for (int i = 0; i < Count; ++i) {
        TMonkeyEvent e;
        const int pause = below(100);
        // Of 100 events about 55 follow within 40 ms, 35 wait 600 ms and 10 wait from 1000 to 2999
        // ms.
        e.PauseMs = pause < 55 ? static_cast<std::uint64_t>(below(40)) : pause < 90 ? 600 : 1000 + static_cast<std::uint64_t>(below(2000));
        // Mostly Enter, sometimes Escape, for each dialog.
        for (int b = 0; b < 32; ++b)
            if (chance(30))
                e.Answers |= 1u << b;
        // The limits below are cumulative. Out of 100 they give 28 left clicks, 3 right clicks, 4
        // clicks on a spot, 5 double clicks, 7 drags, 4 moves, 7 wheel turns, 35 keys and 7 texts.
        // Without spots their 4 fall through to the double clicks, making 9.
        const int kind = below(100);
        if (kind < 28) {
            e.Kind = TMonkeyEvent::TKind::Click;
            e.At = point();
            e.Shift = shift();
        } else if (kind < 31) {
            e.Kind = TMonkeyEvent::TKind::Click;
            e.At = point();
            e.Button = mbRight;
        } else if (kind < 35 && !Spots.empty()) {
            e.Kind = TMonkeyEvent::TKind::Click;
            e.At = Spots[static_cast<std::size_t>(below(static_cast<int>(Spots.size())))];
        } else if (kind < 40) {
            e.Kind = TMonkeyEvent::TKind::DoubleClick;
            e.At = point();
        } else if (kind < 47) {
            e.Kind = TMonkeyEvent::TKind::Drag;
            e.At = point();
            e.To = chance(50) ? near(e.At) : point();
            e.Shift = shift();
        } else if (kind < 51) {
            e.Kind = TMonkeyEvent::TKind::Move;
            e.At = point();
        } else if (kind < 58) {
            e.Kind = TMonkeyEvent::TKind::Wheel;
            e.At = point();
            // One notch of 120 either way, or three at once, 360, in a fifth of the turns.
            e.Delta = (chance(50) ? 120 : -120) * (chance(20) ? 3 : 1);
            e.Shift = chance(15) ? TShiftState{ssCtrl} : TShiftState{};
        } else if (kind < 93) {
            e.Kind = TMonkeyEvent::TKind::Key;
            const TNamedKey& k = Keys[static_cast<std::size_t>(below(static_cast<int>(std::size(Keys))))];
            e.Key = k.Key;
            e.Shift = k.Shift;
        } else {
            e.Kind = TMonkeyEvent::TKind::Type;
            e.Text = Texts[static_cast<std::size_t>(below(static_cast<int>(std::size(Texts))))];
        }
        events.push_back(e);
    }
    return events;
}

namespace {

// Points are kept from the form's top left: forms open where the system's cascade puts them,
// which moves on with every form a process makes.
TMonkeyEvent OnScreen(TMonkeyEvent e, TPoint Origin)
{
    e.At = {e.At.X + Origin.X, e.At.Y + Origin.Y};
    e.To = {e.To.X + Origin.X, e.To.Y + Origin.Y};
    return e;
}

void Apply(TTestDesktop& Desktop, const TMonkeyEvent& e)
{
    using K = TMonkeyEvent::TKind;
    switch (e.Kind) {
    case K::Click: Desktop.Click(e.At, e.Button, e.Shift); break;
    case K::DoubleClick: Desktop.DoubleClick(e.At, e.Button); break;
    case K::Drag: {
        Desktop.Press(e.At, e.Button, e.Shift);
        // A stop halfway gives the program a move during the drag before the one to the end: from
        // (10, 10) to (50, 30) it passes (30, 20).
        const TPoint mid{(e.At.X + e.To.X) / 2, (e.At.Y + e.To.Y) / 2};
        Desktop.MoveTo(mid, e.Shift);
        Desktop.MoveTo(e.To, e.Shift);
        Desktop.Release(e.To, e.Button, e.Shift);
        break;
    }
    case K::Move: Desktop.MoveTo(e.At); break;
    case K::Wheel:
        // Wheel is given no position, so the pointer has to be in place first.
        Desktop.MoveTo(e.At);
        Desktop.Wheel(e.Delta, e.Shift);
        break;
    case K::Key: Desktop.PressKey(e.Key, e.Shift); break;
    case K::Type: Desktop.Type(e.Text); break;
    }
}

// Rethrows the stored exception to learn its type. Error must not be null, so call this with
// std::current_exception() from within a catch block.
std::string Describe(const std::exception_ptr& Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const Exception& x) {
        return StringToUTF8(x.Message());
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "an exception of an unknown kind";
    }
}

} // namespace

// Plays the events on a program made for this call and stops at the first failure. A FailedAt
// below 0 means that nothing broke; otherwise it is the index of the event, counted from 0.
TMonkeyRun::TOutcome TMonkeyRun::Replay(const std::vector<TMonkeyEvent>& Events) const
{
    TOutcome outcome;
    std::unique_ptr<TMonkeyProgram> program;
    auto fail = [&](int At, std::string Rule, std::string Detail) {
        outcome.FailedAt = At;
        outcome.Rule = std::move(Rule);
        outcome.Detail = std::move(Detail);
    };
    try {
        program = FFactory();
    } catch (...) {
        fail(0, "start", Describe(std::current_exception()));
        return outcome;
    }
    for (std::size_t i = 0; i < Events.size(); ++i) {
        std::string broken;
        try {
            // Asked anew for each event, because an earlier one may have moved or resized the
            // form.
            const TRect area = program->Area();
            const TMonkeyEvent e = OnScreen(Events[i], {area.Left, area.Top});
            // Comes before the clock moves, so that a dialog brought up during the pause is
            // already answered from this event's bits. Before follows the pause and so sees the
            // state just ahead of the input.
            program->StartEvent(e);
            program->Desktop().AdvanceClock(e.PauseMs);
            program->Before(e);
            Apply(program->Desktop(), e);
            broken = program->Check(e);
        } catch (...) {
            broken = "escaped: an exception left the message loop: " + Describe(std::current_exception());
        }
        if (!broken.empty()) {
            // The text up to the first colon is the rule, the rest the detail: "capture: a window"
            // gives "capture" and " a window". Text without a colon is all rule.
            const auto colon = broken.find(':');
            fail(static_cast<int>(i), broken.substr(0, colon), colon == std::string::npos ? "" : broken.substr(colon + 1));
            break;
        }
    }
    try {
        program.reset();
    } catch (...) {
        if (outcome.FailedAt < 0)
            fail(static_cast<int>(Events.size()), "teardown", Describe(std::current_exception()));
    }
    return outcome;
}

// Complement-only delta debugging: drop one of n chunks while the same rule still breaks,
// then finer chunks, within ShorteningBudget replays.
std::vector<TMonkeyEvent> TMonkeyRun::Shorten(std::vector<TMonkeyEvent> Events, const std::string& Rule) const
{
    int budget = ShorteningBudget;
    std::size_t n = 2;
    while (Events.size() >= 2 && budget > 0) {
        // Rounded up, so the chunks cover the whole list: 10 events with n = 4 are cut as 3, 3, 3
        // and 1.
        const std::size_t chunk = (Events.size() + n - 1) / n;
        bool reduced = false;
        for (std::size_t start = 0; start < Events.size() && budget > 0; start += chunk) {
            std::vector<TMonkeyEvent> candidate(Events.begin(), Events.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(), Events.begin() + static_cast<std::ptrdiff_t>(std::min(Events.size(), start + chunk)),
                             Events.end());
            --budget;
            const TOutcome o = Replay(candidate);
            // The rule has to be the same, or the shortening could drift to another failure. The
            // event index may differ, since events in front of it are gone.
            if (o.FailedAt >= 0 && o.Rule == Rule) {
                // Events after the failing one had no part in it and go at once.
                candidate.resize(static_cast<std::size_t>(o.FailedAt) + 1);
                Events = std::move(candidate);
                // One chunk fewer keeps the chunks at about their present size for the shorter
                // list.
                n = std::max<std::size_t>(n - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // By now the chunks were single events and none could be spared, so the list cannot
            // get shorter this way.
            if (n >= Events.size())
                break;
            n = std::min(Events.size(), n * 2);
        }
    }
    return Events;
}

TMonkeyReport TMonkeyRun::Run()
{
    TMonkeyReport report;
    TRect area;
    std::vector<TPoint> spots;
    {
        // This program only supplies the measurements and is gone at the end of the block, before
        // the first replay makes its own.
        std::unique_ptr<TMonkeyProgram> first = FFactory();
        area = first->Area();
        for (TPoint p : first->Spots())
            spots.push_back({p.X - area.Left, p.Y - area.Top});
        // Moved to the origin to match the spots, which were just made relative to the form's top
        // left.
        area = {0, 0, area.Right - area.Left, area.Bottom - area.Top};
    }
    for (int start = 0, episode = 0; start < FEvents; start += EpisodeLength, ++episode) {
        // Each episode has a seed of its own, so a failing one can be run again as the first
        // episode from the seed and count in the report, without those before it.
        const std::uint64_t seed = FSeed + static_cast<std::uint64_t>(episode);
        const int count = std::min(EpisodeLength, FEvents - start);
        std::vector<TMonkeyEvent> events = Stream(seed, count, area, spots);
        const TOutcome o = Replay(events);
        // The failing event counts as run, so a failure at index 4 adds 5.
        report.EventsRun += o.FailedAt < 0 ? count : o.FailedAt + 1;
        if (o.FailedAt < 0)
            continue;
        events.resize(static_cast<std::size_t>(o.FailedAt) + 1);
        // A failure that a fresh form does not show again is the harness's, or state left
        // over from an earlier run in this process.
        const TOutcome same = Replay(events);
        // Shortening relies on the failure repeating. If the second replay breaks another rule, or
        // breaks at another event, the list is reported uncut.
        const std::vector<TMonkeyEvent> shortest =
            same.FailedAt == o.FailedAt && same.Rule == o.Rule ? Shorten(events, o.Rule) : events;
        // Replayed once more so that the report can give the detail that goes with the shortened
        // list, which may differ from the first one.
        const TOutcome again = Replay(shortest);
        std::ostringstream out;
        out << "seed " << seed << " (TICKROW_MONKEY_SEED=" << seed << " TICKROW_MONKEY_EVENTS=" << count << "), event "
            << o.FailedAt + 1 << " of " << count << " broke \"" << o.Rule << "\":" << o.Detail << "\n"
            << "replayed from a fresh form, the same events break \"" << same.Rule << "\" at event " << same.FailedAt + 1 << "\n"
            << "shortened to " << shortest.size() << " events, which break \"" << again.Rule << "\":" << again.Detail << "\n";
        for (std::size_t i = 0; i < shortest.size(); ++i)
            out << "  " << i + 1 << ". " << shortest[i].Describe() << "\n";
        report.Failure = out.str();
        break;
    }
    return report;
}

int MonkeyDefaultEvents()
{
    return TICKROW_MONKEY_DEFAULT_EVENTS;
}

// Returns an empty string when all is well, otherwise a text with the rule name before the colon,
// the form Replay splits. Both the system's capture and the library's own record are asked, as
// either could be left behind alone.
std::string CaptureLeftHeld(HWND MainForm)
{
    const HWND held = GetCapture();
    TControl* holder = GetCaptureControl();
    if (!held && !holder)
        return {};
    // A visible window outside the main form, such as a dropped list, may hold the mouse with no
    // button down.
    if (held && IsWindowVisible(held) && GetTopLevelWindow(held) != MainForm)
        return {};
    return "capture: " + (holder ? StringToUTF8(holder->ClassName() + u" " + holder->Name()) : std::string("a window")) +
           " holds the mouse with the buttons up";
}
