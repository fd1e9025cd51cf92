#pragma once
// SQL data access: a connection to an SQL engine (SQLite embedded, PostgreSQL shared) and a
// data set that shows a table or a query through a window of fetched rows. Uses db and rtl;
// the engines' client libraries stay inside this room's .cpp files.

#include "TSQLConnection.h"
#include "TSQLDataSet.h"
#include "SqlTableCopy.h"
