/*
 * Builds controls whose output is text appended to a shared TLog, so one list shows the order of
 * events across several controls. TProbeOf puts the same logging on a windowed or a graphic base,
 * and its mouse and message overrides write their entry before they call the inherited handler, so
 * what that handler sets off is logged after it. ButtonName and ShiftText form parts of the
 * entries; Clicks thins a finished log for comparison.
 */
#pragma once
// Controls that write down what reaches them, for the window-manager tests.

#include "DesktopFixture.h"
#include "Exceptions.h"
#include "TDrawTrace.h"

#include <string>
#include <vector>

using TLog = std::vector<std::string>;

inline std::string ButtonName(TMouseButton B)
{
    return B == mbLeft ? "L" : B == mbRight ? "R" : "M";
}

inline std::string ShiftText(TShiftState S)
{
    // The order of the parts is fixed, whatever the set holds: a double press with Ctrl gives
    // "+dbl+ctrl". Alt leaves no trace in the text.
    std::string t;
    if (S.Contains(ssDouble)) t += "+dbl";
    if (S.Contains(ssCtrl)) t += "+ctrl";
    if (S.Contains(ssShift)) t += "+shift";
    return t;
}

// The log without the enter/leave and capture-change entries.
inline TLog Clicks(const TLog& Log)
{
    // Move, paint and scroll entries pass through, so a test that compares presses leaves LogMoves
    // and LogPaints off or expects those entries too.
    TLog out;
    for (const auto& e : Log)
        if (e.find(".enter") == std::string::npos && e.find(".leave") == std::string::npos && e.find(".capturechanged") == std::string::npos)
            out.push_back(e);
    return out;
}

// Logs into Log as "<name>.<event>"; paints a solid Fill.
template <typename Base>
class TProbeOf : public Base {
public:
    using Inherited = Base;
    TProbeOf(TWinControl* AParent, const std::string& AName, TRect R, TLog& ALog) : Inherited(nullptr), Log(ALog), Tag(AName)
    {
        // Bounds come before the parent, so the control joins its parent at its final place.
        Inherited::SetBounds(R.Left, R.Top, R.Width(), R.Height());
        Inherited::SetParent(AParent);
        this->OnClick = [this](TObject*) { Log.push_back(Tag + ".click"); };
        this->OnDblClick = [this](TObject*) { Log.push_back(Tag + ".dblclick"); };
    }

    // A reference, so the list has to outlive the probe.
    TLog& Log;
    std::string Tag;
    TColor Fill = clWhite;
    bool LogMoves = false;
    bool LogPaints = false;

    using Inherited::ControlStyle;
    void SetStyle(TControlStyle S) { this->FControlStyle = S; }

protected:
    void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override
    {
        Log.push_back(Tag + ".down " + ButtonName(B) + ShiftText(S) + " " + std::to_string(X) + "," + std::to_string(Y));
        Inherited::MouseDown(B, S, X, Y);
    }
    void MouseUp(TMouseButton B, TShiftState S, int X, int Y) override
    {
        Log.push_back(Tag + ".up " + ButtonName(B) + " " + std::to_string(X) + "," + std::to_string(Y));
        Inherited::MouseUp(B, S, X, Y);
    }
    void MouseMove(TShiftState S, int X, int Y) override
    {
        if (LogMoves)
            Log.push_back(Tag + ".move " + std::to_string(X) + "," + std::to_string(Y));
        Inherited::MouseMove(S, X, Y);
    }
    void WndProc(TMessage& M) override
    {
        switch (M.Msg) {
        case CM_MOUSEENTER: Log.push_back(Tag + ".enter"); break;
        case CM_MOUSELEAVE: Log.push_back(Tag + ".leave"); break;
        case WM_CAPTURECHANGED: Log.push_back(Tag + ".capturechanged"); break;
        case WM_ACTIVATEAPP: Log.push_back(Tag + ".activateapp " + std::to_string(M.WParam)); break;
        case WM_VSCROLL: Log.push_back(Tag + ".vscroll " + std::to_string(LoWord(M.WParam))); break;
        }
        // Reached by the logged messages too: the switch adds text and takes nothing away from the
        // control's normal handling.
        Inherited::WndProc(M);
    }
    void Paint() override
    {
        if (LogPaints)
            Log.push_back(Tag + ".paint");
        // Fill is read at paint time; a new value shows after the next repaint.
        this->Canvas()->Brush()->SetColor(Fill);
        this->Canvas()->FillRect(this->ClientRect());
    }
};

using TWinProbe = TProbeOf<TCustomControl>;
using TGraphicProbe = TProbeOf<TGraphicControl>;
