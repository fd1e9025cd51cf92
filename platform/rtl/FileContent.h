#pragma once
// Whole files read and replaced without losing what was there: a save that fails part-way
// (a full disk, an error on close) leaves the old file whole.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Writes up to Size bytes of Data to the open file Fd: the number written, or -1 with errno.
using TFileWriter = std::function<long long(int Fd, const char* Data, std::size_t Size)>;

// The whole content of FileName; EReadError naming the file and the reason when it cannot be
// opened or read, or is a folder.
TICKROW_API std::string ReadFileContent(const String& FileName);

// Replaces the file FileName names with Content. A symbolic link is followed and its target
// replaced; a file with several hard links is written in place, so that all its names keep
// sharing it; anything else that is not a regular file is refused untouched. A regular file
// is replaced at once: a temporary file beside it, with its mode and owner, is flushed and
// renamed over it, then the folder is flushed. On failure, a file-size limit included, no
// temporary file stays, the old file keeps its content, and EWriteError names the file and
// the reason. Temporaries left by earlier saves of the same file that were killed part-way
// are removed. Write is the seam for tests; by default write(2).
TICKROW_API void ReplaceFileContent(const String& FileName, std::string_view Content, const TFileWriter& Write = {});
