#pragma once
// The grids room: the base grid and its in-place editors, and the data-aware grid with its
// columns, bookmark list and lookup lists, and their entries in the class registry
// (GridClasses.h). It may use stdctrls, controls, graphics, db, streaming and rtl.

#include "GridClasses.h"
#include "TCustomGrid.h"
#include "TInplaceEdit.h"
#include "TInplaceEditList.h"
#include "TPopupListbox.h"

// ---- data-aware grid (its developer adds the lines of this block) ----
#include "TBookmarkList.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TCustomDBGrid.h"
#include "TDBGrid.h"
#include "TDBGridColumns.h"
#include "TDBGridInplaceEdit.h"
#include "TDBGridPopupEdit.h"
#include "TDBLookupListBox.h"
#include "TGridDataLink.h"
#include "TPopupDataList.h"
// ---- end of data-aware grid ----
