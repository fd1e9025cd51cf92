/*
 * Passes each notice of the data link straight to the grid. The grid pointer given at construction
 * is the only state and is used without a null test.
 */
#include "TGridDataLink.h"

#include "TCustomDBGrid.h"

TGridDataLink::TGridDataLink(TCustomDBGrid* AGrid) : FGrid(AGrid) {}

void TGridDataLink::ActiveChanged()
{
    FGrid->LinkActive(Active());
}

void TGridDataLink::DataSetChanged()
{
    FGrid->DataChanged();
}

void TGridDataLink::DataSetScrolled(int Distance)
{
    FGrid->Scroll(Distance);
}

void TGridDataLink::LayoutChanged()
{
    FGrid->LayoutChanged();
}

void TGridDataLink::RecordChanged(TField* Field)
{
    FGrid->RecordChanged(Field);
}

void TGridDataLink::EditingChanged()
{
    FGrid->EditingChanged();
}

void TGridDataLink::UpdateData()
{
    FGrid->UpdateData();
}

void TGridDataLink::FocusControl(TField*& Field)
{
    // Field refers to the caller's own pointer; clearing it marks the request as dealt with.
    if (Field && FGrid->FocusField(Field))
        Field = nullptr;
}
