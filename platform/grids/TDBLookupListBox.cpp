/*
 * Draws a window of a data set's records as rows and keeps the chosen record's key in FKeyValue.
 * The choice is held as a key, not a row number, so the highlight stays with its record when the
 * window scrolls. Mouse and keyboard choices move the data set through the link and then read the
 * key from the record reached. The link's notices come back to ListLinkChanged, which repaints.
 * The link's buffer count and the control's height both follow FRowCount and must change together.
 */
#include "TDBLookupListBox.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "ScopeGuard.h"
#include "TBitmap.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <algorithm>

void TLookupListLink::ActiveChanged()
{
    FList->ListLinkChanged();
}

void TLookupListLink::DataSetChanged()
{
    FList->ListLinkChanged();
}

void TLookupListLink::DataSetScrolled(int)
{
    FList->ListLinkChanged();
}

void TLookupListLink::LayoutChanged()
{
    FList->ListLinkChanged();
}

TDBLookupListBox::TDBLookupListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FListLink(std::make_unique<TLookupListLink>(this))
{
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    FListLink->SetBufferCount(FRowCount);
    // Called from a constructor, this runs this class's UpdateSize, not an override in a derived
    // list.
    UpdateSize();
}

TDBLookupListBox::~TDBLookupListBox()
{
    // The link calls back through a plain pointer to this list, so it is disconnected while the
    // list still exists.
    FListLink->SetDataSource(nullptr);
}

TDataSource* TDBLookupListBox::ListSource() const
{
    return FListLink->DataSource();
}

void TDBLookupListBox::SetListSource(TDataSource* Value)
{
    TDataSource* old = ListSource();
    if (old == Value)
        return;
    if (old)
        old->RemoveFreeNotification(this);
    FListLink->SetDataSource(Value);
    if (Value)
        Value->FreeNotification(this);
    UpdateSize();
    ListLinkChanged();
}

void TDBLookupListBox::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    // A source being destroyed is dropped here, so the link does not keep a pointer to it.
    if (Operation == opRemove && FListLink && AComponent == ListSource())
        SetListSource(nullptr);
}

void TDBLookupListBox::SetKeyField(const String& Value)
{
    if (FKeyField == Value)
        return;
    FKeyField = Value;
    Invalidate();
}

void TDBLookupListBox::SetListField(const String& Value)
{
    if (FListField == Value)
        return;
    FListField = Value;
    Invalidate();
}

TField* TDBLookupListBox::KeyFieldObject() const
{
    return FListLink->Active() ? FListLink->DataSet()->FindField(FKeyField) : nullptr;
}

TField* TDBLookupListBox::ListFieldObject() const
{
    if (!FListLink->Active())
        return nullptr;
    TField* field = FListLink->DataSet()->FindField(FListField);
    // Without a field named by ListField the rows show the key instead.
    return field ? field : KeyFieldObject();
}

void TDBLookupListBox::SetKeyValue(const TVariant& Value)
{
    // Kept even when no record matches; then no row is highlighted. Null clears the choice and
    // leaves the data set where it is.
    FKeyValue = Value;
    if (FListLink->Active() && !Value.IsNull() && !FKeyField.empty() && KeyFieldObject())
        FListLink->DataSet()->Locate(FKeyField, Value);
    Invalidate();
}

void TDBLookupListBox::SetRowCount(int Value)
{
    if (Value < 1)
        throw EInvalidOperation(u"RowCount " + IntToStr(Value) + u" of " + Name() + u" must be at least 1");
    if (FRowCount == Value)
        return;
    FRowCount = Value;
    FListLink->SetBufferCount(Value);
    UpdateSize();
    Invalidate();
}

int TDBLookupListBox::ItemHeight() const
{
    static TBitmap measure;
    // The bitmap is shared by all lists and lets the height be measured without this control's
    // window. The font is assigned on each call because another list may have left its own there.
    measure.Canvas()->Font()->Assign(*Font());
    return measure.Canvas()->TextHeight(u"Wg") + 2;
}

void TDBLookupListBox::UpdateSize()
{
    // The extra 2 is the frame's top and bottom pixel: 7 rows of 15 give 107.
    SetBounds(Left(), Top(), Width(), FRowCount * ItemHeight() + 2);
}

void TDBLookupListBox::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    UpdateSize();
}

void TDBLookupListBox::ListLinkChanged()
{
    Invalidate();
}

void TDBLookupListBox::Paint()
{
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect(client);
    TField* key = KeyFieldObject();
    TField* shown = ListFieldObject();
    if (!shown)
        return;
    const int height = ItemHeight();
    const int old = FListLink->ActiveRecord();
    // Painting points the link at each buffered record in turn so that the fields read that row.
    // The guard puts the old record back however the loop ends; otherwise the current record would
    // shift with each paint.
    TScopeGuard restore([this, old] { FListLink->SetActiveRecord(old); });
    for (int row = 0; row < FListLink->RecordCount(); ++row) {
        FListLink->SetActiveRecord(row);
        const TRect r{1, 1 + row * height, client.Right - 1, 1 + (row + 1) * height};
        // A Null choice highlights nothing, not even a record whose own key is Null.
        const bool chosen = key && !FKeyValue.IsNull() && key->AsVariant() == FKeyValue;
        canvas->Font()->Assign(*Font());
        canvas->Brush()->SetColor(chosen ? clHighlight : Color());
        if (chosen)
            canvas->Font()->SetColor(clHighlightText);
        canvas->FillRect(r);
        TRect text = r;
        text.Left += 2;
        SetBkMode(canvas->Handle(), TRANSPARENT);
        DrawTextW(canvas->Handle(), shown->DisplayText(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void TDBLookupListBox::ChooseRow(int Row)
{
    if (!FListLink->Active() || FListLink->RecordCount() == 0)
        return;
    // A press below the last record chooses the last one. With 3 records, row 5 becomes 2, and
    // from active record 0 the link moves by 2.
    Row = std::clamp(Row, 0, FListLink->RecordCount() - 1);
    FListLink->MoveBy(Row - FListLink->ActiveRecord());
    if (TField* key = KeyFieldObject())
        FKeyValue = key->AsVariant();
    Invalidate();
}

void TDBLookupListBox::ChooseBy(int Distance)
{
    if (!FListLink->Active())
        return;
    // The first move from no choice lands on the current record.
    if (!FKeyValue.IsNull())
        FListLink->MoveBy(Distance);
    // Distance 0 just takes the current record's key, which is how Home and End choose after First
    // or Last.
    if (TField* key = KeyFieldObject())
        FKeyValue = key->AsVariant();
    Invalidate();
}

void TDBLookupListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (FocusOnPress() && CanFocus() && !Focused())
            SetFocus();
        // Row 0 starts at Y 1, below the frame: with 15-pixel rows, Y 31 gives 30 / 15 = row 2.
        ChooseRow((Y - 1) / std::max(1, ItemHeight()));
        FTracking = true;
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TDBLookupListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    // Dragging above or below the list keeps the last choice and does not scroll.
    if (FTracking && Shift.Contains(ssLeft) && Y >= 0 && Y < ClientHeight())
        ChooseRow((Y - 1) / std::max(1, ItemHeight()));
    // Tracking ends at the first move without the left button, which also covers a release outside
    // the list.
    if (!Shift.Contains(ssLeft))
        FTracking = false;
    Inherited::MouseMove(Shift, X, Y);
}

void TDBLookupListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    Inherited::KeyDown(Key, Shift);
    // Alt combinations leave with Key unchanged, so they stay available to the caller.
    if (!FListLink->Active() || Shift.Contains(ssAlt))
        return;
    TDataSet* set = FListLink->DataSet();
    switch (Key) {
    case VK_UP: ChooseBy(-1); break;
    case VK_DOWN: ChooseBy(1); break;
    case VK_PRIOR: ChooseBy(-FRowCount); break;
    case VK_NEXT: ChooseBy(FRowCount); break;
    case VK_HOME:
        set->First();
        ChooseBy(0);
        break;
    case VK_END:
        set->Last();
        ChooseBy(0);
        break;
    default:
        return;
    }
    // Reached only by the keys handled above; others return with Key intact.
    Key = 0;
}
