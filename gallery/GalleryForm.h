#pragma once
// The gallery's main form: the employee table in the extended grid with a column of every kind
// (button, masked, read-only, check box, lookup, pick list, wrapped text), rows and a cell
// coloured by the colour event, one column refused by the editing veto; beside it the
// owner-drawn controls, each at work on the grid and in a frame that takes the focus for it;
// and a status line with the number of ticked records and their salary sum, kept by
// TSelectionTotal as the ticks change. The check-box grid over the departments marks the
// staff of the departments ticked there.

#include "Db.h"
#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TApplication.h"
#include "TClientDataSet.h"
#include "TForm.h"
#include "TGalleryKeyFrame.h"
#include "TGalleryLabel.h"
#include "TSelectionTotal.h"
#include "Tickrow.h"
#include "zelCheckRadio.h"
#include "zelDBGrid.h"
#include "zelDateEdit.h"
#include "zelInplaceButton.h"

#include <memory>
#include <optional>
#include <vector>

namespace Gallery {

enum class TLook { Classic, Themed, Dark };

class TGalleryForm : public TForm {
public:
    using Inherited = TForm;

    // Rows of employees paid more than this are coloured.
    static constexpr double HighSalary = 40000;
    // A salary cell below this stands out from its row.
    static constexpr double LowSalary = 25000;

    explicit TGalleryForm(TComponent* AOwner);
    ~TGalleryForm() override;

    // Shows Table of the database named by Connection instead of the stored employees; the
    // columns whose fields the table lacks go. EDatabaseError when it cannot be opened.
    void ShowDatabase(const String& Connection, const String& Table, std::optional<int> LockWaitSeconds = {});
    // The data set the grid shows.
    TDataSet* Data() const;
    void SetLook(TLook Look);
    const TSelectionTotal& Total() const { return *FTotal; }
    // The date the hire dates are marked against; 0 for none.
    TDateTime HiredBeforeDate() const { return FHiredBefore; }

    // Published component fields, in declaration order.
    zelDBGrid::TZelDBGrid* Grid = nullptr;
    TGalleryLabel* SelectionCaption = nullptr;
    TGalleryKeyFrame* SelectionFrame = nullptr;
    zelCheckRadio::TZelCheckBox* SelectionBox = nullptr;
    TGalleryLabel* ButtonsCaption = nullptr;
    TGalleryKeyFrame* PushFrame = nullptr;
    zelInplaceButton::TZelInplaceButton* PushButton = nullptr;
    TGalleryKeyFrame* ComboFrame = nullptr;
    zelInplaceButton::TZelInplaceButton* ComboButton = nullptr;
    TGalleryKeyFrame* PopupFrame = nullptr;
    zelInplaceButton::TZelInplaceButton* PopupButton = nullptr;
    TGalleryLabel* ButtonsLine = nullptr;
    TGalleryLabel* HiredCaption = nullptr;
    zelDateEdit::TZelDateEdit* HiredBefore = nullptr;
    TGalleryLabel* HiredLine = nullptr;
    TGalleryLabel* LookCaption = nullptr;
    TButton* ClassicButton = nullptr;
    TButton* ThemedButton = nullptr;
    TButton* DarkButton = nullptr;
    TGalleryLabel* DepartmentsCaption = nullptr;
    Tickrow::TTickrow* DepartmentGrid = nullptr;
    TGalleryLabel* StatusLine = nullptr;
    TDataSource* EmployeeSource = nullptr;
    TDataSource* DepartmentSource = nullptr;
    TClientDataSet* Employees = nullptr;
    TClientDataSet* Departments = nullptr;

    void GridGetColumnColor(TObject* Sender, int DataCol, TColumn* Column, TGridDrawState State, TColor& AForeColor,
                            TColor& ABackColor);
    void GridButtonClick(TObject* Sender);
    // Sorts the employees by the column's field, the other way round when it was sorted by it;
    // a column of a looked-up field does not sort.
    void GridTitleClick(TColumn* Column);
    void GridCanEditCell(TObject* Sender, zelDBGrid::TZelColumn* Column, bool& ACanEdit);
    void SelectionBoxClick(TObject* Sender);
    void InplaceButtonClick(TObject* Sender);
    void HiredBeforeChange(TObject* Sender);
    void StyleButtonClick(TObject* Sender);
    void EmployeesBeforePost(TDataSet* DataSet);
    void EmployeesAfterPost(TDataSet* DataSet);

private:
    // The stored employees get persistent fields, one of them the department's name looked
    // up in Departments, and open.
    void OpenEmployees();
    void DropColumnsWithoutFields();
    void ShowTotal();
    void ShowHiredBefore();

    // The DeptNos ticked in DepartmentGrid, read again when its ticks change.
    void DepartmentsTicked();

    std::unique_ptr<TSelectionTotal> FTotal;
    TBookmarkList::TChangeNotice::TSubscription FDepartmentsListening;
    std::vector<long long> FMarkedDepartments;
    // The salary of the record being posted as it was stored, for the total after the post.
    TVariant FSalaryBeforePost;
    TDateTime FHiredBefore = 0;
};

extern TGalleryForm* GalleryForm;

} // namespace Gallery
