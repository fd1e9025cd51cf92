/*
 * Makes a bare popup window for a benchmark's grid and drives its first paint.
 */
#include "TBenchHost.h"

#include "Headless.h"
#include "TCustomDBGrid.h"
#include "TDataSource.h"

TBenchHost::TBenchHost() : Inherited(nullptr)
{
    SetVisible(false);
    SetBounds(0, 0, 620, 420);
    SetVisible(true);
}

void TBenchHost::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    // Replaces the inherited style: a popup has no caption or border that would take room from the
    // grid.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.WndParent = nullptr;
}

void TBenchHost::ShowGrid(TCustomDBGrid& Grid, TDataSource& Source)
{
    Grid.SetParent(this);
    Grid.SetBounds(0, 0, 594, 402);
    Grid.SetDataSource(&Source);
    Show();
    HandleNeeded();
    THeadlessBackend::Current().PumpUntilIdle();
}
