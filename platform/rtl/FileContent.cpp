/*
 * Reads and replaces files through POSIX descriptors, with scope guards releasing them when an
 * error is thrown. Reading appends blocks until end of file. Replacing goes through create, set
 * permissions, write, fsync, close and rename in that order, and a failure at any of these
 * throwing steps leaves the target name untouched.
 */
#include "FileContent.h"

#include "Exceptions.h"
#include "ScopeGuard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

String Reason(int Error)
{
    return UTF8ToString(std::strerror(Error));
}

[[noreturn]] void WriteFailed(const String& FileName, const String& What, int Error)
{
    throw EWriteError(u"Cannot write file '" + FileName + u"': " + What + Reason(Error));
}

} // namespace

std::string ReadFileContent(const String& FileName)
{
    const std::string path = StringToUTF8(FileName);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EReadError(u"Cannot open file '" + FileName + u"': " + Reason(errno));
    TScopeGuard closeIt([fd] { close(fd); });
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw EReadError(u"Cannot read file '" + FileName + u"': " + Reason(errno));
    // Opening a folder read-only succeeds, so it is refused here with a clear reason.
    if (S_ISDIR(st.st_mode))
        throw EReadError(u"Cannot read file '" + FileName + u"': it is a folder");
    std::string content;
    char buffer[65536];
    for (;;) {
        // The loop ends at a read of 0 bytes and does not rely on the size from fstat; a read
        // interrupted by a signal is repeated.
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EReadError(u"Cannot read file '" + FileName + u"': " + Reason(errno));
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

void ReplaceFileContent(const String& FileName, std::string_view Content, const TFileWriter& Write)
{
    const std::string path = StringToUTF8(FileName);
    auto fail = [&](const String& What, int Error) { WriteFailed(FileName, What, Error); };
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw EWriteError(u"Cannot write file '" + FileName + u"': it is a folder");
    // In the same folder, so that the rename stays on one file system and replaces at once.
    std::string temp = path + ".saving-XXXXXX";
    // mkostemp writes the chosen name into temp, which the rename and the clean-up use later. It
    // creates the file with owner-only access, hence the fchmod below.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        WriteFailed(FileName, u"cannot create a file next to it: ", errno);
    bool open = true;
    bool done = false;
    TScopeGuard cleanUp([&] {
        if (open)
            close(fd);
        if (!done)
            unlink(temp.c_str());
    });
    // A new file keeps the old one's permissions, or the usual ones for a new file.
    if (stat(path.c_str(), &st) == 0)
        (void)fchmod(fd, st.st_mode & 07777);
    else {
        // The mask can be read only by setting it, so it is put back at once.
        const mode_t mask = umask(0);
        umask(mask);
        (void)fchmod(fd, 0666 & ~mask);
    }
    const char* p = Content.data();
    std::size_t left = Content.size();
    while (left > 0) {
        // A write may take fewer bytes than asked; p and left move on by what was taken. A result
        // of 0 is reported as a full disk, which also keeps the loop from spinning.
        const long long n = Write ? Write(fd, p, left) : static_cast<long long>(write(fd, p, left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            WriteFailed(FileName, u"", n < 0 ? errno : ENOSPC);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0)
        fail(u"", errno);
    // Cleared before close, so that the guard does not close the descriptor again if close reports
    // an error.
    open = false;
    if (close(fd) != 0)
        fail(u"", errno);
    if (rename(temp.c_str(), path.c_str()) != 0)
        fail(u"", errno);
    done = true;
}
