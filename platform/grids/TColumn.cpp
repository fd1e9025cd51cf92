/*
 * Resolves how a grid column looks and behaves: a getter returns the column's own value while
 * FAssignedValues holds its mark, and otherwise a default, mostly read from the grid or the field.
 * Setters go through StoreAssigned, which sets the mark, and then report with Changed. Fonts
 * differ: FFont is a copy that RefreshDefaultFont keeps equal to the grid's font until someone
 * edits it, and FontChanged then marks it as assigned. The field is found by name on demand and
 * cached in FField. RestoreDefaults drops the marks, and Assign builds on it to copy only what the
 * source had assigned.
 */
#include "TColumn.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "TCustomDBGrid.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TField.h"
#include "TGridDataLink.h"

// The title's constructor reads the assigned values, so TColumn.h declares them before FTitle.
TColumn::TColumn(TCollection* Collection)
    : TCollectionItem(Collection),
      FTitle(std::make_unique<TColumnTitle>(this)),
      FFont(std::make_unique<TFont>())
{
    // The handler is in place before the first refresh; FSyncingFont keeps that refresh from
    // counting as a change made by the user.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
    RefreshDefaultFont();
}

TColumn::~TColumn() = default;

TDBGridColumns* TColumn::Columns() const
{
    // Gives nullptr when the column has no collection or sits in one of another type, so Grid and
    // the defaults built on it must cope without a grid.
    return dynamic_cast<TDBGridColumns*>(Collection());
}

TCustomDBGrid* TColumn::Grid() const
{
    TDBGridColumns* columns = Columns();
    return columns ? columns->Grid() : nullptr;
}

void TColumn::SetFieldName(const String& Value)
{
    if (FFieldName == Value)
        return;
    FFieldName = Value;
    // The cached field belongs to the old name; Field looks the new one up when next asked.
    FField = nullptr;
    Changed(false);
}

// Without a grid, an active link or a field name there is no field, and the cache is dropped too,
// so a pointer from a closed data set does not linger. A failed lookup caches nullptr and is tried
// again on the next call.
TField* TColumn::Field() const
{
    TCustomDBGrid* grid = Grid();
    if (!grid || !grid->DataLink()->Active() || FFieldName.empty()) {
        FField = nullptr;
        return nullptr;
    }
    TDataSet* set = grid->DataLink()->DataSet();
    // The cached field is trusted only while the data set still lists it.
    if (FField && set->Fields().IndexOf(FField) >= 0 && FField->FieldName() == FFieldName)
        return FField;
    FField = set->FindField(FFieldName);
    return FField;
}

void TColumn::SetField(TField* Value)
{
    if (FField == Value && (!Value || Value->FieldName() == FFieldName))
        return;
    // The name is kept along with the pointer because Field checks the one against the other and
    // searches again by name when they differ.
    FField = Value;
    FFieldName = Value ? Value->FieldName() : String();
    Changed(false);
}

int TColumn::Width() const
{
    return FAssignedValues.Contains(cvWidth) ? FWidth : DefaultWidth();
}

void TColumn::SetWidth(int Value)
{
    if (Value < 0)
        throw EInvalidOperation(u"Column width " + IntToStr(Value) + u" of column " + DisplayName() + u" is negative");
    // Setting a width equal to the current default still marks it as assigned, so from then on the
    // column no longer follows its field or font.
    if (StoreAssigned(FWidth, Value, cvWidth))
        Changed(false);
}

// The field's display width in digits plus 4 pixels, or the caption plus 8 if that is wider. With
// 10 digits of 7 pixels the data needs 74; a caption of 80 pixels needs 88, so 88 wins. Without
// titles the caption does not count. A grid but no field gives the grid's default width.
int TColumn::DefaultWidth() const
{
    TCustomDBGrid* grid = Grid();
    if (!grid)
        return 64;
    TField* field = Field();
    if (!field)
        return grid->DefaultColWidth();
    int width = field->DisplayWidth() * grid->TextWidthOf(*Font(), u"0") + 4;
    if (grid->Options().Contains(dgTitles)) {
        // Room for the title's margins and the edges of a fixed cell (which a check-box grid
        // draws one pixel further in).
        const int titleWidth = grid->TextWidthOf(*FTitle->Font(), FTitle->Caption()) + 8;
        if (titleWidth > width)
            width = titleWidth;
    }
    return width;
}

TFont* TColumn::Font() const
{
    // Synchronised on each read, so a caller sees the grid's current font even if no notice of its
    // change came.
    RefreshDefaultFont();
    return FFont.get();
}

void TColumn::SetFont(const TFont& Value)
{
    // No mark is set here: the assignment reaches FontChanged through OnChange, and that marks the
    // font as the column's own.
    FFont->Assign(Value);
}

TFont* TColumn::DefaultFont() const
{
    TCustomDBGrid* grid = Grid();
    return grid ? grid->Font() : nullptr;
}

void TColumn::RefreshDefaultFont() const
{
    if (FAssignedValues.Contains(cvFont))
        return;
    TFont* gridFont = DefaultFont();
    // Equal fonts are left alone, which makes this cheap enough to run on each read of Font.
    if (!gridFont || FFont->SameLook(*gridFont))
        return;
    // Assign fires OnChange; without this flag FontChanged would mark the copied font as assigned
    // and the column would stop following the grid. The guard lowers the flag even if Assign
    // throws.
    FSyncingFont = true;
    TScopeGuard done([this] { FSyncingFont = false; });
    FFont->Assign(*gridFont);
}

void TColumn::FontChanged()
{
    if (FSyncingFont)
        return;
    FAssignedValues << cvFont;
    FTitle->RefreshDefaultFont();
    Changed(false);
}

TColor TColumn::Color() const
{
    return FAssignedValues.Contains(cvColor) ? FColor : DefaultColor();
}

void TColumn::SetColor(TColor Value)
{
    if (StoreAssigned(FColor, Value, cvColor))
        Changed(false);
}

TColor TColumn::DefaultColor() const
{
    TCustomDBGrid* grid = Grid();
    return grid ? grid->Color() : clWindow;
}

TAlignment TColumn::Alignment() const
{
    return FAssignedValues.Contains(cvAlignment) ? FAlignment : DefaultAlignment();
}

void TColumn::SetAlignment(TAlignment Value)
{
    if (StoreAssigned(FAlignment, Value, cvAlignment))
        Changed(false);
}

TAlignment TColumn::DefaultAlignment() const
{
    TField* field = Field();
    return field ? field->Alignment() : taLeftJustify;
}

bool TColumn::ReadOnly() const
{
    return FAssignedValues.Contains(cvReadOnly) ? FReadOnly : DefaultReadOnly();
}

void TColumn::SetReadOnly(bool Value)
{
    if (StoreAssigned(FReadOnly, Value, cvReadOnly))
        Changed(false);
}

bool TColumn::DefaultReadOnly() const
{
    TCustomDBGrid* grid = Grid();
    TField* field = Field();
    // Either one is enough: a read-only grid or a read-only field makes the column read-only by
    // default. An assigned value replaces both.
    return (grid && grid->ReadOnly()) || (field && field->ReadOnly());
}

void TColumn::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(true);
}

TStrings* TColumn::PickList() const
{
    if (!FPickList)
        FPickList = std::make_unique<TStringList>();
    return FPickList.get();
}

void TColumn::SetPickList(const TStrings& Value)
{
    PickList()->Assign(Value);
}

void TColumn::SetDropDownRows(int Value)
{
    // Checked before storing, so a refused value leaves the old count in place.
    if (Value < 1)
        throw EInvalidOperation(u"DropDownRows " + IntToStr(Value) + u" of column " + DisplayName() + u" must be at least 1");
    FDropDownRows = Value;
}

void TColumn::SetButtonStyle(TColumnButtonStyle Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    Changed(false);
}

TImeMode TColumn::ImeMode() const
{
    return FAssignedValues.Contains(cvImeMode) ? FImeMode : DefaultImeMode();
}

void TColumn::SetImeMode(TImeMode Value)
{
    if (StoreAssigned(FImeMode, Value, cvImeMode))
        Changed(false);
}

String TColumn::ImeName() const
{
    return FAssignedValues.Contains(cvImeName) ? FImeName : String();
}

void TColumn::SetImeName(const String& Value)
{
    if (StoreAssigned(FImeName, Value, cvImeName))
        Changed(false);
}

// Only the marks go; the stored width, colour and the like stay behind unread until they are
// assigned again. Field name, visibility and drop-down rows are kept.
void TColumn::RestoreDefaults()
{
    const bool fontWasSet = FAssignedValues.Contains(cvFont);
    FAssignedValues = TColumnValues{};
    // FFont still holds the column's own look, so it is brought back to the grid's font, which
    // works only now that the mark is gone.
    if (fontWasSet)
        RefreshDefaultFont();
    // Destroys the list, so a pointer obtained earlier from PickList is no longer valid.
    FPickList.reset();
    FButtonStyle = cbsAuto;
    FTitle->RestoreDefaults();
    Changed(false);
}

void TColumn::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TColumn*>(&Source);
    if (!source) {
        Inherited::Assign(Source);
        return;
    }
    TCollection* collection = Collection();
    if (collection)
        collection->BeginUpdate();
    // Ends the update on every way out, exceptions included, so the many changes below fall within
    // one update of the collection.
    TScopeGuard done([collection] { if (collection) collection->EndUpdate(); });
    // Clears the old marks first, so whatever the source leaves at its default is a default here
    // as well.
    RestoreDefaults();
    FFieldName = source->FFieldName;
    FField = nullptr;
    // The source's raw members are copied under their marks, not its getters' answers, which would
    // freeze the source's inherited defaults as this column's own values.
    const TColumnValues values = source->FAssignedValues;
    if (values.Contains(cvColor))
        SetColor(source->FColor);
    if (values.Contains(cvWidth))
        SetWidth(source->FWidth);
    if (values.Contains(cvFont))
        SetFont(*source->FFont);
    if (values.Contains(cvAlignment))
        SetAlignment(source->FAlignment);
    if (values.Contains(cvReadOnly))
        SetReadOnly(source->FReadOnly);
    if (values.Contains(cvImeMode))
        SetImeMode(source->FImeMode);
    if (values.Contains(cvImeName))
        SetImeName(source->FImeName);
    FVisible = source->FVisible;
    FDropDownRows = source->FDropDownRows;
    FButtonStyle = source->FButtonStyle;
    if (source->FPickList)
        PickList()->Assign(*source->FPickList);
    FTitle->Assign(*source->FTitle);
    Changed(false);
}

String TColumn::DisplayName() const
{
    return FFieldName.empty() ? Inherited::DisplayName() : FFieldName;
}
