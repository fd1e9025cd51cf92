#include "TBenchHost.h"

TBenchHost::TBenchHost() : Inherited(nullptr)
{
    SetVisible(false);
    SetBounds(0, 0, 620, 420);
    SetVisible(true);
}

void TBenchHost::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.WndParent = nullptr;
}
