#pragma once
// Throwaway databases for the SQL tests: a SQLite file in a fresh folder, or a PostgreSQL
// server of its own (initdb in a fresh folder, a Unix socket only, stopped afterwards).

#include "TSQLConnection.h"

#include <memory>
#include <string>

class TTestDatabase {
public:
    virtual ~TTestDatabase() = default;
    virtual String ConnectionString() const = 0;
    // Schema and rows for a test, run through a connection of its own.
    void Run(const std::string& Sql);
    // Ends the engine under open connections (a server that goes away); SQLite cannot.
    virtual bool Stop() { return false; }
    // Starts a stopped engine again on the same data (a server that comes back).
    virtual bool Restart() { return false; }
    // Table DDL for an integer key, in each engine's words.
    virtual std::string AutoKey() const = 0;
    // Text in ISO form as a date value.
    virtual std::string AsDate(const std::string& Text) const { return Text; }

protected:
    TSQLConnection& Admin();

private:
    std::unique_ptr<TSQLConnection> FAdmin;
};

std::unique_ptr<TTestDatabase> StartSqliteDatabase();
// Null with Why set when the server cannot be started.
std::unique_ptr<TTestDatabase> StartPostgresDatabase(std::string& Why);

// A table shaped like the demonstration's, with Rows generated employees: EmpNo 2, 4, 6, ...,
// LastName "Last<i>", HireDate in January 2020, Salary 1000.5 * i, Active for even i.
void CreateEmployees(TTestDatabase& Db, int Rows);
