/*
 * Drives a window's standard vertical scroll bar with simulated mouse input and checks the
 * messages it sends and the position it ends at. The fixture puts a logging control into a test
 * window with the range 1 to 42 and a page of 10; the tests then press, drag or open the context
 * menu at points on the bar. A WM_VSCROLL reaches the control's handler, which logs it before it
 * stores a new position, so a log line shows the state before that message took effect. Repeats
 * depend on the test clock, which the tests advance by hand.
 */
#include "ControlProbes.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "ScrollBarMenu.h"

#include <functional>
#include <memory>

namespace {

// A window with a standard vertical bar that logs every WM_VSCROLL with the track position
// GetScrollInfo answers while the message is handled.
class TScrolled : public TCustomControl {
public:
    using Inherited = TCustomControl;
    explicit TScrolled(TWinControl* AParent) : Inherited(nullptr)
    {
        SetBounds(10, 10, 200, 200);
        SetParent(AParent);
    }
    TLog Log;
    bool Follow = true;      // move the position as a grid would
    bool RefuseDrop = false; // throw on the thumb's drop, as a grid whose record cannot be left

protected:
    void CreateParams(TCreateParams& Params) override
    {
        Inherited::CreateParams(Params);
        Params.Style |= WS_VSCROLL;
    }
    void WMVScroll(TWMScroll& Message) override
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL};
        GetScrollInfo(Handle(), SB_VERT, &info);
        // Logged before anything can throw or return, so a refused drop and the codes the handler
        // ignores still leave their line.
        Log.push_back(std::to_string(Message.ScrollCode()) + " pos " + std::to_string(Message.Pos()) + " track " + std::to_string(info.nTrackPos));
        if (RefuseDrop && Message.ScrollCode() == SB_THUMBPOSITION)
            throw EInvalidOperation(u"the drop is refused");
        if (!Follow)
            return;
        // The sum may leave the range, since SetScrollPos brings it back: with this fixture's
        // values a position of 40 is stored as 33.
        int pos = info.nPos;
        switch (Message.ScrollCode()) {
        case SB_LINEUP: --pos; break;
        case SB_LINEDOWN: ++pos; break;
        case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
        case SB_THUMBPOSITION: pos = info.nTrackPos; break;
        // Thumb tracking, top, bottom and end-scroll land here and leave nPos alone, so during a
        // drag just nTrackPos moves until the drop stores it.
        default: return;
        }
        SetScrollPos(Handle(), SB_VERT, pos, true);
    }
};

class ScrollBars : public TDesktopTest {
protected:
    void SetUp() override
    {
        View = new TScrolled(Window.get());
        // With a page of 10 the last reachable position is 42 - 10 + 1 = 33, the number the tests
        // below expect at the end of the bar.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 1, 42, 10, 1, 0};
        SetScrollInfo(View->Handle(), SB_VERT, &info, true);
        Desktop.PumpUntilIdle();
    }

    // A point on the bar, in View's window coordinates turned into the screen.
    TPoint OnBar(int Y) const
    {
        TRect wr;
        GetWindowRect(View->Handle(), &wr);
        return {wr.Right - Bar / 2 - 1, wr.Top + Y};
    }
    SCROLLINFO Info() const
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL};
        GetScrollInfo(View->Handle(), SB_VERT, &info);
        return info;
    }

    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(100, 100, 400, 300));
    TScrolled* View = nullptr;
    int Bar = GetSystemMetrics(SM_CXVSCROLL);
    int Arrow = GetSystemMetrics(SM_CYVSCROLL);
};

TEST_F(ScrollBars, InfoIsStoredNormalizedAndReadBack)
{
    // 0x17 joins range (1), page (2), position (4) and track position (0x10). It leaves out
    // SIF_DISABLENOSCROLL (8), so a bar that is not needed is removed and not merely greyed.
    static_assert(sizeof(SCROLLINFO) == 28 && SIF_ALL == 0x17);
    SCROLLINFO i = Info();
    EXPECT_EQ(i.nMin, 1);
    EXPECT_EQ(i.nMax, 42);
    EXPECT_EQ(i.nPage, 10u);
    EXPECT_EQ(i.nPos, 1);
    EXPECT_EQ(i.nTrackPos, 1);
    // The return value is the position before the call, here the 1 from SetUp.
    EXPECT_EQ(SetScrollPos(View->Handle(), SB_VERT, 40, true), 1);
    EXPECT_EQ(GetScrollPos(View->Handle(), SB_VERT), 33) << "the position stops where the page reaches nMax";
    EXPECT_EQ(View->ClientWidth(), 200 - Bar);

    // A range the page covers needs no bar: it goes, and gives its room back.
    SCROLLINFO all{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 4, 10, 0, 0};
    SetScrollInfo(View->Handle(), SB_VERT, &all, true);
    EXPECT_EQ(View->ClientWidth(), 200);
    // The same range 0 to 4 with a page of 0 no longer fits, so the bar returns and takes its
    // width from the client area again.
    SCROLLINFO again{sizeof(SCROLLINFO), SIF_ALL, 0, 4, 0, 2, 0};
    SetScrollInfo(View->Handle(), SB_VERT, &again, true);
    EXPECT_EQ(View->ClientWidth(), 200 - Bar);
    EXPECT_EQ(GetScrollPos(View->Handle(), SB_VERT), 2);
}

TEST_F(ScrollBars, ArrowsAndPageAreasSendTheirCodesThenEndScroll)
{
    // Codes holds the raw scroll codes: 0 and 1 are line up and down, 2 and 3 page up and down, 8
    // the end of scrolling. In the page case below the thumb the first line still has track 1; the
    // handler then stores 1 + 10 = 11, which the end-scroll line reports.
    struct Case {
        const char* Name;
        int Y;
        int StartPos;
        TLog Codes;
        int EndPos;
    } cases[] = {
        {"down arrow", 200 - 3, 1, {"1 pos 0 track 1", "8 pos 0 track 2"}, 2},
        {"up arrow", 3, 5, {"0 pos 0 track 5", "8 pos 0 track 4"}, 4},
        {"page below the thumb", 150, 1, {"3 pos 0 track 1", "8 pos 0 track 11"}, 11},
        {"page above the thumb", 30, 33, {"2 pos 0 track 33", "8 pos 0 track 23"}, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop.AdvanceClock(1000);
        SetScrollPos(View->Handle(), SB_VERT, c.StartPos, true);
        // Cleared after the position is set, so that the log holds what the click alone caused.
        View->Log.clear();
        Desktop.Click(OnBar(c.Y));
        EXPECT_EQ(View->Log, c.Codes);
        EXPECT_EQ(Info().nPos, c.EndPos);
    }
}

TEST_F(ScrollBars, AHeldArrowRepeatsOnTheClock)
{
    Desktop.Press(OnBar(200 - 3));
    EXPECT_EQ(View->Log.size(), 1u);
    Desktop.AdvanceClock(399);
    EXPECT_EQ(View->Log.size(), 1u) << "no repeat before the delay";
    // The repeat starts 400 ms after the press and then comes every 50 ms. This step reaches 550
    // ms, so repeats fall at 400, 450, 500 and 550, which with the press itself makes five
    // entries.
    Desktop.AdvanceClock(1 + 50 * 3);
    EXPECT_EQ(View->Log.size(), 5u);
    Desktop.Release(OnBar(200 - 3));
    // Five line-downs from position 1 lead to 6, which the end-scroll message finds.
    EXPECT_EQ(View->Log.back(), "8 pos 0 track 6");
    Desktop.AdvanceClock(500);
    EXPECT_EQ(View->Log.size(), 6u) << "the release stops the repeat";
}

TEST_F(ScrollBars, DraggingTheThumbTracksAndDropsWithTheTrackPosition)
{
    int track = 200 - 2 * Arrow;
    // The thumb takes the page's share of the track, 10 of 42 values. With an arrow of 17 pixels,
    // for example, the track is 166, the thumb 39 and the travel left for it 127.
    int thumb = track * 10 / 42;
    int grab = Arrow + thumb / 2;              // the thumb's middle at position 1
    int step = (track - thumb) / 32;           // pixels per position, roughly
    Desktop.Press(OnBar(grab));
    Desktop.MoveTo(OnBar(grab + (track - thumb) / 2));
    Desktop.MoveTo(OnBar(grab + track));       // past the end: the last position
    Desktop.Release(OnBar(grab + track));
    // An assertion that stops the test, because the lines below index from the end of the log: two
    // track messages, the drop and the end of scrolling.
    ASSERT_GE(View->Log.size(), 4u);
    EXPECT_EQ(View->Log[0].substr(0, 2), "5 ");
    // Skips the six characters of "5 pos "; stoi then stops at the blank after the number. Half
    // the travel is the middle of 1 and 33, so 17.
    int middle = std::stoi(View->Log[0].substr(6));
    EXPECT_NEAR(middle, 17, step + 1);
    EXPECT_EQ(View->Log[View->Log.size() - 3], "5 pos 33 track 33");
    EXPECT_EQ(View->Log[View->Log.size() - 2], "4 pos 33 track 33") << "the drop reports where the thumb is";
    EXPECT_EQ(View->Log.back(), "8 pos 0 track 33");
    EXPECT_EQ(Info().nPos, 33);
}

TEST_F(ScrollBars, TrackingEndsWhenTheWindowIsCancelledDisabledOrHidden)
{
    struct Case {
        const char* Name;
        std::function<void()> End;
        std::function<void()> Undo;
    } cases[] = {
        {"WM_CANCELMODE", [&] { SendMessage(View->Handle(), WM_CANCELMODE, 0, 0); }, [] {}},
        {"disabled", [&] { View->SetEnabled(false); }, [&] { View->SetEnabled(true); }},
        {"hidden", [&] { View->SetVisible(false); }, [&] { View->SetVisible(true); }},
    };
    int track = 200 - 2 * Arrow;
    // The thumb's middle at position 1; the loop therefore sets position 1 before each press,
    // since the click that ends a round moves it to 2.
    int grab = Arrow + track * 10 / 42 / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int y : {200 - 3, grab}) {     // a held arrow, then a thumb drag
            Desktop.AdvanceClock(1000);
            SetScrollPos(View->Handle(), SB_VERT, 1, true);
            Desktop.Press(OnBar(y));
            c.End();
            // Whatever the ending itself sends is dropped here. The second that follows would show
            // a repeat still running, the move and release a drag still alive.
            View->Log.clear();
            Desktop.AdvanceClock(1000);
            Desktop.MoveTo(OnBar(y + 40));
            Desktop.Release(OnBar(y + 40));
            EXPECT_EQ(View->Log, TLog{}) << "at " << y;
            // Must come before the click, as a disabled or hidden window could not take it.
            c.Undo();
            Desktop.Click(OnBar(200 - 3));
            EXPECT_EQ(View->Log.size(), 2u) << "the bar works again";
        }
    }
}

// A drop the window refuses still ends the drag: the next press goes to the window, not to a
// bar still tracking the mouse.
TEST_F(ScrollBars, ARefusedThumbDropEndsTheDrag)
{
    std::vector<String> errors;
    // Gathers the exception thrown in the message handler, so the test can go on and compare its
    // text.
    Desktop.Host().CollectErrors(errors);
    View->RefuseDrop = true;
    const int grab = Arrow + (200 - 2 * Arrow) * 10 / 42 / 2;
    Desktop.Press(OnBar(grab));
    Desktop.MoveTo(OnBar(grab + 60));
    Desktop.Release(OnBar(grab + 60));
    ASSERT_EQ(errors, (std::vector<String>{u"the drop is refused"}));
    View->RefuseDrop = false;
    View->Log.clear();
    Desktop.AdvanceClock(1000);
    // No button is down here, so a drag that had survived the refusal would log a track message
    // and spoil the count of two below.
    Desktop.MoveTo(OnBar(grab + 120));
    Desktop.Click(OnBar(200 - 3));
    EXPECT_EQ(View->Log.size(), 2u) << "the bar works again";
    EXPECT_EQ(View->Log.front().substr(0, 2), "1 ") << "a press on the lower arrow, not a second drop";
}

TEST_F(ScrollBars, TheContextMenuSendsTopBottomAndScrollHere)
{
    // Opens the menu with a right click at Y on the bar and clicks the entry named Entry.
    auto choose = [&](int Y, const String& Entry) {
        View->Log.clear();
        Desktop.AdvanceClock(1000);
        Desktop.Click(OnBar(Y), mbRight);
        TScrollBarMenu* menu = TScrollBarMenu::Current();
        if (!menu || !menu->Visible())
            return false;
        EXPECT_EQ(View->Log, TLog{}) << "the right click itself scrolls nothing";
        for (int i = 0; i < menu->ItemCount(); ++i)
            if (menu->ItemCaption(i) == Entry) {
                TRect r = menu->ItemRect(i);
                Desktop.AdvanceClock(1000);
                Desktop.Click(menu->ClientToScreen({r.Left + 5, (r.Top + r.Bottom) / 2}));
                return true;
            }
        return false;
    };
    ASSERT_TRUE(choose(150, u"Bottom"));
    // The track position stays 1 in both lines because TScrolled's handler does not act on the
    // codes for top (6) and bottom (7).
    EXPECT_EQ(View->Log, (TLog{"7 pos 0 track 1", "8 pos 0 track 1"}));
    EXPECT_EQ(TScrollBarMenu::Current(), nullptr) << "a choice closes the menu";
    ASSERT_TRUE(choose(150, u"Top"));
    EXPECT_EQ(View->Log, (TLog{"6 pos 0 track 1", "8 pos 0 track 1"}));

    int track = 200 - 2 * Arrow;
    int thumb = track * 10 / 42;
    // The point where the thumb's middle lies after half its travel, which stands for position (1
    // + 33) / 2 = 17.
    ASSERT_TRUE(choose(Arrow + thumb / 2 + (track - thumb) / 2, u"Scroll Here"));
    ASSERT_EQ(View->Log.size(), 2u);
    EXPECT_EQ(View->Log[0].substr(0, 2), "4 ");
    EXPECT_NEAR(Info().nPos, 17, 2) << "the middle of the track is the middle of the range";
    EXPECT_EQ(View->Log[0], "4 pos " + std::to_string(Info().nPos) + " track " + std::to_string(Info().nPos));

    // A press elsewhere closes it and scrolls nothing.
    ASSERT_FALSE(choose(150, u"no such entry"));
    // Outside View, which covers 10 to 210 of the window in both directions.
    Desktop.Click(*Window, {390, 290});
    EXPECT_EQ(TScrollBarMenu::Current(), nullptr);
    EXPECT_EQ(View->Log, TLog{});
}

TEST_F(ScrollBars, TheBarIsDrawnWithArrowsAndThumb)
{
    TDrawTrace trace(static_cast<const TControl*>(View));
    View->Invalidate();
    Desktop.PumpUntilIdle();
    auto frames = trace.Named("DrawFrameControl");
    // The order is part of the check: upper arrow, lower arrow, thumb. At position 1 the thumb
    // begins right below the upper arrow.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].Type, DFC_SCROLL);
    EXPECT_EQ(frames[0].Flags, DFCS_SCROLLUP);
    EXPECT_EQ(frames[1].Flags, DFCS_SCROLLDOWN);
    EXPECT_EQ(frames[2].Flags, DFCS_BUTTONPUSH) << "the thumb";
    EXPECT_EQ(frames[2].Rect.Top, Arrow);
}

} // namespace
