#pragma once
// A data source connects data links (controls) to one data set and passes the data set's
// notices on to them while it is Enabled.

#include "DbTypes.h"
#include "TComponent.h"
#include "TickrowExport.h"

#include <vector>

class TDataLink;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TICKROW_API TDataSource : public TComponent {
public:
    using Inherited = TComponent;

    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* ADataSet);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Whether a link's Edit may put the data set into edit mode.
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool Value) { FAutoEdit = Value; }
    // The data set's state; dsInactive without an enabled, open data set.
    TDataSetState State() const { return FState; }
    // Puts the data set into edit mode when AutoEdit allows and it is browsing.
    void Edit();
    bool IsLinkedTo(const TDataSet* ADataSet) const;
    int LinkCount() const { return static_cast<int>(FDataLinks.size()); }
    TDataLink* DataLinks(int Index) const;

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    friend class TDataLink;

    void AddDataLink(TDataLink* Link);
    void RemoveDataLink(TDataLink* Link);
    void DataEvent(TDataEvent Event, long long Info);
    void NotifyDataLinks(TDataEvent Event, long long Info);
    void UpdateState();

    TDataSet* FDataSet = nullptr;
    std::vector<TDataLink*> FDataLinks;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TDataSetState FState = dsInactive;
};
