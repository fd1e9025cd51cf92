#pragma once
// The title of a grid column: caption, font, colour and alignment, each following the grid
// (or the column's field) until set on the title itself.

#include "DbTypes.h"
#include "TColor.h"
#include "TFont.h"
#include "TPersistent.h"
#include "TickrowExport.h"

#include <memory>

class TColumn;

// The arrow a title shows for the order its column's records are sorted in.
enum class TSortMark : unsigned char { None, Ascending, Descending };

class TICKROW_API TColumnTitle : public TPersistent {
public:
    using Inherited = TPersistent;
    explicit TColumnTitle(TColumn* Column);
    ~TColumnTitle() override;

    TColumn* Column() const { return FColumn; }

    // The field's display label (or the field name) until set.
    String Caption() const;
    void SetCaption(const String& Value);
    // The grid's TitleFont until set or changed.
    TFont* Font() const;
    void SetFont(const TFont& Value);
    // The grid's FixedColor until set.
    TColor Color() const;
    void SetColor(TColor Value);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    // Set by whoever sorts the records by this column; not stored with the form.
    TSortMark SortMark() const { return FSortMark; }
    void SetSortMark(TSortMark Value);

    String DefaultCaption() const;
    void RestoreDefaults();
    void Assign(const TPersistent& Source) override;

    // The grid's title font changed: a title that follows it takes the new look.
    void RefreshDefaultFont() const;

private:
    void FontChanged();

    TColumn* FColumn;
    String FCaption;
    std::unique_ptr<TFont> FFont;
    TColor FColor = clBtnFace;
    TAlignment FAlignment = taLeftJustify;
    TSortMark FSortMark = TSortMark::None;
    mutable bool FSyncingFont = false;
};
