/*
 * Builds the databases the SQL tests run against and fills them through one connection that is
 * opened on first use. The SQLite kind is an empty file in a temporary folder; the PostgreSQL kind
 * runs initdb and pg_ctl as child processes and is reached through a Unix socket in its folder.
 * StartPostgresDatabase hands out an object only after Start has succeeded, and otherwise leaves
 * the reason in Why. CreateEmployees builds its SQL from AutoKey and AsDate, so one function
 * serves both engines.
 */
#include "TestDatabases.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder()
{
    // mkdtemp writes its unique suffix over the X's in this very buffer, so pattern holds the real
    // path afterwards.
    std::string pattern = (fs::temp_directory_path() / "tickrow-sql-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

class TSqliteDatabase final : public TTestDatabase {
public:
    TSqliteDatabase() : FFolder(FreshFolder())
    {
        std::ofstream(FFolder / "test.db").close(); // SQLite opens existing files only
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TSqliteDatabase() override { std::error_code ec; fs::remove_all(FFolder, ec); }
    String ConnectionString() const override { return u"sqlite:" + UTF8ToString((FFolder / "test.db").string()); }
    std::string AutoKey() const override { return "INTEGER PRIMARY KEY"; }

private:
    fs::path FFolder;
};

// Runs a command (argv) as User when we are root; answers its exit status.
int RunAs(const std::vector<std::string>& Argv, const passwd* User, const fs::path& Log)
{
    pid_t pid = fork();
    if (pid == 0) {
        // Groups go first and the user last: once setuid has given up root, the process may no
        // longer change its groups.
        if (User && (setgroups(0, nullptr) != 0 || setgid(User->pw_gid) != 0 || setuid(User->pw_uid) != 0))
            _exit(126);
        // Opened as the user, so that the server can write to the same log.
        int fd = ::open(Log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        // execv takes a null-terminated array and does not search PATH, so Argv[0] must be a full
        // path. The pointers borrow from Argv, which outlives the call.
        std::vector<char*> args;
        for (const auto& a : Argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; -1 makes it a failure for callers that compare
    // with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last lines of a log, for a failure message.
std::string Tail(const fs::path& Log)
{
    std::ifstream in(Log);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

std::string PostgresBinDir()
{
    if (const char* dir = std::getenv("TICKROW_PG_BINDIR"))
        return dir;
    glob_t found{};
    std::string dir;
    // glob sorts its matches, so the last entry is taken: with folders 15 and 16 present, that is
    // 16.
    if (glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        dir = fs::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
    globfree(&found);
    return dir;
}

class TPostgresDatabase final : public TTestDatabase {
public:
    bool Start(std::string& Why)
    {
        const std::string bin = PostgresBinDir();
        if (bin.empty()) {
            Why = "no PostgreSQL server is installed (initdb and pg_ctl under /usr/lib/postgresql; scripts/deps installs them)";
            return false;
        }
        FBin = bin;
        FFolder = FreshFolder();
        // The server refuses to run as root: it runs as nobody in a folder nobody owns.
        FUser = geteuid() == 0 ? getpwnam("nobody") : nullptr;
        if (FUser && chown(FFolder.c_str(), FUser->pw_uid, FUser->pw_gid) != 0) {
            Why = "cannot hand the server's folder to the user nobody";
            return false;
        }
        chmod(FFolder.c_str(), 0700);
        const fs::path log = FFolder / "server.log";
        FLog = log;
        // The superuser made here is the one ConnectionString names, and the string carries no
        // password because this authentication mode asks for none.
        if (RunAs({bin + "/initdb", "-D", (FFolder / "data").string(), "-U", "tickrow", "--auth=trust", "-E", "UTF8", "--no-sync"},
                  FUser, log) != 0) {
            Why = "initdb failed: " + Tail(log);
            return false;
        }
        if (!Restart()) {
            Why = "the PostgreSQL server did not start: " + Tail(log);
            return false;
        }
        return true;
    }

    bool Restart() override
    {
        // The socket lives in the database's own folder and TCP is off, so servers running side by
        // side do not compete for a port.
        const std::string options = "-k " + FFolder.string() + " -c listen_addresses= -c fsync=off";
        // With -w, pg_ctl returns once the server is ready or 60 seconds have passed, so true
        // means that connections can be made.
        FRunning = RunAs({FBin + "/pg_ctl", "-D", (FFolder / "data").string(), "-o", options, "-w", "-t", "60", "-l", FLog.string(), "start"},
                         FUser, FLog) == 0;
        return FRunning;
    }

    ~TPostgresDatabase() override
    {
        // The base class still holds its connection here, as FAdmin is destroyed after this body.
        // Immediate mode does not wait for clients, so that connection cannot hold up the stop.
        Stop();
        std::error_code ec;
        fs::remove_all(FFolder, ec);
    }

    bool Stop() override
    {
        // FRunning lets the destructor call Stop again after a test has already done so.
        if (FRunning)
            RunAs({FBin + "/pg_ctl", "-D", (FFolder / "data").string(), "-m", "immediate", "-w", "stop"}, FUser, FLog);
        FRunning = false;
        return true;
    }

    String ConnectionString() const override
    {
        // A host that begins with a slash is read by libpq as the folder of the socket.
        return u"postgresql://tickrow@/postgres?host=" + UTF8ToString(FFolder.string());
    }
    std::string AutoKey() const override { return "SERIAL PRIMARY KEY"; }
    // PostgreSQL does not turn a text expression into a DATE by itself on INSERT, hence the cast.
    std::string AsDate(const std::string& Text) const override { return "CAST(" + Text + " AS DATE)"; }

private:
    std::string FBin;
    fs::path FFolder, FLog;
    const passwd* FUser = nullptr;
    bool FRunning = false;
};

} // namespace

TSQLConnection& TTestDatabase::Admin()
{
    if (!FAdmin) {
        FAdmin = std::make_unique<TSQLConnection>(nullptr);
        FAdmin->SetConnectionString(ConnectionString());
        FAdmin->Open();
    }
    return *FAdmin;
}

void TTestDatabase::Run(const std::string& Sql)
{
    Admin().Driver()->Execute(Sql, {});
}

std::unique_ptr<TTestDatabase> StartSqliteDatabase()
{
    return std::make_unique<TSqliteDatabase>();
}

std::unique_ptr<TTestDatabase> StartPostgresDatabase(std::string& Why)
{
    auto db = std::make_unique<TPostgresDatabase>();
    // On failure db is destroyed on return, which removes whatever folder Start had made.
    if (!db->Start(Why))
        return nullptr;
    return db;
}

// For i = 9 the day is 9 % 28 + 1 = 10, giving 2020-01-10; i = 28 wraps to day 1, padded to
// 2020-01-01. Days thus stay within 1 to 28, and i * 2 leaves the odd EmpNo values unused.
void CreateEmployees(TTestDatabase& Db, int Rows)
{
    Db.Run("CREATE TABLE employee (EmpNo " + Db.AutoKey() +
           ", LastName VARCHAR(40) NOT NULL, FirstName VARCHAR(15), HireDate DATE, Salary DOUBLE PRECISION, Active BOOLEAN)");
    // Generated in SQL, so that a large table costs one statement.
    Db.Run("INSERT INTO employee (EmpNo, LastName, FirstName, HireDate, Salary, Active) "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(Rows) + ") SELECT i * 2, 'Last' || i, 'First' || i, " +
           Db.AsDate("'2020-01-' || (CASE WHEN i % 28 + 1 < 10 THEN '0' ELSE '' END) || (i % 28 + 1)") + ", 1000.5 * i, i % 2 = 0 FROM n");
}
