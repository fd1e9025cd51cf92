#include "TestDatabases.h"

#include "Exceptions.h"
#include "TConnectionSecrets.h"
#include "TSQLDataSet.h"

#include <gtest/gtest.h>

namespace {

// What an engine's message may quote back of each password, as written or decoded.
struct SecretCase {
    const char* Name;
    String Connection;
    String Masked;
    std::vector<String> Secrets;
};

const SecretCase SecretCases[] = {
    {"URL user-info", u"postgresql://tickrow:hunter2@db.example/postgres", u"postgresql://tickrow:***@db.example/postgres",
     {u"hunter2"}},
    {"URL user-info with a bad percent-encoding", u"postgresql://tickrow:Secret%zzPass@/postgres",
     u"postgresql://tickrow:***@/postgres", {u"Secret%zzPass"}},
    {"URL user-info percent-encoded", u"postgresql://u:p%40ss%20word@h/db", u"postgresql://u:***@h/db",
     {u"p%40ss%20word", u"p@ss word"}},
    {"URL user-info with + for a space", u"postgresql://u:open+sesame@h/db", u"postgresql://u:***@h/db",
     {u"open+sesame", u"open sesame"}},
    {"URL user-info with a raw @ the engine splits at", u"postgresql://u:p@ssw0rd@h/db", u"postgresql://u:***@h/db",
     {u"p@ssw0rd", u"ssw0rd"}},
    {"URL user-info with a raw ? and a query", u"postgresql://u:pa?ss@h/db?sslmode=disable",
     u"postgresql://u:***@h/db?sslmode=disable", {u"pa?ss"}},
    {"query password with a space", u"postgresql:///postgres?host=/run/postgresql&password=open sesame",
     u"postgresql:///postgres?host=/run/postgresql&password=***", {u"open sesame"}},
    {"query password before another pair", u"postgresql://u@h/db?password=s3cr%2Bt&sslmode=disable",
     u"postgresql://u@h/db?password=***&sslmode=disable", {u"s3cr%2Bt", u"s3cr+t"}},
    {"query password with a raw &", u"postgresql://u@h/db?password=pass&word&sslmode=disable",
     u"postgresql://u@h/db?password=***&sslmode=disable", {u"pass&word", u"word"}},
    {"query password after an @ in the query", u"postgresql://h/db?user=a@b&password=x1y2",
     u"postgresql://h/db?user=a@b&password=***", {u"x1y2"}},
    {"an @ in the query after a port hides more, the password too", u"postgresql://h:5432/db?user=a@b&password=x1y2",
     u"postgresql://h:***@b&password=***", {u"x1y2", u"5432/db?user=a"}},
    {"upper-case key", u"postgresql://h/db?PASSWORD=x1y2", u"postgresql://h/db?PASSWORD=***", {u"x1y2"}},
    {"key=value unquoted", u"host=/run/postgresql password=hunter2 dbname=x", u"host=/run/postgresql password=*** dbname=x", {u"hunter2"}},
    {"key=value quoted with spaces and an escaped quote", u"host=/run/postgresql password='it\\'s open' dbname=x",
     u"host=/run/postgresql password=*** dbname=x", {u"it\\'s open", u"it's open"}},
    {"key=value quoted ending in an escaped backslash", u"password='ends\\\\' dbname=x", u"password=*** dbname=x",
     {u"ends\\\\", u"ends\\"}},
    {"key=value with spaces around =", u"user=u password = 'a b c' port=5432", u"user=u password = *** port=5432",
     {u"a b c"}},
    {"key=value unquoted with a space the engine splits at", u"password=open sesame dbname=x",
     u"password=*** dbname=x", {u"open sesame", u"sesame"}},
    {"key=value after an empty value the engine reads on into", u"user= password='open sesame'",
     u"user= password=***", {u"open sesame", u"sesame'"}},
    {"several passwords", u"postgresql://u:first@h/db?sslpassword=second&password=third",
     u"postgresql://u:***@h/db?sslpassword=***&password=***", {u"first", u"second", u"third"}},
    {"SQLite file URI", u"file:data.db?password=k3y&mode=ro", u"file:data.db?password=***&mode=ro", {u"k3y"}},
    {"empty password", u"postgresql://u:@h/db?password=", u"postgresql://u:@h/db?password=", {}},
    {"user name alone", u"postgresql://tickrow@h/db", u"postgresql://tickrow@h/db", {}},
};

TEST(ConnectionSecrets, EveryFormOfPasswordIsMaskedAndScrubbedFromEngineMessages)
{
    for (const SecretCase& c : SecretCases) {
        SCOPED_TRACE(c.Name);
        const TConnectionSecrets secrets(c.Connection);
        EXPECT_EQ(StringToUTF8(secrets.Masked()), StringToUTF8(c.Masked));
        for (const String& secret : c.Secrets) {
            SCOPED_TRACE(StringToUTF8(secret));
            EXPECT_EQ(StringToUTF8(secrets.Scrub(u"invalid token: \"" + secret + u"\", twice: " + secret)),
                      "invalid token: \"***\", twice: ***");
        }
        if (c.Secrets.empty()) {
            EXPECT_TRUE(secrets.Spellings().empty());
        }
        const String plain = u"could not connect to h";
        EXPECT_EQ(secrets.Scrub(plain), plain);
    }
}

// No server is needed: the engine refuses these before it reaches one, or finds no socket.
TEST(ConnectionSecrets, AConnectionThatFailsSaysSoWithoutAnyPartOfThePassword)
{
    struct Case {
        const char* Name;
        String Connection;
        std::vector<String> Parts;
    } cases[] = {
        {"bad percent-encoding in the user-info", u"postgresql://tickrow:Secret%zzPass@/postgres?host=/nonexistent",
         {u"Secret", u"zzPass"}},
        {"bad percent-encoding in the query", u"postgresql:///postgres?host=/nonexistent&password=Secret%zzPass",
         {u"Secret", u"zzPass"}},
        {"a space in the query password", u"postgresql:///postgres?host=/nonexistent&password=open sesame",
         {u"open sesame", u"sesame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSQLConnection connection(nullptr);
        connection.SetConnectionString(c.Connection);
        try {
            connection.Open();
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError& e) {
            const String message = e.Message();
            EXPECT_NE(message.find(u"Cannot connect to the PostgreSQL server"), String::npos) << StringToUTF8(message);
            for (const String& part : c.Parts)
                EXPECT_EQ(message.find(part), String::npos) << StringToUTF8(message);
        }
        for (const String& part : c.Parts)
            EXPECT_EQ(connection.DisplayName().find(part), String::npos) << StringToUTF8(connection.DisplayName());
    }
}

TEST(ConnectionSecrets, AMissingTableNamesTheDatabaseWithoutThePassword)
{
    auto db = StartSqliteDatabase();
    const String path = db->ConnectionString().substr(7);
    TComponent owner(nullptr);
    auto* connection = new TSQLConnection(&owner);
    auto* data = new TSQLDataSet(&owner);
    connection->SetConnectionString(u"sqlite:file:" + path + u"?password=open sesame");
    data->SetConnection(connection);
    data->SetTableName(u"nowhere");
    try {
        data->Open();
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(StringToUTF8(e.Message()),
                  StringToUTF8(u"There is no table or view 'nowhere' in sqlite:file:" + path + u"?password=***"));
    }
}

} // namespace
