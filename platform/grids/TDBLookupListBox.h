#pragma once
// TDBLookupListBox: a list of the records of a lookup data set (ListSource), showing each
// record's ListField and standing for the KeyField value of the chosen record (KeyValue).
// RowCount rows show at once; the list follows its data set's window of records. A press or
// the arrow keys choose a record; the owner learns of a choice through OnMouseUp and KeyValue.

#include "TCustomControl.h"
#include "TDataLink.h"
#include "TVariant.h"
#include "TickrowExport.h"

#include <memory>

class TDataSource;
class TDBLookupListBox;
class TField;

// The lookup list's link to its ListSource: every notice of the list's data set reaches the list.
class TICKROW_API TLookupListLink : public TDataLink {
public:
    using Inherited = TDataLink;
    explicit TLookupListLink(TDBLookupListBox* AList) : FList(AList) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void LayoutChanged() override;

private:
    TDBLookupListBox* FList;
};

class TICKROW_API TDBLookupListBox : public TCustomControl {
public:
    using Inherited = TCustomControl;
    explicit TDBLookupListBox(TComponent* AOwner);
    ~TDBLookupListBox() override;

    TDataSource* ListSource() const;
    void SetListSource(TDataSource* Value);
    const String& KeyField() const { return FKeyField; }
    void SetKeyField(const String& Value);
    const String& ListField() const { return FListField; }
    void SetListField(const String& Value);
    // The key of the chosen record; Null when none is chosen. Setting it moves the list to the
    // record with that key when there is one.
    const TVariant& KeyValue() const { return FKeyValue; }
    void SetKeyValue(const TVariant& Value);
    // Rows shown at once; the height follows.
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int ItemHeight() const;

    // The list data set's fields, or nullptr while it is closed or lacks them.
    TField* KeyFieldObject() const;
    TField* ListFieldObject() const;

    // The list's data changed or scrolled (its link's notices).
    void ListLinkChanged();

protected:
    // Readers see a list whose items are the list data set's records, named by ListField, the
    // chosen one selected; selecting an item chooses its record.
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMFontChanged(TMessage& Message) override;
    // Height from RowCount (and, for a pop-up list, its width from its parent).
    virtual void UpdateSize();
    // Whether a press focuses the list; a pop-up list leaves the focus with its editor.
    virtual bool FocusOnPress() const { return true; }
    // Makes the record in window row Row the chosen one.
    void ChooseRow(int Row);
    void ChooseBy(int Distance);

private:
    class TAccessibleList;

    std::unique_ptr<TLookupListLink> FListLink;
    String FKeyField;
    String FListField;
    TVariant FKeyValue = TVariant::Null();
    int FRowCount = 7;
    bool FTracking = false;
};
