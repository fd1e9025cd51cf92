#pragma once
// A connection to an SQL engine, named by a connection string:
//   sqlite:path/to/file.db             an existing SQLite file
//   postgresql://user@host/db           a PostgreSQL server (libpq's URI form; postgres:// too)
// The string may carry a password; messages never repeat it.

#include "TComponent.h"
#include "TSqlDriver.h"
#include "TickrowExport.h"

#include <memory>

class TICKROW_API TSQLConnection : public TComponent {
public:
    using Inherited = TComponent;

    explicit TSQLConnection(TComponent* AOwner);
    ~TSQLConnection() override;

    const String& ConnectionString() const { return FConnectionString; }
    // Closes first when connected.
    void SetConnectionString(const String& Value);

    // How long a statement waits for another user's lock before it fails with ESqlLocked,
    // in milliseconds; for the connections opened afterwards.
    int LockWait() const { return FLockWait; }
    void SetLockWait(int Milliseconds);

    // EDatabaseError saying what failed (an unknown scheme, a missing file, a refused login).
    void Open();
    void Close();
    bool Connected() const { return FDriver != nullptr; }

    // The engine; EDatabaseError while not connected. An open data set shares it, so it
    // outlives a Close or the connection itself until the data set closes too.
    std::shared_ptr<TSqlDriver> Driver() const;
    // The connection string as messages may show it: without its password.
    String DisplayName() const;

protected:
    // The engine the connection string names; EDatabaseError when there is none. A test may
    // hand out another driver in front of it.
    virtual std::shared_ptr<TSqlDriver> OpenDriver();

private:
    String FConnectionString;
    int FLockWait = 5000;
    std::shared_ptr<TSqlDriver> FDriver;
};
