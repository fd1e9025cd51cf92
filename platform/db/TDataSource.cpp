/*
 * Stands between one data set and any number of data links, passing events on to the links first
 * and then to its own handlers. The state is a copy of the data set's, recomputed by UpdateState
 * whenever the data set, the Enabled flag or the data set's own state changes. While that copy is
 * dsInactive, every event except deUpdateState stops here. Links and data set are held as plain
 * pointers, so both sides are told when the source goes, and the source drops a data set that is
 * being removed.
 */
#include "TDataSource.h"

#include "Exceptions.h"
#include "TDataLink.h"
#include "TDataSet.h"

#include <algorithm>
#include <cstdint>

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    // Links outlive their source in many forms: they are told they are inactive now.
    std::vector<TDataLink*> links = FDataLinks;
    // Emptied before the links are told, with the loop running over the copy, so a link that
    // removes itself meanwhile cannot disturb it.
    FDataLinks.clear();
    for (TDataLink* link : links) {
        link->FDataSource = nullptr;
        link->UpdateState();
    }
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
}

void TDataSource::SetDataSet(TDataSet* ADataSet)
{
    if (ADataSet == FDataSet)
        return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        RemoveFreeNotification(FDataSet);
        // The links let go of the old records first: a link window belongs to one data set.
        FDataSet = nullptr;
        // With no data set this yields dsInactive, which the links see before the new data set is
        // attached.
        UpdateState();
    }
    FDataSet = ADataSet;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        // Asks to be told when the data set is destroyed; Notification then clears the pointer.
        FreeNotification(FDataSet);
    }
    UpdateState();
}

void TDataSource::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateState();
}

// Does nothing unless the data set is browsing, so a link may call it before each change without
// checking.
void TDataSource::Edit()
{
    if (FAutoEdit && FDataSet && FState == dsBrowse)
        FDataSet->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* ADataSet) const
{
    return ADataSet && FDataSet == ADataSet;
}

TDataLink* TDataSource::DataLinks(int Index) const
{
    CheckListIndex(Index, LinkCount());
    return FDataLinks[static_cast<std::size_t>(Index)];
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet)
        SetDataSet(nullptr);
}

// Adding a link twice has no effect, so no link gets an event twice.
void TDataSource::AddDataLink(TDataLink* Link)
{
    if (std::find(FDataLinks.begin(), FDataLinks.end(), Link) == FDataLinks.end())
        FDataLinks.push_back(Link);
}

void TDataSource::RemoveDataLink(TDataLink* Link)
{
    FDataLinks.erase(std::remove(FDataLinks.begin(), FDataLinks.end(), Link), FDataLinks.end());
}

// FState is stored before anyone is told, so links and handlers read the new state. Links are told
// on every call, OnStateChange only when the state differs.
void TDataSource::UpdateState()
{
    TDataSetState state = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
    bool changed = state != FState;
    FState = state;
    NotifyDataLinks(deUpdateState, 0);
    if (changed && OnStateChange)
        OnStateChange(this);
}

void TDataSource::NotifyDataLinks(TDataEvent Event, long long Info)
{
    // A link may leave (or another join) while it handles the notice; a single link needs
    // no copy for that.
    if (FDataLinks.size() == 1) {
        FDataLinks.front()->DataEvent(Event, Info);
        return;
    }
    // Looping over a copy keeps the iteration valid, and the search in the live list skips a link
    // that left during an earlier call. A link that joins meanwhile waits for the next event.
    std::vector<TDataLink*> links = FDataLinks;
    for (TDataLink* link : links)
        if (std::find(FDataLinks.begin(), FDataLinks.end(), link) != FDataLinks.end())
            link->DataEvent(Event, Info);
}

void TDataSource::DataEvent(TDataEvent Event, long long Info)
{
    // Handled before the inactive test, since this is the event that brings the source out of
    // dsInactive.
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    if (FState == dsInactive)
        return;
    NotifyDataLinks(Event, Info);
    switch (Event) {
    case deFieldChange:
        if (OnDataChange)
            OnDataChange(this, reinterpret_cast<TField*>(static_cast<std::intptr_t>(Info)));
        break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
}
