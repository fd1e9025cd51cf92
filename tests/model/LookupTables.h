#pragma once
// The tables of the lookup tests: departments (10 Sales, 20 Research, 30 Support) and people
// whose Dept key looks up DeptName among them.

#include "TClientDataSet.h"
#include "TField.h"

// The departments, created and filled, on their first record; Configure runs before the
// table is created (a sort order, a key).
TClientDataSet* NewDepartments(TComponent* Owner, void (*Configure)(TClientDataSet&) = nullptr);

struct TPeopleFields {
    TStringField* Name;
    TIntegerField* Dept;
    TStringField* DeptName;
};
// Gives People (not yet created) the defs Name and Dept, their persistent fields and the
// DeptName lookup into Departments, all owned by Owner.
TPeopleFields AddPeopleFields(TClientDataSet& People, TClientDataSet& Departments, TComponent* Owner);
