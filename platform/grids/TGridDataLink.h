#pragma once
// The link between a data grid and its data source: every notice of the data set becomes a
// call on the grid. Its buffer count is the number of data rows the grid shows, so the link's
// window of records is the grid's rows.

#include "TDataLink.h"
#include "TickrowExport.h"

class TCustomDBGrid;

class TICKROW_API TGridDataLink : public TDataLink {
public:
    using Inherited = TDataLink;
    explicit TGridDataLink(TCustomDBGrid* AGrid);

    TCustomDBGrid* Grid() const { return FGrid; }

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int Distance) override;
    void LayoutChanged() override;
    void RecordChanged(TField* Field) override;
    void EditingChanged() override;
    void UpdateData() override;
    void FocusControl(TField*& Field) override;

private:
    TCustomDBGrid* FGrid;
};
