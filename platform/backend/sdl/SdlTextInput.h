#pragma once
// The SDL backend's side of the input method: SDL's text and text-editing events as raw text
// and composition events, the caret rectangle handed to SDL, and a composition the program
// ended itself, whose late commit from the input method is dropped.

#include "Backend.h"
#include "SdlIbus.h"
#include "TickrowExport.h"

#include <deque>

union SDL_Event;

// The SDL backend's text input and composition, beside its windows.
class TICKROW_API TSdlTextInput {
public:
    TSdlTextInput();

    // Turns a text or text-editing event into raw events; false for any other event.
    bool Translate(const SDL_Event& E, std::deque<TRawEvent>& Out);
    // Screen coordinates; SDL wants those of the window with the keyboard focus.
    void SetRect(const TRect& Screen);
    void Reset(const String& Text);
    // Before SDL's queue is read: keys the input method handed back join it.
    void Pump() { FIbus.Process(); }
    // Those keys come on a connection SDL does not wait on: a wait is kept short meanwhile.
    bool NeedsShortWaits() const { return FIbus.Connected(); }

private:
    // What the program committed or dropped itself: the input method's own commit of it,
    // still on its way, is not delivered again.
    String FDropCommit;
    TSdlIbus FIbus;
};
