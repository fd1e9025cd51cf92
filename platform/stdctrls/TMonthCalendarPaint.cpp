// The month calendar's picture: the title with its arrow buttons, the weekday names over a
// rule, the days (other months' days grey, the selected one highlighted, today framed in
// red), and the today line.

#include "TMonthCalendar.h"

#include "Gdi.h"
#include "ScopeGuard.h"
#include "SysUtils.h"
#include "TStyleManager.h"

void TMonthCalendar::PaintWindow(HDC DC)
{
    FCanvas->BeginPaint(DC);
    // Set up right after BeginPaint, so that EndPaint also runs when Paint throws.
    TScopeGuard end([&] { FCanvas->EndPaint(); });
    Paint();
}

void TMonthCalendar::Paint()
{
    // Comes before Today() is read below; the frame in the grid and the today line then share that
    // one value.
    RefreshToday();
    TCanvas& canvas = *FCanvas;
    const TCustomStyleServices& style = StyleServices();
    const bool themed = style.Enabled();
    const bool enabled = Enabled();
    auto color = [&](TColor C) { return style.GetSystemColor(C); };
    const TColor text = enabled ? Font()->Color() : clGrayText;

    canvas.SetFont(Font());
    HDC dc = canvas.Handle();
    ::FillRect(dc, ClientRect(), color(Color()));
    SetBkMode(dc, TRANSPARENT);

    // Title: the themed look keeps the window colour, the classic one a caption bar.
    const TRect title = TitleRect();
    if (!themed)
        ::FillRect(dc, title, color(clActiveCaption));
    const bool prevDown = FPress == TPress::Prev;
    const bool nextDown = FPress == TPress::Next;
    if (themed) {
        style.DrawElement(dc, style.GetElementDetails(prevDown ? tsArrowBtnLeftPressed : tsArrowBtnLeftNormal), PrevButtonRect());
        style.DrawElement(dc, style.GetElementDetails(nextDown ? tsArrowBtnRightPressed : tsArrowBtnRightNormal), NextButtonRect());
    } else {
        DrawFrameControl(dc, PrevButtonRect(), DFC_SCROLL, DFCS_SCROLLLEFT | (prevDown ? DFCS_PUSHED : 0));
        DrawFrameControl(dc, NextButtonRect(), DFC_SCROLL, DFCS_SCROLLRIGHT | (nextDown ? DFCS_PUSHED : 0));
    }
    {
        TFont bold;
        // The bold face is made on a copy, so the control's own font is not changed by painting.
        bold.Assign(*Font());
        bold.SetStyle(Font()->Style() + fsBold);
        canvas.SetFont(&bold);
        // The handle is fetched again after the font change, and the transparent background mode
        // is set again with it.
        dc = canvas.Handle();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, color(themed ? text : clCaptionText));
        // Month() counts from 1 and the name table from 0, so March (3) reads entry 2.
        const String caption = FormatSettings.LongMonthNames[static_cast<std::size_t>(FModel.Month() - 1)] + u" " + IntToStr(FModel.Year());
        DrawTextW(dc, caption, title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The canvas was given the address of the local bold font, so the control's font goes back
        // in before that local is destroyed.
        canvas.SetFont(Font());
        dc = canvas.Handle();
        SetBkMode(dc, TRANSPARENT);
    }

    // Weekday names over a rule.
    SetTextColor(dc, color(enabled ? clHotLight : clGrayText));
    for (int col = 0; col < 7; ++col) {
        TRect cell = DayRect(col);
        // Turns the first-row cell into the heading above it. Bottom has to take the old Top
        // before Top is overwritten.
        cell.Bottom = cell.Top;
        cell.Top = title.Bottom;
        // ColumnDay counts from Monday, the name table from Sunday: dowSunday (6) becomes 0 and
        // dowMonday (0) becomes 1.
        const int sundayBased = (FModel.ColumnDay(col) + 1) % 7;
        DrawTextW(dc, FormatSettings.ShortDayNames[static_cast<std::size_t>(sundayBased)], cell,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const TRect first = DayRect(0);
    const TRect last = DayRect(TMonthCalendarModel::Cells - 1);
    ::FillRect(dc, TRect{first.Left, first.Top - 2, last.Right, first.Top - 1}, color(clGrayText));

    // Days.
    const TDateTime today = Today();
    for (int cell = 0; cell < TMonthCalendarModel::Cells; ++cell) {
        const TDateTime date = FModel.CellDate(cell);
        const TRect r = DayRect(cell);
        int y = 0, m = 0, d = 0;
        DecodeDate(date, y, m, d);
        // Both sides are whole dates without a time part, so plain equality is enough.
        const bool selected = date == FModel.Selected();
        TColor fore = FModel.InShownMonth(date) && FModel.InRange(date) ? text : clGrayText;
        // A disabled calendar still marks its selection, on the button colour, but keeps the text
        // colour chosen above.
        if (selected) {
            ::FillRect(dc, r, color(enabled ? clHighlight : clBtnFace));
            if (enabled)
                fore = clHighlightText;
        }
        SetTextColor(dc, color(fore));
        DrawTextW(dc, IntToStr(d), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // Drawn after the selection's fill, which would otherwise cover the frame when today is
        // selected.
        if (date == today)
            FrameRect(dc, r, color(clRed));
        if (selected && Focused()) {
            TRect f = r;
            // The inset of 2 keeps the focus rectangle clear of today's frame on the cell's edge.
            InflateRect(f, -2, -2);
            DrawFocusRect(dc, f);
        }
    }

    // Today line: a red box like the mark in the grid, then the date.
    if (ShowToday()) {
        const TRect line = TodayRect();
        const int box = line.Height() - 4;
        FrameRect(dc, TRect{line.Left, line.Top + 2, line.Left + box + 4, line.Top + 2 + box}, color(clRed));
        TRect label = line;
        label.Left += box + 10;
        SetTextColor(dc, color(text));
        DrawTextW(dc, u"Today: " + DateToStr(today), label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}
