#pragma once
// Reading the employee table back the way a test states what it expects: by EmpNo. Each reader
// leaves the data set where it was (current record, controls enabled or not) on every path out.

#include "TBookmarkList.h"

#include <vector>

class TDataSet;

// EmpNo of the current record.
int CurrentEmpNo(const TDataSet& Data);
// EmpNo of the record at 1-based record number RecNo.
int EmpNoAt(TDataSet& Data, long long RecNo);
// EmpNos of the records Rows lists, in list order (which is record order).
std::vector<int> ListedEmpNos(const TBookmarkList& Rows, TDataSet& Data);
