// Stored files are never lost: what cannot be loaded leaves the table as it was, and a save
// that fails part-way leaves the old file whole.

#include "DbTestSupport.h"
#include "FileContent.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and a freshly loaded sample table. GoogleTest builds
// a new fixture object per test and calls SetUp and TearDown around it, so neither files nor edits
// to Table carry over from one test to the next.
class StoredFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart, and the test name keeps
        // the tests of one run apart.
        Folder = fs::path(::testing::TempDir()) /
                 ("stored-files-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and its folder could turn up again under a reused
        // process id.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    String PathOf(const std::string& Name) const { return UTF8ToString((Folder / Name).string()); }
    void Write(const std::string& Name, const std::string& Content) const
    {
        // The temporary stream is closed at the end of this statement, so the content is on file
        // before the caller goes on. Binary mode keeps the bytes as given.
        std::ofstream(Folder / Name, std::ios::binary) << Content;
    }
    std::string Read(const std::string& Name) const { return ReadFileContent(PathOf(Name)); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder))
            names.push_back(e.path().filename().string());
        // Directory iteration has no specified order; sorting makes the list comparable with a
        // fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Folder;
    TSampleTable Table;
};

TEST_F(StoredFiles, WhatCannotBeLoadedIsRefusedNamingTheFileAndTheTableStays)
{
    Write("empty.tdat", "");
    // A good first line and one field, then nothing: the content breaks off before any RECORDS or
    // END line.
    Write("broken.tdat", "TICKROW-DATA 1\nFIELD\tA\tInteger\n");
    fs::create_directories(Folder / "folder.tdat");
    struct {
        const char* Name;
        String File;
        const char16_t* Says;
    } cases[] = {
        {"empty file", PathOf("empty.tdat"), u"is empty"},
        {"/dev/null", u"/dev/null", u"is empty"},
        {"folder", PathOf("folder.tdat"), u"it is a folder"},
        {"missing file", PathOf("missing.tdat"), u"No such file"},
        {"malformed content", PathOf("broken.tdat"), u"truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A record other than the first, so that a refused load which resets the cursor would
        // show.
        Table.DataSet->SetRecNo(7);
        try {
            Table.DataSet->LoadFromFile(c.File);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            // The message has to name both the file and the reason.
            EXPECT_NE(e.Message().find(c.File), String::npos) << e.what();
            EXPECT_NE(e.Message().find(c.Says), String::npos) << e.what();
        }
        EXPECT_TRUE(Table.DataSet->Active());
        EXPECT_EQ(Table.DataSet->RecNo(), 7);
        EXPECT_EQ(Table.DataSet->DataAsText(), SampleEmployeeData());
    }
    std::istringstream nothing;
    // An empty stream has no file to name, but is refused with the same exception type.
    EXPECT_THROW(Table.DataSet->LoadFromStream(nothing), EReadError);
    EXPECT_EQ(Table.DataSet->RecordCount(), 42);
}

// A writer that stops part-way, as a full disk does: the old file keeps every byte, and
// nothing of the attempt is left in the folder.
TEST_F(StoredFiles, ASaveThatFailsPartWayLeavesTheOldFileWhole)
{
    const std::string old = SampleEmployeeData();
    Write("table.tdat", old);
    // Dropping a record makes the new content differ from the old file, so the comparison below
    // can tell which of the two is on disk.
    Table.DataSet->First();
    Table.DataSet->Delete();
    // Failure before the first byte, after a single one, and half-way through.
    for (std::size_t failAfter : {std::size_t{0}, std::size_t{1}, old.size() / 2}) {
        SCOPED_TRACE("fails after " + std::to_string(failAfter) + " bytes");
        std::size_t written = 0;
        const TFileWriter full = [&](int Fd, const char* Data, std::size_t Size) -> long long {
            // Allows at most failAfter bytes in total; the inner min keeps the unsigned
            // subtraction from wrapping. With failAfter 1 the first call writes one byte and
            // reports 1, and the next finds n at 0 and fails with ENOSPC.
            const std::size_t n = std::min(Size, failAfter - std::min(failAfter, written));
            if (n == 0) {
                errno = ENOSPC;
                return -1;
            }
            written += n;
            return static_cast<long long>(write(Fd, Data, n));
        };
        try {
            ReplaceFileContent(PathOf("table.tdat"), Table.DataSet->DataAsText(), full);
            ADD_FAILURE() << "saved";
        } catch (const EWriteError& e) {
            EXPECT_NE(e.Message().find(PathOf("table.tdat")), String::npos) << e.what();
            EXPECT_NE(e.Message().find(u"No space left"), String::npos) << e.what();
        }
        EXPECT_EQ(Read("table.tdat"), old);
        // The old file must be the only entry, so a temporary file left beside it fails the test
        // too.
        EXPECT_EQ(Files(), std::vector<std::string>{"table.tdat"});
    }
    // Written in one piece, the save replaces the file.
    Table.DataSet->SaveToFile(PathOf("table.tdat"));
    EXPECT_EQ(Read("table.tdat"), Table.DataSet->DataAsText());
    EXPECT_EQ(Files(), std::vector<std::string>{"table.tdat"});
}

TEST_F(StoredFiles, ASaveThatCannotStartChangesNothing)
{
    fs::create_directories(Folder / "folder.tdat");
    // A data set that was never given data. Its case aims at the folder as well, yet the message
    // has to speak of the absent table.
    TClientDataSet noTable(nullptr);
    struct {
        const char* Name;
        TClientDataSet* DataSet;
        String File;
        const char16_t* Says;
    } cases[] = {
        {"into a missing folder", Table.DataSet, PathOf("missing/table.tdat"), u"cannot create a file next to it"},
        {"over a folder", Table.DataSet, PathOf("folder.tdat"), u"it is a folder"},
        {"no table to save", &noTable, PathOf("folder.tdat"), u"holds no table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.DataSet->SaveToFile(c.File);
            ADD_FAILURE() << "saved";
        } catch (const EWriteError& e) {
            EXPECT_NE(e.Message().find(c.File), String::npos) << e.what();
            EXPECT_NE(e.Message().find(c.Says), String::npos) << e.what();
        }
        // Neither a target nor a temporary file may appear; the folder made above stays the only
        // entry.
        EXPECT_EQ(Files(), std::vector<std::string>{"folder.tdat"});
    }
}

} // namespace
