/*
 * Reads employee numbers from other records by moving the data set there, copying the numbers out
 * and moving back.
 */
#include "ModelReaders.h"

#include "ScopeGuard.h"
#include "TDataSet.h"
#include "TField.h"

#include <functional>

namespace {

// Runs Visit away from the current record with the controls held, then returns to it.
void AwayFromTheCurrentRecord(TDataSet& Data, const std::function<void()>& Visit)
{
    const TBookmark here = Data.GetBookmark();
    Data.DisableControls();
    // The guard goes back to the bookmark before it releases the controls, so they don't see the
    // records visited in between. It also runs when Visit throws.
    TScopeGuard restore([&] {
        Data.GotoBookmark(here);
        Data.EnableControls();
    });
    Visit();
}

} // namespace

int CurrentEmpNo(const TDataSet& Data)
{
    return static_cast<int>(Data.FieldByName(u"EmpNo")->AsInteger());
}

int EmpNoAt(TDataSet& Data, long long RecNo)
{
    int empNo = 0;
    AwayFromTheCurrentRecord(Data, [&] {
        Data.SetRecNo(RecNo);
        empNo = CurrentEmpNo(Data);
    });
    return empNo;
}

std::vector<int> ListedEmpNos(const TBookmarkList& Rows, TDataSet& Data)
{
    std::vector<int> empNos;
    AwayFromTheCurrentRecord(Data, [&] {
        for (int i = 0; i < Rows.Count(); ++i) {
            Data.GotoBookmark(Rows.Items(i));
            empNos.push_back(CurrentEmpNo(Data));
        }
    });
    return empNos;
}
