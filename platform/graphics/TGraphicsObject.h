#pragma once
// The base of fonts, brushes and pens: a persistent value that announces its changes.

#include "Events.h"
#include "TPersistent.h"
#include "TickrowExport.h"

class TICKROW_API TGraphicsObject : public TPersistent {
public:
    using Inherited = TPersistent;

    // Fired once after every change of a property, with the object as Sender.
    TNotifyEvent OnChange;

protected:
    void Changed();
};
