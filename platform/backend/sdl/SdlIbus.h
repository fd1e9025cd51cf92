#pragma once
// A second connection to the IBus input method, beside SDL's own: SDL's client ignores the
// keys an engine hands back to the program (ForwardKeyEvent: the hangul engine finishes the
// syllable and then forwards Return or an arrow). This connection watches for the forwarded
// keys of SDL's input context and puts them into SDL's queue.

#include "TickrowExport.h"

#include <memory>

// The backend's own connection to the IBus daemon, for the keys SDL's client loses.
class TICKROW_API TSdlIbus {
public:
    TSdlIbus();
    ~TSdlIbus();

    // Whether an IBus daemon answered (SDL then talks to it too).
    bool Connected() const;
    // Reads what arrived on the connection; forwarded keys become SDL events.
    void Process();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
