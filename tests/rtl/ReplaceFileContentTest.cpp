// A save writes the file its name refers to, refuses what is not a file without touching it,
// and leaves nothing of itself behind: not after an error, not after a size limit, not after
// an earlier save that was killed.

#include "Exceptions.h"
#include "FileContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string OldContent = "old content\n";
const std::string NewContent = "new content, longer than the old\n";

// Gives each test a folder of its own, named by process and test, so that test programs running
// side by side do not meet. Names passed to the helpers are relative to that folder, which starts
// out holding only the empty folder "sub".
class ReplacingAFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = fs::path(::testing::TempDir()) /
                 ("replace-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown, and process numbers come round again, so a folder
        // of this name may still be there.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "sub");
    }
    void TearDown() override { fs::remove_all(Folder); }

    // A name beginning with a slash is taken as it stands, which lets "/dev/null" go through the
    // same helpers as the names in the folder.
    fs::path At(const std::string& Name) const { return Name.starts_with('/') ? fs::path(Name) : Folder / Name; }
    String PathOf(const std::string& Name) const { return UTF8ToString(At(Name).string()); }
    void Write(const std::string& Name, const std::string& Content, mode_t Mode = 0644) const
    {
        // The stream is a temporary, closed at the end of this statement, so the content is in the
        // file before the mode changes. That order also lets a mode without write permission work,
        // and chmod, unlike creation, is not narrowed by the umask.
        std::ofstream(At(Name), std::ios::binary) << Content;
        chmod(At(Name).c_str(), Mode);
    }
    std::string Read(const std::string& Name) const { return ReadFileContent(PathOf(Name)); }
    struct stat Stat(const std::string& Name) const
    {
        struct stat st {};
        // lstat describes a link itself and not what it points to, so a caller who wants the
        // target must name the target.
        EXPECT_EQ(lstat(At(Name).c_str(), &st), 0) << Name;
        return st;
    }
    // Every entry below the folder, as "sub/name".
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(Folder))
            names.push_back(e.path().lexically_relative(Folder).string());
        // Directory iteration has no fixed order; sorting makes two listings comparable with ==.
        std::sort(names.begin(), names.end());
        return names;
    }
    void MakeSocket(const std::string& Name) const
    {
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string path = At(Name).string();
        // The size must stay below that of sun_path, not equal it: the last byte remains zero from
        // the initialisation and ends the path. A long temporary folder fails here instead of
        // overrunning the array.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing the descriptor leaves the name that bind made in the folder, and that name is
        // what the test needs.
        close(s);
    }

    fs::path Folder;
};

TEST_F(ReplacingAFile, TheFileANameRefersToIsWritten)
{
    // Make prepares the folder, SaveTo is the name handed to the save, and Check looks at the
    // result, often under another name than SaveTo.
    struct Case {
        const char* Name;
        std::function<void()> Make;
        std::string SaveTo;
        std::function<void()> Check;
    } cases[] = {
        {"regular file keeps its mode", [&] { Write("data", OldContent, 0640); }, "data",
         [&] {
             EXPECT_EQ(Read("data"), NewContent);
             // The mask keeps the permission, set-id and sticky bits and drops the file type,
             // which st_mode also carries.
             EXPECT_EQ(Stat("data").st_mode & 07777, 0640u);
         }},
        {"new file", [] {}, "data", [&] { EXPECT_EQ(Read("data"), NewContent); }},
        {"relative symbolic link",
         [&] {
             Write("real", OldContent, 0600);
             fs::create_symlink("real", At("link"));
         },
         "link",
         [&] {
             EXPECT_EQ(Read("real"), NewContent);
             EXPECT_EQ(Stat("real").st_mode & 07777, 0600u);
             EXPECT_EQ(fs::read_symlink(At("link")), "real");
         }},
        {"absolute link into another folder",
         [&] {
             Write("sub/real", OldContent);
             fs::create_symlink(At("sub/real"), At("link"));
         },
         "link",
         [&] {
             EXPECT_EQ(Read("sub/real"), NewContent);
             EXPECT_TRUE(fs::is_symlink(At("link")));
         }},
        {"chain of relative links",
         [&] {
             Write("real", OldContent);
             fs::create_symlink("sub/middle", At("first"));
             // A relative link is resolved from the folder that holds it: first leads to
             // sub/middle, and from sub the text ../real leads back to real beside first.
             // Resolving it from the folder of first would miss the file.
             fs::create_symlink("../real", At("sub/middle"));
         },
         "first",
         [&] {
             EXPECT_EQ(Read("real"), NewContent);
             EXPECT_TRUE(fs::is_symlink(At("first")));
             EXPECT_TRUE(fs::is_symlink(At("sub/middle")));
         }},
        {"link to a file not there yet", [&] { fs::create_symlink("sub/made", At("link")); }, "link",
         [&] {
             // The link dangles until the save, which has to create sub/made and not put a regular
             // file in place of the link.
             EXPECT_EQ(Read("sub/made"), NewContent);
             EXPECT_TRUE(fs::is_symlink(At("link")));
         }},
        {"hard link stays shared",
         [&] {
             Write("real", OldContent);
             fs::create_hard_link(At("real"), At("other"));
         },
         "other",
         [&] {
             EXPECT_EQ(Read("real"), NewContent);
             EXPECT_EQ(Read("other"), NewContent);
             // One inode with two names shows that the save wrote into the existing file. Renaming
             // a new file over "other" would give that name a new inode and leave the old content
             // under "real".
             EXPECT_EQ(Stat("real").st_ino, Stat("other").st_ino);
             EXPECT_EQ(Stat("real").st_nlink, 2u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases reuse names such as data, real and link, so each starts from an empty folder;
        // otherwise "new file" would find the data of the case before it.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "sub");
        c.Make();
        ReplaceFileContent(PathOf(c.SaveTo), NewContent);
        c.Check();
        // No temporary file stays, beside the name or beside the target.
        for (const auto& f : Files())
            EXPECT_EQ(f.find(".saving-"), std::string::npos) << f;
    }
}

TEST_F(ReplacingAFile, TheOwnerIsKeptWhereWeMayChangeIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only a superuser may give a file to someone else";
    Write("data", OldContent);
    // chown takes bare numbers, so no account with these ids has to exist.
    ASSERT_EQ(chown(At("data").c_str(), 4321, 4322), 0);
    ReplaceFileContent(PathOf("data"), NewContent);
    EXPECT_EQ(Stat("data").st_uid, 4321u);
    EXPECT_EQ(Stat("data").st_gid, 4322u);
}

TEST_F(ReplacingAFile, WhatIsNotAFileIsRefusedNamingItAndStaysUntouched)
{
    ASSERT_EQ(mkfifo(At("fifo").c_str(), 0600), 0);
    fs::create_directories(At("folder"));
    MakeSocket("sock");
    fs::create_symlink("fifo", At("to-fifo"));
    // A superuser could replace /dev/null if the check were lost: it gets a device of its own.
    const std::string device = geteuid() == 0 ? "null" : "/dev/null";
    if (geteuid() == 0) {
        // For a superuser the device name is relative, so the node is made inside the test folder
        // and goes with it in TearDown.
        ASSERT_EQ(mknod(At(device).c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    struct Case {
        const char* Name;
        std::string SaveTo;
        const char16_t* Says;
        std::string Names; // the end of the links, when it is not the name itself
        mode_t Type;
    } cases[] = {
        {"FIFO", "fifo", u"it is a FIFO", "", S_IFIFO},
        {"folder", "folder", u"it is a folder", "", S_IFDIR},
        {"socket", "sock", u"it is a socket", "", S_IFSOCK},
        {"link to a FIFO", "to-fifo", u"it is a FIFO", "fifo", S_IFIFO},
        {"character device", device, u"it is a character device", "", S_IFCHR},
    };
    // Taken after all the entries are made, so a temporary left behind or an entry removed by any
    // case shows up as a difference.
    const auto before = Files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ReplaceFileContent(PathOf(c.SaveTo), NewContent);
            ADD_FAILURE() << "saved";
        } catch (const EWriteError& e) {
            // The message must quote the name the caller gave, even when the trouble lies at the
            // end of a link.
            EXPECT_NE(e.Message().find(u"'" + PathOf(c.SaveTo) + u"'"), String::npos) << e.what();
            EXPECT_NE(e.Message().find(c.Says), String::npos) << e.what();
            if (!c.Names.empty()) {
                EXPECT_NE(e.Message().find(PathOf(c.Names)), String::npos) << e.what();
            }
        }
        // For to-fifo the type is read from fifo, because Stat does not follow links and would
        // report a link.
        EXPECT_EQ(Stat(c.Names.empty() ? c.SaveTo : c.Names).st_mode & S_IFMT, c.Type);
        EXPECT_EQ(Files(), before);
    }
}

// The limit is set in a child, so that this process keeps writing freely; the child tells
// through a pipe what it caught and whether the signal's disposition came back.
TEST_F(ReplacingAFile, AFileSizeLimitIsAnErrorNamingTheFileNotADeath)
{
    struct Case {
        const char* Name;
        std::function<void()> Make;
    } cases[] = {
        {"regular file", [&] { Write("data", OldContent); }},
        {"hard link", [&] {
             Write("data", OldContent);
             fs::create_hard_link(At("data"), At("other"));
         }},
    };
    // Four times the 64 KiB limit set in the child, so the save cannot complete, while the old
    // content fits easily.
    const std::string big(256 * 1024, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        c.Make();
        const auto before = Files();
        const String file = PathOf("data");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            const rlimit limit {64 * 1024, 64 * 1024};
            // Past this limit the system sends SIGXFSZ, whose default action ends the process;
            // where the signal is ignored, write fails with EFBIG instead. The limit holds for the
            // child alone.
            setrlimit(RLIMIT_FSIZE, &limit);
            std::string report;
            try {
                ReplaceFileContent(file, big);
                report = "saved";
            } catch (const EWriteError& e) {
                report = e.what();
            }
            struct sigaction now {};
            // With a null new action this only asks for the current disposition and changes
            // nothing.
            sigaction(SIGXFSZ, nullptr, &now);
            report += now.sa_handler == SIG_DFL ? "|restored" : "|still ignored";
            (void)!write(pipeEnds[1], report.data(), report.size());
            // Leaves at once. Going on would run the parent's checks and TearDown in the child
            // too, removing the folder while the parent still looks at it.
            _exit(0);
        }
        // The parent's copy of the write end has to go before the loop: read reports the end of
        // the data only when no writer is left, so the loop would otherwise never finish.
        close(pipeEnds[1]);
        std::string report;
        char buffer[512];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(n));
        close(pipeEnds[0]);
        int status = 0;
        // Waiting comes after reading, so the child cannot be stuck writing to a full pipe while
        // the parent waits for it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
        EXPECT_NE(report.find(StringToUTF8(file)), std::string::npos) << report;
        EXPECT_NE(report.find("File too large"), std::string::npos) << report;
        EXPECT_TRUE(report.ends_with("|restored")) << report;
        EXPECT_EQ(Read("data"), OldContent);
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(ReplacingAFile, TemporariesOfKilledSavesOfTheSameFileAreRemovedByTheNextSave)
{
    Write("data", OldContent);
    // Six letters or digits follow ".saving-", as mkstemp fills in its six X characters, so this
    // and the next file count as leftovers of saves of data.
    Write("data.saving-Ab12Cd", "killed once");
    Write("data.saving-zz99ZZ", "killed twice");
    const std::vector<std::string> unrelated = {
        "data.saving-Ab12C",   // too short for the pattern
        "data.saving-Ab12Cde", // too long
        "data.saving-Ab-2Cd",  // not the letters mkstemp uses
        "other.saving-Ab12Cd", // another file's
        "xdata.saving-Ab12Cd",
    };
    for (const auto& name : unrelated)
        Write(name, "keep");
    // "folder" and "linkto" have six letters each, so these two names fit the pattern; they must
    // stay because they are not regular files.
    fs::create_directories(At("data.saving-folder"));
    fs::create_symlink("other.saving-Ab12Cd", At("data.saving-linkto"));
    std::vector<std::string> kept = unrelated;
    kept.insert(kept.end(), {"data", "data.saving-folder", "data.saving-linkto", "sub"});
    if (geteuid() == 0) {
        // Fits the pattern and is a regular file; only its owner tells it apart from a leftover of
        // ours.
        Write("data.saving-NotMin", "someone else's");
        ASSERT_EQ(chown(At("data.saving-NotMin").c_str(), 4321, 4321), 0);
        kept.push_back("data.saving-NotMin");
    }
    // Files returns its names sorted, so the expected list has to be in the same order.
    std::sort(kept.begin(), kept.end());

    ReplaceFileContent(PathOf("data"), NewContent);

    EXPECT_EQ(Files(), kept);
    EXPECT_EQ(Read("data"), NewContent);
    EXPECT_EQ(Read("other.saving-Ab12Cd"), "keep");
}

// A writer that fails part-way: nothing of the attempt stays and the old file keeps every byte.
TEST_F(ReplacingAFile, AFailureMidWriteLeavesTheOldFileAndNoTemporary)
{
    Write("data", OldContent, 0640);
    const std::string content(100000, 'n');
    std::size_t written = 0;
    // Stands in for write. It takes at most 4096 bytes a call, so at least thirteen calls succeed
    // (13 x 4096 = 53248, past half of 100000) before one returns -1 with errno set to EIO. The
    // failure therefore comes when part of the content is already written.
    const TFileWriter failsHalfWay = [&](int Fd, const char* Data, std::size_t Size) -> long long {
        if (written >= content.size() / 2) {
            errno = EIO;
            return -1;
        }
        const auto n = write(Fd, Data, std::min<std::size_t>(Size, 4096));
        written += static_cast<std::size_t>(n);
        return n;
    };
    EXPECT_THROW(ReplaceFileContent(PathOf("data"), content, failsHalfWay), EWriteError);
    EXPECT_EQ(Read("data"), OldContent);
    EXPECT_EQ(Stat("data").st_mode & 07777, 0640u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"data", "sub"}));
}

} // namespace
