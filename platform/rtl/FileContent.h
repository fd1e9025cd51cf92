#pragma once
// Whole files read and replaced without losing what was there: a save that fails part-way
// (a full disk, an error on close) leaves the old file whole.

#include "UnicodeString.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Writes up to Size bytes of Data to the open file Fd: the number written, or -1 with errno.
using TFileWriter = std::function<long long(int Fd, const char* Data, std::size_t Size)>;

// The whole content of FileName; EReadError naming the file and the reason when it cannot be
// opened or read, or is a folder.
std::string ReadFileContent(const String& FileName);

// Replaces FileName with Content: writes a temporary file in the same folder, flushes it to
// the disk, then renames it over FileName. On failure the temporary file is removed, FileName
// keeps its old content, and EWriteError names the file and the reason. Write is the seam
// for tests; by default write(2).
void ReplaceFileContent(const String& FileName, std::string_view Content, const TFileWriter& Write = {});
