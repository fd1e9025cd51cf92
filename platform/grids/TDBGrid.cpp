/*
 * The constructor only hands the owner to the base grid.
 */
#include "TDBGrid.h"

TDBGrid::TDBGrid(TComponent* AOwner) : TCustomDBGrid(AOwner) {}
