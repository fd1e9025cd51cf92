/*
 * Forwards statements, schema questions and transaction calls to the wrapped driver, and rethrows
 * a lock error with the subject in front of the engine's message. Named runs the call and catches
 * only ESqlLocked, so a cancellation or another database error passes through unchanged.
 */
#include "TSqlNamingDriver.h"

TSqlNamingDriver::TSqlNamingDriver(std::shared_ptr<TSqlDriver> Driver, String Subject)
    : FDriver(std::move(Driver)), FSubject(std::move(Subject))
{
}

template <typename F>
auto TSqlNamingDriver::Named(F&& Work) -> decltype(Work())
{
    try {
        return Work();
    } catch (const ESqlLocked& e) {
        // Still an ESqlLocked, so a caller that catches it to try the work again can go on doing
        // so.
        throw ESqlLocked(FSubject + u" is locked by another user. " + e.Message());
    }
}

std::vector<TSqlRow> TSqlNamingDriver::Query(const std::string& Sql, const std::vector<TFieldValue>& Params)
{
    return Named([&] { return FDriver->Query(Sql, Params); });
}

long long TSqlNamingDriver::Execute(const std::string& Sql, const std::vector<TFieldValue>& Params)
{
    return Named([&] { return FDriver->Execute(Sql, Params); });
}

std::vector<TSqlColumn> TSqlNamingDriver::Describe(const std::string& Sql)
{
    return Named([&] { return FDriver->Describe(Sql); });
}

String TSqlNamingDriver::PrimaryKeyOf(const String& Table)
{
    return Named([&] { return FDriver->PrimaryKeyOf(Table); });
}

bool TSqlNamingDriver::TableExists(const String& Table)
{
    return Named([&] { return FDriver->TableExists(Table); });
}

void TSqlNamingDriver::Begin()
{
    Named([&] { FDriver->Begin(); });
}

void TSqlNamingDriver::Commit()
{
    Named([&] { FDriver->Commit(); });
}
