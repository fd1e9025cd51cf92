#pragma once
// Small helpers shared by the data-access tests: a data set on the sample table and a data
// link that records what it hears.

#include "Db.h"
#include "FormatSettingsGuard.h"
#include "SampleEmployees.h"
#include "Rtl.h"
#include "SysUtils.h"

#include <memory>
#include <string>
#include <vector>

// A link that writes down every notice, in order: "active", "changed", "scrolled 3", ...
class TRecordingLink : public TDataLink {
public:
    std::vector<std::string> Log;
    std::vector<std::string> Take()
    {
        std::vector<std::string> log;
        log.swap(Log);
        return log;
    }

protected:
    void ActiveChanged() override { Log.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { Log.push_back("changed"); }
    void DataSetScrolled(int Distance) override { Log.push_back("scrolled " + std::to_string(Distance)); }
    void EditingChanged() override { Log.push_back(Editing() ? "editing" : "not editing"); }
    void RecordChanged(TField* Field) override
    {
        Log.push_back(Field ? "field " + StringToUTF8(Field->FieldName()) : std::string("record"));
    }
    void LayoutChanged() override { Log.push_back("layout"); }
};

struct TSampleTable {
    TComponent Owner{nullptr};
    TClientDataSet* DataSet = new TClientDataSet(&Owner);
    TDataSource* Source = new TDataSource(&Owner);

    TSampleTable()
    {
        DataSet->SetName(u"Employees");
        DataSet->SetData(SampleEmployeeData());
        Source->SetDataSet(DataSet);
        DataSet->Open();
    }
    long long EmpNo() const { return DataSet->FieldByName(u"EmpNo")->AsInteger(); }
};
