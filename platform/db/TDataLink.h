#pragma once
// A data link connects a control to a data source. It sees a window of BufferCount records
// of the data set around the current record (a grid: its visible rows); ActiveRecord picks
// which of them the fields read. The data set keeps every link's window consistent with the
// one current record and tells the link through the protected notices below.

#include "DbTypes.h"
#include "TBookmark.h"
#include "TPersistent.h"
#include "TickrowExport.h"

class TDataSource;

class TICKROW_API TDataLink : public TPersistent {
public:
    using Inherited = TPersistent;

    TDataLink();
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* ADataSource);
    TDataSet* DataSet() const;

    // The data source is enabled and its data set open.
    bool Active() const { return FActive; }
    // Editing: the data set is in edit or insert mode and this link is not read-only.
    bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // Records this link sees at once (at least 1).
    int BufferCount() const { return FBufferCount; }
    void SetBufferCount(int Value);
    // Which record of the window the fields read: the current record's row unless a control
    // points it elsewhere (a grid painting its rows). Writes outside 0..RecordCount-1 raise
    // EDatabaseError.
    int ActiveRecord() const;
    void SetActiveRecord(int Value);
    // Records in the window: min(BufferCount, records from the window's first on).
    int RecordCount() const;
    // The bookmark of record Row of the window (counted as ActiveRecord counts), read without
    // moving ActiveRecord; empty for a record being inserted and while the link is inactive.
    // EDatabaseError outside 0..RecordCount-1.
    TBookmark BookmarkAt(int Row) const;
    bool BOF() const;
    bool EOF() const;

    // Puts the data set into edit mode (through the data source's AutoEdit) and answers
    // whether the link is editing afterwards.
    bool Edit();
    // Moves the current record; answers the distance moved.
    int MoveBy(int Distance);
    // Asks the control to write its pending edit into the fields (UpdateData).
    void UpdateRecord();
    // The first record of the window as a record position (0-based), for the data set.
    long long FirstRecordPosition() const;

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int) { DataSetChanged(); }
    virtual void EditingChanged() {}
    virtual void FocusControl(TField*&) {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField*) {}
    virtual void UpdateData() {}

private:
    friend class TDataSet;
    friend class TDataSource;

    void DataEvent(TDataEvent Event, long long Info);
    void UpdateState();
    void SetActive(bool Value);
    void SetEditing(bool Value);

    TDataSource* FDataSource = nullptr;
    int FBufferCount = 1;
    // Position (in the data set's row order, an inserted row included) of the window's first row.
    long long FFirst = 0;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
    // How far the data set last moved this link's window; told with deDataSetScroll.
    long long FScrolled = 0;
};
