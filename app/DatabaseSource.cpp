#include "DatabaseSource.h"

#include "Exceptions.h"
#include "MessagePump.h"
#include "Sql.h"

#include <filesystem>
#include <fstream>

namespace {

// Learns where the rows of a database table are, a short step at a time from the message
// loop, so that far jumps (the scroll-bar thumb) get cheap; stops when done, and with its data
// set (which owns it).
class TPlaceLearner : public TComponent {
public:
    explicit TPlaceLearner(TSQLDataSet* AOwner) : TComponent(AOwner), FData(AOwner) { Next(); }

private:
    void Next()
    {
        std::weak_ptr<bool> alive = FAlive;
        PostCall([this, alive] {
            if (alive.expired() || !FData->Active())
                return;
            try {
                if (FData->LearnPlaces())
                    Next();
            } catch (const EDatabaseError&) {
                // NOTE: nothing to report: learning only makes jumps cheaper, and the next read
                // of the table meets the same failure and reports it.
            }
        });
    }

    TSQLDataSet* FData;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace

void ShowDatabaseTable(Unit1::TForm31& Form, const String& Connection, const String& Table)
{
    auto* connection = new TSQLConnection(&Form);
    auto* data = new TSQLDataSet(&Form);
    connection->SetConnectionString(Connection);
    data->SetConnection(connection);
    data->SetTableName(Table);
    try {
        data->Open();
    } catch (...) {
        delete data;
        delete connection;
        throw;
    }
    Form.DataSource1->SetDataSet(data);
    Form.ClientDataSet1->Close();
    new TPlaceLearner(data);
}

void WriteSampleDatabase(Unit1::TForm31& Form, const std::string& File)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(File, ec))
        throw EWriteError(u"--write-sample: '" + UTF8ToString(File) + u"' exists already; give the name of a new file");
    if (!std::ofstream(File))
        throw EWriteError(u"--write-sample: cannot create '" + UTF8ToString(File) + u"'");
    try {
        TSQLConnection connection(nullptr);
        connection.SetConnectionString(u"sqlite:" + UTF8ToString(File));
        CopyToNewTable(*Form.ClientDataSet1, connection, u"employee", u"EmpNo");
    } catch (...) {
        fs::remove(File, ec);
        throw;
    }
}
