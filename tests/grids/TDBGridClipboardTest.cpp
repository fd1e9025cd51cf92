// Ctrl+C and Ctrl+Insert on the data grid: the ticked records, or the current one, as
// tab-separated text with a title line, on the desktop's clipboard.

#include "DBGridTestFixture.h"

#include "TClipboard.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TCopyKey {
    WORD Key;
    TShiftState Shift;
};

const String Titles = u"EmpNo\tLastName\tFirstName\tPhoneExt\tHireDate\tSalary\n";

// The text line of the record at RecNo, from its fields' display texts.
String LineOf(TClientDataSet& Data, int RecNo)
{
    const int back = Data.RecNo();
    Data.SetRecNo(RecNo);
    String line;
    for (int i = 0; i < Data.FieldCount(); ++i) {
        if (i)
            line += u'\t';
        line += Data.Fields().Fields(i)->DisplayText();
    }
    Data.SetRecNo(back);
    return line + u"\n";
}

TEST_F(DBGridTest, CopyKeysPutTheTickedOrTheCurrentRecordOnTheClipboard)
{
    struct Case {
        const char* Name;
        std::vector<WORD> Ticks; // Ctrl+Space on these record numbers
        TCopyKey Copy;
        bool CopyOn;
        std::vector<int> Lines; // record numbers copied; empty: the clipboard is untouched
    };
    const Case cases[] = {
        {"nothing ticked: the current record", {}, {'C', {ssCtrl}}, true, {3}},
        {"two ticked, in record order", {4, 2}, {VK_INSERT, {ssCtrl}}, true, {2, 4}},
        {"the copy switched off", {2}, {'C', {ssCtrl}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
        Grid->SelectedRows()->Clear();
        Grid->SetClipboardCopy(c.CopyOn);
        for (const WORD recNo : c.Ticks) {
            Data->SetRecNo(recNo);
            Desktop.PressKey(VK_SPACE, {ssCtrl});
        }
        Data->SetRecNo(3);
        Clipboard()->SetAsText(u"untouched");
        Desktop.PressKey(c.Copy.Key, c.Copy.Shift);
        String expected = u"untouched";
        if (!c.Lines.empty()) {
            expected = Titles;
            for (const int recNo : c.Lines)
                expected += LineOf(*Data, recNo);
        }
        EXPECT_EQ(Clipboard()->AsText(), expected);
        EXPECT_EQ(Data->RecNo(), 3);
        EXPECT_EQ(Data->RecordCount(), 42); // Ctrl+Insert inserted nothing
    }
}

// A text holding a tab, a line break or a quote is quoted, its quotes doubled; a record being
// edited is copied alone, as it stands, and stays in edit.
TEST_F(DBGridTest, CopiedTextsAreQuotedForSpreadsheetsAndAnEditIsNotPosted)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    Data->SetRecNo(1);
    Desktop.PressKey(VK_SPACE, {ssCtrl});
    Data->SetRecNo(2);
    Data->Edit();
    Data->FieldByName(u"LastName")->SetAsString(u"Tab\there \"quoted\"");
    Desktop.PressKey('C', {ssCtrl});
    const String text = Clipboard()->AsText();
    EXPECT_NE(text.find(u"\t\"Tab\there \"\"quoted\"\"\"\t"), String::npos) << StringToUTF8(text);
    EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2);
    EXPECT_EQ(Data->State(), dsEdit);
    Data->Cancel();
}

} // namespace
