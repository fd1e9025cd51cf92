/*
 * Passes a control's requests on to the data set behind its data source and turns the events that
 * come back into the virtual notices. Whether the link is active or editing is derived:
 * UpdateState works both out from source, data set and read-only flag, and the two setters give
 * notice only on a real change. While the link is inactive, ActiveRecord and RecordCount answer 0
 * without asking the data set.
 */
#include "TDataLink.h"

#include "ScopeGuard.h"
#include "TDataSet.h"
#include "TDataSource.h"

#include <cstdint>

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    // No notices from a link that is going: its control is being destroyed.
    if (FDataSource)
        FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* ADataSource)
{
    if (ADataSource == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveDataLink(this);
    FDataSource = ADataSource;
    if (FDataSource)
        FDataSource->AddDataLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    UpdateState();
}

void TDataLink::SetBufferCount(int Value)
{
    if (Value < 1)
        Value = 1;
    if (Value == FBufferCount)
        return;
    FBufferCount = Value;
    if (FActive)
        DataSet()->LinkBufferCountChanged(*this);
}

int TDataLink::ActiveRecord() const
{
    return FActive ? DataSet()->LinkActiveRecord(*this) : 0;
}

void TDataLink::SetActiveRecord(int Value)
{
    if (FActive)
        DataSet()->SetLinkActiveRecord(*this, Value);
}

int TDataLink::RecordCount() const
{
    return FActive ? DataSet()->LinkRecordCount(*this) : 0;
}

TBookmark TDataLink::BookmarkAt(int Row) const
{
    return FActive ? DataSet()->LinkBookmark(*this, Row) : TBookmark{};
}

bool TDataLink::BOF() const
{
    TDataSet* ds = DataSet();
    return ds ? ds->BOF() : true;
}

bool TDataLink::EOF() const
{
    TDataSet* ds = DataSet();
    return ds ? ds->EOF() : true;
}

bool TDataLink::Edit()
{
    if (!FReadOnly && FDataSource)
        FDataSource->Edit();
    // FEditing changes only through UpdateState, so the answer tells what mode the link is in now,
    // not whether an edit was asked for.
    return FEditing;
}

int TDataLink::MoveBy(int Distance)
{
    return FActive ? DataSet()->MoveBy(Distance) : 0;
}

long long TDataLink::FirstRecordPosition() const
{
    if (TDataSet* ds = DataSet())
        ds->SyncLinkWindows();
    // FFirst may lag behind the current record until the data set has synchronised its windows.
    return FFirst;
}

void TDataLink::UpdateRecord()
{
    FUpdating = true;
    // Resets the flag even when UpdateData throws; left set, it would make DataEvent swallow later
    // field and record changes.
    TScopeGuard done([&] { FUpdating = false; });
    UpdateData();
}

void TDataLink::UpdateState()
{
    TDataSet* ds = DataSet();
    SetActive(FDataSource && FDataSource->Enabled() && ds && ds->Active());
    // Comes after SetActive because FActive guards the use of ds: it is true only if a data set
    // was found.
    SetEditing(FActive && !FReadOnly && (ds->State() == dsEdit || ds->State() == dsInsert));
}

void TDataLink::SetActive(bool Value)
{
    if (Value == FActive)
        return;
    FActive = Value;
    // The window is placed before ActiveChanged, so a control may read its records inside that
    // notice.
    if (Value)
        DataSet()->InitLinkWindow(*this);
    else
        FFirst = 0;
    ActiveChanged();
}

void TDataLink::SetEditing(bool Value)
{
    if (Value == FEditing)
        return;
    FEditing = Value;
    EditingChanged();
}

void TDataLink::DataEvent(TDataEvent Event, long long Info)
{
    if (Event == deUpdateState) {
        UpdateState();
        return;
    }
    // State changes are handled above this test, since they are what makes an inactive link active
    // again.
    if (!FActive)
        return;
    switch (Event) {
    case deFieldChange:
    case deRecordChange:
        // The control's own write comes back here; it already shows that value.
        if (!FUpdating)
            RecordChanged(reinterpret_cast<TField*>(static_cast<std::intptr_t>(Info)));
        break;
    case deDataSetChange:
        DataSetChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(static_cast<int>(FScrolled));
        break;
    case deLayoutChange:
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        // Here Info is the address of a TField pointer, not the field itself, so FocusControl can
        // change the sender's pointer through its reference.
        FocusControl(*reinterpret_cast<TField**>(static_cast<std::intptr_t>(Info)));
        break;
    default:
        break;
    }
}
