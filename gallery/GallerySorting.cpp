// Sorting by a title click, of the stored employees or of a database table. The ticks are
// bookmarks and the total listens to them, so both stay as they were; the data set keeps
// the current record current.

#include "GalleryForm.h"

#include "StrCat.h"
#include "TSQLDataSet.h"

namespace Gallery {

void TGalleryForm::GridTitleClick(TColumn* Column)
{
    TField* field = Column ? Column->Field() : nullptr;
    auto* table = dynamic_cast<TSQLDataSet*>(Data());
    if (!field || field->FieldKind() != fkData || (Data() != Employees && !table))
        return;
    const bool descending = Column->Title()->SortMark() == TSortMark::Ascending;
    const String order = descending ? field->FieldName() + u" DESC" : field->FieldName();
    if (table)
        table->SetIndexFieldNames(order);
    else
        Employees->SetIndexFieldNames(order);
    TDBGridColumns& columns = *Grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        columns.Items(i)->Title()->SetSortMark(TSortMark::None);
    Column->Title()->SetSortMark(descending ? TSortMark::Descending : TSortMark::Ascending);
}

} // namespace Gallery
