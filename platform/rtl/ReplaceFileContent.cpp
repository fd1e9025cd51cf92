// The one writer behind every save of a whole file.
//   resolve the name: follow symbolic links to the file they name; refuse what is not a
//     regular file before opening it
//   remove temporaries that earlier, killed saves of the same file left beside it
//   a file with several hard links: write it in place, so that every name keeps seeing it
//   otherwise: write "<target>.saving-XXXXXX" beside the target with the old mode and owner,
//     flush it, rename it over the target, flush the folder
// SIGXFSZ is ignored around the writes, so that a file-size limit is an error, not a death.

#include "FileContent.h"

#include "Exceptions.h"
#include "ScopeGuard.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view TempMark = ".saving-";

class TWriteFailure {
public:
    TWriteFailure(const String& FileName, const std::string& Target)
        : FPlace(u"Cannot write file '" + FileName + u"'")
    {
        if (UTF8ToString(Target) != FileName)
            FPlace += u" (which names '" + UTF8ToString(Target) + u"')";
    }
    [[noreturn]] void Say(const String& What) const { throw EWriteError(FPlace + u": " + What); }
    [[noreturn]] void Errno(const String& What, int Error) const
    {
        Say(What + UTF8ToString(std::strerror(Error)));
    }

private:
    String FPlace;
};

struct TTarget {
    std::string Path;
    bool Exists = false;
    struct stat Stat {};
};

std::string FolderOf(const std::string& Path)
{
    const auto slash = Path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

// Follows symbolic links, chains and relative ones included, to the name of the file they
// end at, which may not exist yet.
TTarget Resolve(const String& FileName, const std::string& Path)
{
    TTarget target{Path};
    for (int hops = 0;; ++hops) {
        if (lstat(target.Path.c_str(), &target.Stat) != 0) {
            if (errno != ENOENT)
                TWriteFailure(FileName, target.Path).Errno(u"", errno);
            return target;
        }
        if (!S_ISLNK(target.Stat.st_mode)) {
            target.Exists = true;
            return target;
        }
        if (hops == 40)
            TWriteFailure(FileName, Path).Errno(u"", ELOOP);
        std::string link(PATH_MAX, '\0');
        const ssize_t n = readlink(target.Path.c_str(), link.data(), link.size());
        if (n < 0)
            TWriteFailure(FileName, target.Path).Errno(u"", errno);
        link.resize(static_cast<std::size_t>(n));
        target.Path = link.starts_with('/') ? link : FolderOf(target.Path) + "/" + link;
    }
}

const char16_t* KindOf(mode_t Mode)
{
    if (S_ISDIR(Mode))
        return u"it is a folder";
    if (S_ISFIFO(Mode))
        return u"it is a FIFO";
    if (S_ISCHR(Mode))
        return u"it is a character device";
    if (S_ISBLK(Mode))
        return u"it is a block device";
    if (S_ISSOCK(Mode))
        return u"it is a socket";
    return u"it is not a regular file";
}

// "<name>.saving-" and the six letters or digits that mkstemp puts there.
bool IsTempOf(std::string_view Entry, std::string_view Base)
{
    if (Entry.size() != Base.size() + TempMark.size() + 6 || !Entry.starts_with(Base))
        return false;
    Entry.remove_prefix(Base.size());
    if (!Entry.starts_with(TempMark))
        return false;
    Entry.remove_prefix(TempMark.size());
    for (const char c : Entry)
        if (!(('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z') || ('0' <= c && c <= '9')))
            return false;
    return true;
}

// What a save killed part-way left behind; only our own regular files, never a link.
void RemoveStaleTemps(const std::string& Target)
{
    const std::string folder = FolderOf(Target);
    const std::string base = Target.substr(Target.rfind('/') + 1);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    TScopeGuard closeIt([dir] { closedir(dir); });
    while (const dirent* e = readdir(dir)) {
        if (!IsTempOf(e->d_name, base))
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid())
            (void)unlinkat(dirfd(dir), e->d_name, 0);
    }
}

void WriteAll(int Fd, std::string_view Content, const TFileWriter& Write, const TWriteFailure& Fail)
{
    const char* p = Content.data();
    std::size_t left = Content.size();
    while (left > 0) {
        const long long n = Write ? Write(Fd, p, left) : static_cast<long long>(write(Fd, p, left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail.Errno(u"", n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// NOTE: no atomicity here. Replacing the file would split it from its other names, which a
// user of hard links does not mean; the space is reserved first, so a full disk or a size
// limit still fails before the first byte changes, but a save killed part-way leaves a mix.
void WriteInPlace(const TTarget& Target, std::string_view Content, const TFileWriter& Write,
                  const TWriteFailure& Fail)
{
    const int fd = open(Target.Path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        Fail.Errno(u"", errno);
    TScopeGuard closeIt([fd] { close(fd); });
    struct stat st {};
    if (fstat(fd, &st) != 0)
        Fail.Errno(u"", errno);
    if (st.st_dev != Target.Stat.st_dev || st.st_ino != Target.Stat.st_ino)
        Fail.Say(u"it was replaced while saving");
    const auto size = static_cast<off_t>(Content.size());
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur)
        Fail.Errno(u"", EFBIG);
    if (size > st.st_size && fallocate(fd, 0, st.st_size, size - st.st_size) != 0 && errno != EOPNOTSUPP)
        Fail.Errno(u"", errno);
    WriteAll(fd, Content, Write, Fail);
    if (ftruncate(fd, size) != 0 || fsync(fd) != 0)
        Fail.Errno(u"", errno);
}

void WriteBeside(const TTarget& Target, std::string_view Content, const TFileWriter& Write,
                 const TWriteFailure& Fail)
{
    // Beside the target, so that the rename stays on one file system and replaces at once.
    std::string temp = Target.Path + std::string(TempMark) + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        Fail.Errno(u"cannot create a file next to it: ", errno);
    bool tempOpen = true;
    bool renamed = false;
    TScopeGuard cleanUp([&] {
        if (tempOpen)
            close(fd);
        if (!renamed)
            unlink(temp.c_str());
    });
    // The new file keeps the old one's permissions and, where we may, its owner.
    if (Target.Exists) {
        if (fchown(fd, Target.Stat.st_uid, Target.Stat.st_gid) != 0)
            (void)fchown(fd, static_cast<uid_t>(-1), Target.Stat.st_gid);
        (void)fchmod(fd, Target.Stat.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(fd, 0666 & ~mask);
    }
    WriteAll(fd, Content, Write, Fail);
    if (fsync(fd) != 0)
        Fail.Errno(u"", errno);
    tempOpen = false;
    if (close(fd) != 0)
        Fail.Errno(u"", errno);
    if (rename(temp.c_str(), Target.Path.c_str()) != 0)
        Fail.Errno(u"", errno);
    renamed = true;
    // Until the folder is flushed, a crash may bring the old file back.
    const int folder = open(FolderOf(Target.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        Fail.Errno(u"the folder cannot be flushed: ", errno);
    TScopeGuard closeFolder([folder] { close(folder); });
    if (fsync(folder) != 0 && errno != EINVAL)
        Fail.Errno(u"the folder cannot be flushed: ", errno);
}

} // namespace

void ReplaceFileContent(const String& FileName, std::string_view Content, const TFileWriter& Write)
{
    const TTarget target = Resolve(FileName, StringToUTF8(FileName));
    const TWriteFailure fail(FileName, target.Path);
    if (target.Exists && !S_ISREG(target.Stat.st_mode))
        fail.Say(KindOf(target.Stat.st_mode));
    RemoveStaleTemps(target.Path);
    // Past a file-size limit the kernel kills the writer unless the signal is ignored; then
    // write fails with EFBIG, which is reported like any other failure.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previous);
    TScopeGuard restore([&previous] { sigaction(SIGXFSZ, &previous, nullptr); });
    if (target.Exists && target.Stat.st_nlink > 1)
        WriteInPlace(target, Content, Write, fail);
    else
        WriteBeside(target, Content, Write, fail);
}
