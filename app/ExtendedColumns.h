#pragma once
// The extended grid as the demonstration's --extended shows it: its kinds of cells at work on
// the employees. Besides a column per field, an "Active" flag that every employee starts with,
// shown as check boxes, and a "Card" column of buttons with each employee's last name, which
// show the employee's card.

#include "Unit1.h"

// Adds the flag to the stored table (a table from a database keeps its own fields and gets
// no flag column) and lays out the columns of ZelDBGrid1.
void ShowExtendedColumns(Unit1::TForm31& Form);

// The card a "Card" button shows: "EmpNo 2: Martin Ashford, since 1988-12-28".
String EmployeeCard(TDataSet& DataSet);
