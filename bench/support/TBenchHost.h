#pragma once
// The window every benchmark puts its grid on: a plain visible top-level window on the
// headless desktop, 620 by 420 at the desktop's corner.

#include "Controls.h"

class TBenchHost : public TCustomControl {
public:
    using Inherited = TCustomControl;

    TBenchHost();

protected:
    void CreateParams(TCreateParams& Params) override;
};
