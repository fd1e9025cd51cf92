/*
 * Picks an engine by the prefix of the connection string and hands out shared ownership of its
 * driver. Open stores what OpenDriver returns; Driver throws until then and again after Close,
 * which drops only this object's reference. Error texts that include the string take it from
 * DisplayName, which masks the password.
 */
#include "TSQLConnection.h"

#include "Exceptions.h"
#include "TConnectionSecrets.h"

namespace {

bool StartsWith(const String& Text, std::u16string_view Prefix)
{
    return Text.size() >= Prefix.size() && std::u16string_view(Text).substr(0, Prefix.size()) == Prefix;
}

} // namespace

TSQLConnection::TSQLConnection(TComponent* AOwner) : Inherited(AOwner) {}

TSQLConnection::~TSQLConnection() = default;

void TSQLConnection::SetConnectionString(const String& Value)
{
    if (Value == FConnectionString)
        return;
    // The open driver belongs to the old string, so it goes before the new one is stored; setting
    // an equal string returns above and leaves the connection open.
    Close();
    FConnectionString = Value;
}

void TSQLConnection::SetLockWait(int Milliseconds)
{
    if (Milliseconds <= 0)
        throw EDatabaseError(u"The lock wait of '" + DisplayName() + u"' must be a positive number of milliseconds, not " +
                             IntToStr(Milliseconds));
    FLockWait = Milliseconds;
}

void TSQLConnection::Open()
{
    if (Connected())
        return;
    // When OpenDriver throws, FDriver stays null and Connected still answers false.
    FDriver = OpenDriver();
}

std::shared_ptr<TSqlDriver> TSQLConnection::OpenDriver()
{
    if (StartsWith(FConnectionString, u"sqlite:")) {
        const String path = FConnectionString.substr(7);
        if (path.empty())
            throw EDatabaseError(u"The connection string 'sqlite:' names no file");
        return OpenSqliteDriver(StringToUTF8(path), FLockWait);
    }
    if (StartsWith(FConnectionString, u"postgresql://") || StartsWith(FConnectionString, u"postgres://"))
        return OpenPostgresDriver(StringToUTF8(FConnectionString), FLockWait);
    throw EDatabaseError(u"The connection string '" + DisplayName() +
                         u"' names no known engine: use sqlite:FILE or postgresql://USER@HOST/DATABASE");
}

void TSQLConnection::Close()
{
    FDriver.reset();
}

std::shared_ptr<TSqlDriver> TSQLConnection::Driver() const
{
    if (!FDriver)
        throw EDatabaseError(u"The connection '" + DisplayName() + u"' is not open");
    return FDriver;
}

String TSQLConnection::DisplayName() const
{
    return TConnectionSecrets(FConnectionString).Masked();
}
