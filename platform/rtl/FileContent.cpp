/*
 * Reads a whole file into a byte string with POSIX calls and turns a failure into an EReadError
 * that names the file. The scope guard closes the descriptor on return and on throw alike.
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
    // Opening a folder read-only succeeds, so it has to be told apart here.
    if (S_ISDIR(st.st_mode))
        throw EReadError(u"Cannot read file '" + FileName + u"': it is a folder");
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            // A signal can interrupt the read before any byte arrives; nothing is lost and the
            // read is repeated.
            if (errno == EINTR)
                continue;
            throw EReadError(u"Cannot read file '" + FileName + u"': " + Reason(errno));
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}
