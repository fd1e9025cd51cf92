// The check-box grid over a table of an SQLite file. The program makes the file and its table,
// shows it, ticks rows as a user does (a click on a record's box ticks it, a second click
// unticks it) and prints the keys of the ticked rows. It runs on the headless desktop;
// --screenshot=FILE writes a picture of the window at the end.

#include "Db.h"
#include "Headless.h"
#include "Sql.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TForm.h"
#include "Tickrow.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::string screenshot = argc > 1 && std::string(argv[1]).starts_with("--screenshot=") ? argv[1] + 13 : "";
    // SQLite opens only an existing file, so the program makes an empty one first.
    const auto file = std::filesystem::temp_directory_path() / ("tickrow-fruit-" + std::to_string(getpid()) + ".db");
    std::ofstream{file};
    struct TRemove {
        std::filesystem::path Path;
        ~TRemove() { std::filesystem::remove(Path); }
    } removeFile{file};
    try {
        THeadlessBackend& desktop = THeadlessBackend::Install();
        Application->Initialize();
        auto form = std::make_unique<TForm>(nullptr);
        form->SetCaption(u"Fruit");
        form->SetBounds(0, 0, 240, 116);

        auto* connection = new TSQLConnection(form.get());
        connection->SetConnectionString(u"sqlite:" + UTF8ToString(file.string()));
        connection->Open();
        auto sql = connection->Driver();
        sql->Execute("CREATE TABLE fruit (id INTEGER PRIMARY KEY, name VARCHAR(20))", {});
        const std::string insert =
            "INSERT INTO fruit VALUES (" + sql->Placeholder(1) + ", " + sql->Placeholder(2) + ")";
        long long id = 0;
        for (const char16_t* name : {u"Apple", u"Banana", u"Cherry", u"Damson", u"Elderberry"})
            sql->Execute(insert, {++id, String(name)});

        auto* fruit = new TSQLDataSet(form.get());
        fruit->SetConnection(connection);
        fruit->SetTableName(u"fruit"); // keyed by its primary key
        fruit->Open();
        auto* source = new TDataSource(form.get());
        source->SetDataSet(fruit);
        auto* grid = new Tickrow::TTickrow(form.get());
        grid->SetParent(form.get());
        grid->SetAlign(alClient);
        grid->SetOptions(grid->Options() + dgMultiSelect);
        grid->SetDataSource(source);
        form->Show();
        desktop.PumpUntilIdle();

        // Row 0 holds the titles. Tick the 2nd, 3rd and 5th records, then untick the 3rd.
        for (int row : {2, 3, 5, 3})
            desktop.Click(*grid, grid->CellCenter(0, row));
        desktop.PumpUntilIdle();

        TBookmarkList& ticked = *grid->SelectedRows();
        std::ostringstream text;
        for (int i = 0; i < ticked.Count(); ++i) {
            fruit->GotoBookmark(ticked.Items(i));
            text << " " << StringToUTF8(fruit->FieldByName(u"id")->AsString()) << " ("
                 << StringToUTF8(fruit->FieldByName(u"name")->AsString()) << ")";
        }
        const std::string keys = text.str();
        std::cout << "Ticked ids:" << keys << "\n";
        if (!screenshot.empty())
            THeadlessBackend::SaveControlPng(*form, screenshot);
        return keys == " 2 (Banana) 5 (Elderberry)" ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "sqlite-ticks: " << e.what() << "\n";
        return 2;
    }
}
