#include "Unit1.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "Sql.h"
#include "SysUtils.h"

#include <string_view>
#include <vector>

namespace Unit1 {

extern const std::string_view FormDescription;

TForm31* Form31 = nullptr;

namespace {

const TFormClass& Form31Class()
{
    // Made on the first call and shared by later ones. A component or handler added to the form
    // needs its entry here as well.
    static const auto Class = TFormClassOf<TForm31, TForm>(u"TForm31")
                                  .DeclareField(u"DataSource1", &TForm31::DataSource1)
                                  .DeclareField(u"ClientDataSet1", &TForm31::ClientDataSet1)
                                  .DeclareField(u"DBGrid1", &TForm31::DBGrid1)
                                  .DeclareField(u"ZelDBGrid1", &TForm31::ZelDBGrid1)
                                  .DeclareField(u"Button1", &TForm31::Button1)
                                  .DeclareMethod(u"Button1Click", &TForm31::Button1Click);
    return Class;
}

// The table as the user named it: a database table, or the data set holding the stored one.
String ShownTableName(const TDataSet& DataSet)
{
    if (const auto* sql = dynamic_cast<const TSQLDataSet*>(&DataSet))
        return sql->TableName().empty() ? String(u"of the query") : u"'" + sql->TableName() + u"'";
    return u"'" + DataSet.Name() + u"'";
}

} // namespace

TForm31::TForm31(TComponent* AOwner) : Inherited(AOwner)
{
    ReadDescription(FormDescription, u"Unit1.form", Form31Class());
}

void TForm31::Button1Click(TObject*)
{
    TBookmarkList& selected = *DBGrid1->SelectedRows();
    // Nothing to add up: the screen looks the same, and a reader says that no record is ticked.
    if (selected.Count() == 0) {
        DBGrid1->AnnounceTickedCount();
        return;
    }
    TDataSet* dataSet = DBGrid1->DataSource()->DataSet();
    // Asked before the walk: a table of the user's choice (--database, --table) may lack it.
    if (!dataSet->FindField(u"Salary"))
        throw EDatabaseError(u"The table " + ShownTableName(*dataSet) + u" has no Salary column to add up");
    // An exact decimal column adds up in decimal: past 15 digits a double would lose the cents.
    const bool exact = dynamic_cast<TFMTBCDField*>(dataSet->FindField(u"Salary")) != nullptr;
    double total = 0;
    TBcd exactTotal;
    int skipped = 0;
    dataSet->DisableControls();
    {
        TScopeGuard enable([dataSet] { dataSet->EnableControls(); });
        // Another user of a database may have deleted ticked records since they were read:
        // those are left out and counted. One that goes during the walk is an error still.
        std::vector<TBookmark> present;
        for (int i = 0; i < selected.Count(); ++i) {
            if (dataSet->BookmarkValid(selected.Items(i)))
                present.push_back(selected.Items(i));
            else
                ++skipped;
        }
        for (const TBookmark& bookmark : present) {
            dataSet->GotoBookmark(bookmark);
            TField* salary = dataSet->FieldByName(u"Salary");
            if (exact)
                exactTotal += static_cast<TFMTBCDField*>(salary)->AsBCD();
            else
                total += salary->AsFloat();
        }
    }
    String text = u"Salary = " + (exact ? BcdToStr(exactTotal.Trimmed(), FormatSettings.DecimalSeparator) : FloatToStr(total, FormatSettings));
    if (skipped > 0)
        text += u"\n" + IntToStr(skipped) + (skipped == 1 ? u" ticked record no longer exists" : u" ticked records no longer exist") +
                u" and " + (skipped == 1 ? u"is" : u"are") + u" left out (F5 shows the table as it is now)";
    ShowMessage(text);
}

void TForm31::KeyDown(WORD& Key, TShiftState Shift)
{
    Inherited::KeyDown(Key, Shift);
    // F5 as desktop programs have it: the table as the database holds it now.
    if (Key == VK_F5 && Shift.Empty()) {
        Key = 0;
        DBGrid1->DataSource()->DataSet()->Refresh();
    }
}

} // namespace Unit1
