#pragma once
// Writes a data set's records into a new table of an SQL database, in one transaction: a table
// that cannot be made whole is not left behind half-filled.

#include "TDataSet.h"
#include "TickrowExport.h"

class TSQLConnection;

// KeyField becomes the table's primary key. EDatabaseError when the table exists already or
// a record cannot be written; the database is then as it was.
TICKROW_API void CopyToNewTable(TDataSet& Source, TSQLConnection& Target, const String& Table, const String& KeyField);
