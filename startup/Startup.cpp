#include "Startup.h"

#include "Headless.h"
#include "MessagePump.h"
#include "Sdl.h"
#include "Sql.h"
#include "TStyleManager.h"

#include <filesystem>
#include <iostream>
#include <memory>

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

void ApplyStyle(const std::optional<std::string>& Style)
{
    if (!Style)
        return;
    if (*Style == "classic")
        TStyleManager::SetVisualStylesEnabled(false);
    else if (*Style == "dark")
        TStyleManager::SetStyle(DarkStyleName);
}

bool InstallBackendFor(TBackendChoice Choice, const std::string& Program)
{
    if (Choice == TBackendChoice::Headless) {
        THeadlessBackend::Install();
        return true;
    }
    // The start is the check: a second connection opened and closed before it would let
    // an X server that resets with its last client refuse the start. Also when SDL was
    // asked for by name: without a display it would open a window nobody sees.
    try {
        InstallSdlBackend();
        return true;
    } catch (const ENoDisplay& e) {
        std::cerr << std::filesystem::path(Program).filename().string() << ": " << e.what() << "\n"
                     "Run it where a display is, or headless, for example:\n"
                     "  " << Program << " --screenshot=picture.png   (writes a picture of the window)\n"
                     "  xvfb-run -a " << Program << "   (a virtual X display; xvfb-run is in the Debian package xvfb)\n";
        return false;
    }
}

TDataSet* ShowDatabaseTableIn(TComponent& Owner, TDataSource& Source, TClientDataSet& Stored, const String& Connection,
                              const String& Table, std::optional<int> LockWaitSeconds)
{
    auto connection = std::make_unique<TSQLConnection>(&Owner);
    auto data = std::make_unique<TSQLDataSet>(&Owner);
    connection->SetConnectionString(Connection);
    if (LockWaitSeconds)
        connection->SetLockWait(*LockWaitSeconds * 1000);
    data->SetConnection(connection.get());
    data->SetTableName(Table);
    data->Open();
    Source.SetDataSet(data.get());
    Stored.Close();
    connection.release();
    new TPlaceLearner(data.get());
    return data.release();
}
