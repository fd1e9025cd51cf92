/*
 * Builds the two small tables that lookup tests share. One function creates and fills the
 * departments; the other only prepares the people table and leaves CreateDataSet to the caller,
 * who may still change the fields.
 */
#include "LookupTables.h"

#include <utility>

TClientDataSet* NewDepartments(TComponent* Owner, void (*Configure)(TClientDataSet&))
{
    auto* depts = new TClientDataSet(Owner);
    depts->FieldDefs().Add(u"DeptNo", ftInteger);
    depts->FieldDefs().Add(u"DeptName", ftString, 20);
    // Runs between the field definitions and CreateDataSet, so a sort order or key can name fields
    // that are already defined.
    if (Configure)
        Configure(*depts);
    depts->CreateDataSet();
    for (auto [no, name] : {std::pair{10, u"Sales"}, std::pair{20, u"Research"}, std::pair{30, u"Support"}}) {
        depts->Append();
        depts->FieldByName(u"DeptNo")->SetAsInteger(no);
        depts->FieldByName(u"DeptName")->SetAsString(name);
        depts->Post();
    }
    depts->First();
    return depts;
}

TPeopleFields AddPeopleFields(TClientDataSet& People, TClientDataSet& Departments, TComponent* Owner)
{
    People.FieldDefs().Add(u"Name", ftString, 20);
    People.FieldDefs().Add(u"Dept", ftInteger);
    auto* name = new TStringField(Owner);
    name->SetFieldName(u"Name");
    name->SetDataSet(&People);
    auto* dept = new TIntegerField(Owner);
    dept->SetFieldName(u"Dept");
    dept->SetDataSet(&People);
    auto* deptName = new TStringField(Owner);
    deptName->SetFieldName(u"DeptName");
    deptName->SetFieldKind(fkLookup);
    deptName->SetLookupDataSet(&Departments);
    // DeptName is found by matching Dept with DeptNo: a person with Dept 20 shows Research.
    deptName->SetLookupKeyFields(u"DeptNo");
    deptName->SetLookupResultField(u"DeptName");
    deptName->SetKeyFields(u"Dept");
    deptName->SetDataSet(&People);
    return {name, dept, deptName};
}
