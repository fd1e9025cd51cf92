#pragma once
// Data access: data sets and their fields, data sources and data links, bookmarks, and the
// in-memory client data set with its stored format and the sample employee table; their
// entries in the class registry (DbClasses.h). Uses the run-time library and streaming's
// registry.

#include "DbClasses.h"
#include "DbTypes.h"
#include "TBookmark.h"
#include "TClientDataSet.h"
#include "TDataLink.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TFieldDefs.h"
#include "TFields.h"
