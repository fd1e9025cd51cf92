/*
 * Points the form's grid at a database table, or copies its stored records into a SQLite file
 * created just beforehand.
 */
#include "DatabaseSource.h"

#include "Exceptions.h"
#include "Sql.h"
#include "Startup.h"

#include <filesystem>
#include <fstream>

void ShowDatabaseTable(Unit1::TForm31& Form, const String& Connection, const String& Table, std::optional<int> LockWaitSeconds)
{
    ShowDatabaseTableIn(Form, *Form.DataSource1, *Form.ClientDataSet1, Connection, Table, LockWaitSeconds);
}

void WriteSampleDatabase(Unit1::TForm31& Form, const std::string& File)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(File, ec))
        throw EWriteError(u"--write-sample: '" + UTF8ToString(File) + u"' exists already; give the name of a new file");
    // The temporary stream creates an empty file and closes it before the connection is made; a
    // failure here, outside the try, removes nothing.
    if (!std::ofstream(File))
        throw EWriteError(u"--write-sample: cannot create '" + UTF8ToString(File) + u"'");
    try {
        TSQLConnection connection(nullptr);
        connection.SetConnectionString(u"sqlite:" + UTF8ToString(File));
        CopyToNewTable(*Form.ClientDataSet1, connection, u"employee", u"EmpNo");
    } catch (...) {
        // Unwinding has already destroyed the connection; passing ec keeps a failed removal from
        // replacing the original error.
        fs::remove(File, ec);
        throw;
    }
}
