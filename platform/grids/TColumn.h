#pragma once
// One column of a data grid: which field it shows and how. Every look setting follows the
// grid or the field until it is set on the column; AssignedValues tells which were set.
// A change repaints the column and re-applies its width (nothing while the grid loads).

#include "DbTypes.h"
#include "ImeMode.h"
#include "TCollection.h"
#include "TColor.h"
#include "TColumnTitle.h"
#include "TFont.h"
#include "TStrings.h"
#include "TickrowExport.h"

#include <memory>

class TCustomDBGrid;
class TDBGridColumns;
class TField;

enum TColumnValue {
    cvColor,
    cvWidth,
    cvFont,
    cvAlignment,
    cvReadOnly,
    cvTitleColor,
    cvTitleCaption,
    cvTitleAlignment,
    cvTitleFont,
    cvImeMode,
    cvImeName
};
using TColumnValues = TSet<TColumnValue>;

// How the in-place editor of a column offers help: a drop-down for pick lists and editable
// lookup fields (auto), an ellipsis button, or nothing.
enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };


class TICKROW_API TColumn : public TCollectionItem {
public:
    using Inherited = TCollectionItem;
    explicit TColumn(TCollection* Collection);
    ~TColumn() override;

    TCustomDBGrid* Grid() const;
    TDBGridColumns* Columns() const;

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value);
    // The data set's field of that name while the grid's link is active, else nullptr.
    TField* Field() const;
    void SetField(TField* Value);

    TColumnTitle* Title() const { return FTitle.get(); }
    void SetTitle(const TColumnTitle& Value) { FTitle->Assign(Value); }

    int Width() const;
    void SetWidth(int Value);
    TFont* Font() const;
    void SetFont(const TFont& Value);
    TColor Color() const;
    void SetColor(TColor Value);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // Created on first use.
    TStrings* PickList() const;
    void SetPickList(const TStrings& Value);
    bool HasPickList() const { return FPickList && FPickList->Count() > 0; }
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int Value);
    TColumnButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TColumnButtonStyle Value);
    TImeMode ImeMode() const;
    void SetImeMode(TImeMode Value);
    String ImeName() const;
    void SetImeName(const String& Value);

    TColumnValues AssignedValues() const { return FAssignedValues; }
    // Whether the column was declared (stored with the form) rather than built from a field.
    bool Stored() const { return FStored; }
    void SetStored(bool Value) { FStored = Value; }
    bool Showing() const { return FVisible; }

    TColor DefaultColor() const;
    TFont* DefaultFont() const;
    TAlignment DefaultAlignment() const;
    bool DefaultReadOnly() const;
    int DefaultWidth() const;
    TImeMode DefaultImeMode() const { return imDontCare; }

    void RestoreDefaults();
    void Assign(const TPersistent& Source) override;
    String DisplayName() const override;

    // The grid's font changed: a column that follows it takes the new look.
    void RefreshDefaultFont() const;

private:
    friend class TColumnTitle;
    friend class TDBGridColumns;
    void FontChanged();
    void TitleChanged() { Changed(false); }
    // Stores an assigned value and marks it assigned; False when it was assigned already.
    template <typename V>
    bool StoreAssigned(V& Field, const V& Value, TColumnValue Which)
    {
        if (FAssignedValues.Contains(Which) && Field == Value)
            return false;
        Field = Value;
        FAssignedValues << Which;
        return true;
    }

    // Members are made in declaration order: the settings first, because the title's
    // constructor reads FAssignedValues (TColumnTitle::RefreshDefaultFont).
    String FFieldName;
    mutable TField* FField = nullptr;
    TColumnValues FAssignedValues;
    int FWidth = 0;
    TColor FColor = clWindow;
    TAlignment FAlignment = taLeftJustify;
    bool FReadOnly = false;
    bool FVisible = true;
    int FDropDownRows = 7;
    TColumnButtonStyle FButtonStyle = cbsAuto;
    TImeMode FImeMode = imDontCare;
    String FImeName;
    bool FStored = true;
    mutable bool FSyncingFont = false;
    std::unique_ptr<TColumnTitle> FTitle;
    std::unique_ptr<TFont> FFont;
    mutable std::unique_ptr<TStringList> FPickList;
};
