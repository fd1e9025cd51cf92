// TField: lookup fields, whose value comes from another data set through key fields.

#include "Exceptions.h"
#include "SysUtils.h"
#include "TDataSet.h"
#include "TField.h"

// --- lookup fields

void TField::SetLookupDataSet(TDataSet* Value)
{
    if (Value == FLookupDataSet)
        return;
    if (Value && Value == FDataSet)
        Fail(u"Field '" + FFieldName + u"' cannot look up values in its own dataset");
    // The old data set's request is withdrawn before a new one is made, so that Notification
    // clears the pointer just for the data set now in use.
    if (FLookupDataSet)
        RemoveFreeNotification(FLookupDataSet);
    FLookupDataSet = Value;
    if (FLookupDataSet)
        FreeNotification(FLookupDataSet);
}

void TField::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLookupDataSet)
        FLookupDataSet = nullptr;
}

void TField::CheckLookupKeys() const
{
    if (FFieldKind != fkLookup || !FDataSet)
        return;
    int pos = 1;
    // pos counts from 1, and the loop ends only because ExtractFieldName moves it past the name it
    // returns.
    while (pos <= static_cast<int>(FKeyFields.size())) {
        const String name = ExtractFieldName(FKeyFields, pos);
        if (!name.empty() && !FDataSet->FindField(name))
            Fail(u"Lookup field '" + FFieldName + u"': key field '" + name + u"' not found");
    }
}

TFieldValue TField::LookupValue() const
{
    if (!FDataSet || !FDataSet->Active() || !FLookupDataSet || !FLookupDataSet->Active())
        return {};
    std::vector<TVariant> keys;
    for (TField* key : FDataSet->GetFieldList(FKeyFields)) {
        TVariant v = key->AsVariant();
        // One null key field makes the whole value null, without a search.
        if (v.IsNull())
            return {};
        keys.push_back(v);
    }
    TVariant result = FLookupDataSet->Lookup(FLookupKeyFields, keys, FLookupResultField);
    return ConvertVariant(result);
}

void TField::WriteLookup(const TVariant& Value)
{
    // The key fields take the key of the lookup record whose result is Value.
    if (FReadOnly)
        Fail(u"Field '" + FFieldName + u"' cannot be modified");
    if (!FDataSet || !FLookupDataSet)
        Fail(u"Lookup field '" + FFieldName + u"' has no dataset to look values up in");
    std::vector<TField*> keys = FDataSet->GetFieldList(FKeyFields);
    // The search below gives back one key value, which could not be shared out among several key
    // fields.
    if (keys.size() != 1)
        Fail(u"Lookup field '" + FFieldName + u"' can be written only through a single key field");
    if (VarIsClear(Value)) {
        keys[0]->Clear();
        return;
    }
    // The lookup runs backwards here: the result field is searched for Value and the key field is
    // returned. If key 7 stands for "Paris", writing "Paris" puts 7 into the key field.
    TVariant key = FLookupDataSet->Lookup(FLookupResultField, {Value}, FLookupKeyFields);
    if (key.IsNull())
        Fail(u"'" + VarToStr(Value) + u"' is not a value of lookup field '" + FFieldName + u"'");
    keys[0]->SetAsVariant(key);
}
