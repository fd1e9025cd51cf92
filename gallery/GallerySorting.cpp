// Sorting by a title click. The ticks are bookmarks and the total listens to them, so both
// stay as they were; the data set keeps the current record current.

#include "GalleryForm.h"

#include "StrCat.h"

namespace Gallery {

void TGalleryForm::GridTitleClick(TColumn* Column)
{
    TField* field = Column ? Column->Field() : nullptr;
    if (!field || field->FieldKind() != fkData || Data() != Employees)
        return;
    const bool descending = Column->Title()->SortMark() == TSortMark::Ascending;
    Employees->SetIndexFieldNames(descending ? field->FieldName() + u" DESC" : field->FieldName());
    TDBGridColumns& columns = *Grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        columns.Items(i)->Title()->SetSortMark(TSortMark::None);
    Column->Title()->SetSortMark(descending ? TSortMark::Descending : TSortMark::Ascending);
}

} // namespace Gallery
