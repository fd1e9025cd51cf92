#pragma once

#include "TSqlDriver.h"

// A driver in front of a data set's connection that names what the data set reads in a lock
// error, so that the user learns which table another user holds.
class TICKROW_API TSqlNamingDriver final : public TSqlDriver {
public:
    // Subject: "The table 'employee'" or the like, the start of the sentence.
    TSqlNamingDriver(std::shared_ptr<TSqlDriver> Driver, String Subject);

    std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params) override;
    long long Execute(const std::string& Sql, const std::vector<TFieldValue>& Params) override;
    std::vector<TSqlColumn> Describe(const std::string& Sql) override;
    String PrimaryKeyOf(const String& Table) override;
    bool TableExists(const String& Table) override;
    std::string Placeholder(int Index) const override { return FDriver->Placeholder(Index); }
    std::string NotDistinct(const std::string& Column, const std::string& Param, bool AsText) const override
    {
        return FDriver->NotDistinct(Column, Param, AsText);
    }
    std::string TextOrderSuffix() const override { return FDriver->TextOrderSuffix(); }
    void Begin() override;
    void Commit() override;
    void Rollback() override { FDriver->Rollback(); }

private:
    template <typename F>
    auto Named(F&& Work) -> decltype(Work());

    std::shared_ptr<TSqlDriver> FDriver;
    String FSubject;
};
