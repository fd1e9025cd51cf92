/*
 * Resolves a column title's caption, font, colour and alignment, using the title's own value when
 * it is marked as assigned and a default otherwise. The marks are kept in the column's
 * FAssignedValues, beside the column's own, so the title reads and writes them through FColumn and
 * reports changes with TitleChanged. Its font is a copy that follows the grid's TitleFont until
 * edited, guarded by FSyncingFont.
 */
#include "TColumnTitle.h"

#include "ScopeGuard.h"
#include "TColumn.h"
#include "TCustomDBGrid.h"
#include "TField.h"

namespace {
// The title's share of the column's marks, which RestoreDefaults removes as a group.
constexpr TColumnValues TitleValues{cvTitleColor, cvTitleCaption, cvTitleAlignment, cvTitleFont};
}

// Runs inside the column's constructor: the column's settings are made, its title and font
// are not yet (TColumn.h declares them in that order).
TColumnTitle::TColumnTitle(TColumn* Column) : FColumn(Column), FFont(std::make_unique<TFont>())
{
    FFont->OnChange = [this](TObject*) { FontChanged(); };
    // FontChanged must not reach the column while it is still being built; the sync flag raised in
    // the refresh sees to that.
    RefreshDefaultFont();
}

TColumnTitle::~TColumnTitle() = default;

String TColumnTitle::Caption() const
{
    return FColumn->AssignedValues().Contains(cvTitleCaption) ? FCaption : DefaultCaption();
}

String TColumnTitle::DefaultCaption() const
{
    TField* field = FColumn->Field();
    return field ? field->DisplayLabel() : FColumn->FieldName();
}

void TColumnTitle::SetCaption(const String& Value)
{
    if (FColumn->StoreAssigned(FCaption, Value, cvTitleCaption))
        FColumn->TitleChanged();
}

void TColumnTitle::SetSortMark(TSortMark Value)
{
    if (Value == FSortMark)
        return;
    // No assigned mark goes with it, so RestoreDefaults and Assign leave the sort arrow as it is.
    FSortMark = Value;
    FColumn->TitleChanged();
}

TFont* TColumnTitle::Font() const
{
    RefreshDefaultFont();
    return FFont.get();
}

void TColumnTitle::SetFont(const TFont& Value)
{
    FFont->Assign(Value);
}

void TColumnTitle::RefreshDefaultFont() const
{
    if (FColumn->FAssignedValues.Contains(cvTitleFont))
        return;
    TCustomDBGrid* grid = FColumn->Grid();
    if (!grid || FFont->SameLook(*grid->TitleFont()))
        return;
    // Keeps the copy from arriving in FontChanged as an edit, which would end the title's
    // following of the grid.
    FSyncingFont = true;
    TScopeGuard done([this] { FSyncingFont = false; });
    FFont->Assign(*grid->TitleFont());
}

void TColumnTitle::FontChanged()
{
    if (FSyncingFont)
        return;
    // Reached for changes through SetFont and for direct edits of the object that Font returns
    // alike.
    FColumn->FAssignedValues << cvTitleFont;
    FColumn->TitleChanged();
}

TColor TColumnTitle::Color() const
{
    if (FColumn->AssignedValues().Contains(cvTitleColor))
        return FColor;
    TCustomDBGrid* grid = FColumn->Grid();
    return grid ? grid->FixedColor() : clBtnFace;
}

void TColumnTitle::SetColor(TColor Value)
{
    if (FColumn->StoreAssigned(FColor, Value, cvTitleColor))
        FColumn->TitleChanged();
}

TAlignment TColumnTitle::Alignment() const
{
    return FColumn->AssignedValues().Contains(cvTitleAlignment) ? FAlignment : taLeftJustify;
}

void TColumnTitle::SetAlignment(TAlignment Value)
{
    if (FColumn->StoreAssigned(FAlignment, Value, cvTitleAlignment))
        FColumn->TitleChanged();
}

void TColumnTitle::RestoreDefaults()
{
    const bool fontWasSet = FColumn->FAssignedValues.Contains(cvTitleFont);
    // Set difference: the column's own marks, such as cvWidth, survive.
    FColumn->FAssignedValues = FColumn->FAssignedValues - TitleValues;
    FCaption.clear();
    // Must follow the removal of the mark, as the refresh returns early while cvTitleFont is set.
    if (fontWasSet)
        RefreshDefaultFont();
}

// Adds the source's assigned values to those already here and clears none; TColumn::Assign calls
// RestoreDefaults beforehand to get a full copy.
void TColumnTitle::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TColumnTitle*>(&Source);
    if (!source) {
        Inherited::Assign(Source);
        return;
    }
    const TColumnValues values = source->FColumn->AssignedValues();
    if (values.Contains(cvTitleCaption))
        SetCaption(source->FCaption);
    if (values.Contains(cvTitleColor))
        SetColor(source->FColor);
    if (values.Contains(cvTitleAlignment))
        SetAlignment(source->FAlignment);
    if (values.Contains(cvTitleFont))
        SetFont(*source->FFont);
}
