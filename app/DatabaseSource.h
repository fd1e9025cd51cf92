#pragma once
// The demonstration over a database: the grid shows a table of it in place of the stored one,
// and the stored employees can be written out as such a table.

#include "Unit1.h"

#include <optional>
#include <string>

// The form's grid and sum then work on Table of the database named by Connection
// (sqlite:FILE, postgresql://...). EDatabaseError when it cannot be opened; the stored table
// stays shown then.
void ShowDatabaseTable(Unit1::TForm31& Form, const String& Connection, const String& Table, std::optional<int> LockWaitSeconds = {});

// Writes the form's stored employees to a new SQLite file, as table "employee" keyed by
// EmpNo. An existing file is refused, and a file that could not be written whole is removed.
void WriteSampleDatabase(Unit1::TForm31& Form, const std::string& File);
