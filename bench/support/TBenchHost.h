#pragma once
// The window every benchmark puts its grid on: a plain visible top-level window on the
// headless desktop, 620 by 420 at the desktop's corner.

#include "Controls.h"

class TCustomDBGrid;
class TDataSource;

class TBenchHost : public TCustomControl {
public:
    using Inherited = TCustomControl;

    TBenchHost();

    // Lays Grid over the host at 594 by 402, binds it to Source, shows the host and paints
    // once, so that a benchmark starts from a drawn frame.
    void ShowGrid(TCustomDBGrid& Grid, TDataSource& Source);

protected:
    void CreateParams(TCreateParams& Params) override;
};
