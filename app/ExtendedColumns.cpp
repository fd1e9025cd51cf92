/*
 * Lays out the extended grid's columns from the fields of its data set. When that is the form's
 * own open table and it lacks the flag, the table's text form is rewritten with one and loaded
 * back first, because the columns are made from the fields then present. The card is put together
 * at the click, from the record current at that moment.
 */
#include "ExtendedColumns.h"

#include "DateUtils.h"
#include "SysUtils.h"

#include <sstream>
#include <string>

namespace {

constexpr const char16_t* FlagField = u"Active";

// The stored table again with a Boolean flag after its fields, True for every record.
void AddActiveFlag(TClientDataSet& Data)
{
    std::istringstream in(Data.DataAsText());
    std::string content;
    bool fieldsSeen = false, flagAdded = false;
    for (std::string line; std::getline(in, line);) {
        const bool field = line.rfind("FIELD\t", 0) == 0;
        // The first line after the run of FIELD lines is where the flag goes, which makes it the
        // last field. Its value can therefore be appended to each record line: one ending in 20003
        // then ends in 20003, tab, True.
        if (fieldsSeen && !field && !flagAdded) {
            content += "FIELD\t" + StringToUTF8(FlagField) + "\tBoolean\n";
            flagAdded = true;
        }
        fieldsSeen = fieldsSeen || field;
        content += line + (line.rfind("R\t", 0) == 0 ? "\tTrue\n" : "\n");
    }
    // Read before the reload, and put back only if it is still a record number from 1 to
    // RecordCount.
    const long long current = Data.RecNo();
    Data.SetData(content); // reopens on the new content
    if (current >= 1 && current <= Data.RecordCount())
        Data.SetRecNo(current);
}

zelDBGrid::TZelColumn* AddColumn(zelDBGrid::TZelDBGrid& Grid, const String& FieldName)
{
    auto* column = static_cast<zelDBGrid::TZelColumn*>(Grid.Columns()->Add());
    column->SetFieldName(FieldName);
    return column;
}

} // namespace

void ShowExtendedColumns(Unit1::TForm31& Form)
{
    zelDBGrid::TZelDBGrid& grid = *Form.ZelDBGrid1;
    TDataSet* data = grid.DataSource()->DataSet();
    if (data == Form.ClientDataSet1 && data->Active() && !data->FindField(FlagField))
        AddActiveFlag(*Form.ClientDataSet1);
    // The fields in their order, the flag and the cards after the last name, where they show.
    grid.Columns()->Clear();
    auto addCards = [&] {
        zelDBGrid::TZelColumn* card = AddColumn(grid, u"LastName");
        card->SetControlStyle(zelDBGrid::csButton);
        card->Title()->SetCaption(u"Card");
        card->SetWidth(90);
        // The handler outlives this call, so it holds its own copy of the pointer instead of a
        // reference to the local variable.
        grid.OnButtonClick = [data](TObject*) { ShowMessage(EmployeeCard(*data)); };
    };
    for (int i = 0; i < data->FieldCount(); ++i) {
        const String name = data->Fields().Fields(i)->FieldName();
        // Skipped here because it is placed by name below: EmpNo, LastName, FirstName, Active
        // become the columns EmpNo, LastName, Active, Card, FirstName.
        if (name == FlagField)
            continue;
        AddColumn(grid, name);
        if (name == u"LastName") {
            if (data->FindField(FlagField))
                AddColumn(grid, FlagField)->SetControlStyle(zelDBGrid::csCheckBox);
            addCards();
        }
    }
}

String EmployeeCard(TDataSet& DataSet)
{
    auto text = [&](const char16_t* Name) {
        TField* field = DataSet.FindField(Name);
        return field ? field->DisplayText() : String{};
    };
    String card = u"EmpNo " + text(u"EmpNo") + u": " + text(u"FirstName") + u" " + text(u"LastName");
    if (TField* hired = DataSet.FindField(u"HireDate"); hired && !hired->IsNull())
        card += u", since " + FormatDateTime(u"yyyy-mm-dd", hired->AsDateTime());
    return card;
}
