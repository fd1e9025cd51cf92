#pragma once
// Unit1: the demonstration's main form. The check-box grid DBGrid1 shows the employee table;
// Button1 adds up the Salary of the ticked records. The extended grid ZelDBGrid1 shows the same
// records behind DBGrid1, which covers it.

#include "Db.h"
#include "Dialogs.h"
#include "Forms.h"
#include "TApplication.h"
#include "TForm.h"
#include "Grids.h"
#include "StdCtrls.h"
#include "TClientDataSet.h"
#include "Tickrow.h"
#include "zelDBGrid.h"

namespace Unit1 {

// A TDBGrid declared in this unit is Tickrow's check-box grid.
using Tickrow::TDBGrid;

class TForm31 : public TForm {
public:
    using Inherited = TForm;

    explicit TForm31(TComponent* AOwner);

    // Published component fields, in declaration order.
    TDataSource* DataSource1 = nullptr;
    TClientDataSet* ClientDataSet1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    zelDBGrid::TZelDBGrid* ZelDBGrid1 = nullptr;
    TButton* Button1 = nullptr;

    void Button1Click(TObject* Sender);

protected:
    // The form sees the keys first: F5 reads the shown table again.
    bool KeyPreview() const override { return true; }
    void KeyDown(WORD& Key, TShiftState Shift) override;
};

extern TForm31* Form31;

} // namespace Unit1
