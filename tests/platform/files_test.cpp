/*
 * Tests the file helpers: path splitting, folder creation, copy, rename and delete results,
 * exceptions that carry the path and errno, and WriteFileAtomic. WriteFileAtomic writes a
 * temporary beside the target and renames it over the target. It keeps the target's mode and
 * writes through a symlink. It removes earlier temporaries of the target whose lock nobody holds,
 * keeps locked ones, and removes its own temporary when it fails.
 */
#include "platform/rtl/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

#include "platform/rtl/exceptions.h"
#include "tests/support/temp_folder.h"

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// One path with its expected ExtractFilePath, ExtractFileName, ExtractFileExt and
// ChangeFileExt(".ini") results.
struct PathCase {
    const char* fileName;
    const char* path;
    const char* name;
    const char* ext;
    const char* withIni;
};

TEST(PathPartsTest, SplitsFolderNameAndExtension) {
    // Only the last dot of the name part counts: "a.tar.gz" has ".gz". A leading-dot name such as
    // ".profile" is all extension, so changing it leaves just ".ini".
    const PathCase cases[] = {
        {"/home/u/graph.cfg", "/home/u/", "graph.cfg", ".cfg", "/home/u/graph.ini"},
        {"graph", "", "graph", "", "graph.ini"},
        {"/home/u.d/graph", "/home/u.d/", "graph", "", "/home/u.d/graph.ini"},  // a dot in a folder is no extension
        {"a.tar.gz", "", "a.tar.gz", ".gz", "a.tar.ini"},
        {".profile", "", ".profile", ".profile", ".ini"},
        {"/", "/", "", "", "/.ini"},
        {"dir/", "dir/", "", "", "dir/.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(ExtractFilePath(c.fileName), c.path);
        EXPECT_EQ(ExtractFileName(c.fileName), c.name);
        EXPECT_EQ(ExtractFileExt(c.fileName), c.ext);
        EXPECT_EQ(ChangeFileExt(c.fileName, ".ini"), c.withIni);
    }
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
    // An empty path becomes the lone delimiter.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
}

TEST(FileOperationsTest, FoldersAreCreatedOneLevelOrAllLevels) {
    TempFolder dir;
    // CreateDir makes one level and answers false if the folder exists. ForceDirectories makes
    // every missing level, accepts a trailing slash and succeeds when all exist. It fails when
    // part of the path is a file or the path is empty.
    EXPECT_FALSE(CreateDir(dir / "a/b"));  // one level only
    EXPECT_TRUE(CreateDir(dir / "a"));
    EXPECT_FALSE(CreateDir(dir / "a"));
    EXPECT_TRUE(DirectoryExists(dir / "a"));
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_TRUE(ForceDirectories(dir / "x/y/z/"));
    EXPECT_TRUE(DirectoryExists(dir / "x/y/z"));
    EXPECT_TRUE(ForceDirectories(dir / "x/y"));
    WriteFileContents(dir / "file", "");
    EXPECT_FALSE(ForceDirectories(dir / "file/sub"));
    EXPECT_FALSE(ForceDirectories(""));
}

TEST(FileOperationsTest, DeleteRenameAndCopyAnswerWhetherTheyWorked) {
    TempFolder dir;
    WriteFileContents(dir / "src", "abc\r\n\xC3\xA4");
    WriteFileContents(dir / "other", "old");

    // With the last argument true, CopyFile refuses to overwrite and leaves the target as it was.
    // With false it overwrites byte for byte, CRLF included. Copying from a missing source creates
    // nothing.
    EXPECT_FALSE(CopyFile(dir / "src", dir / "other", true));
    EXPECT_EQ(ReadFileContents(dir / "other"), "old");
    EXPECT_TRUE(CopyFile(dir / "src", dir / "other", false));
    EXPECT_EQ(ReadFileContents(dir / "other"), "abc\r\n\xC3\xA4");
    EXPECT_TRUE(CopyFile(dir / "src", dir / "new", true));
    EXPECT_FALSE(CopyFile(dir / "missing", dir / "new2", false));
    EXPECT_FALSE(FileExists(dir / "new2"));

    EXPECT_TRUE(RenameFile(dir / "new", dir / "other"));  // replaces
    EXPECT_FALSE(FileExists(dir / "new"));
    // Renaming a source that no longer exists answers false.
    EXPECT_FALSE(RenameFile(dir / "new", dir / "third"));

    EXPECT_TRUE(DeleteFile(dir / "other"));
    // The second delete answers false, so true means that this call removed the file.
    EXPECT_FALSE(DeleteFile(dir / "other"));
    EXPECT_THAT(dir.Entries(), ElementsAre("src"));
}

TEST(FileReadTest, ErrorsNameThePathAndTheReason) {
    TempFolder dir;
    const std::string missing = dir / "missing.ini";
    // The EFOpenError message quotes the path and adds the system's reason text, and ErrorCode
    // keeps the errno.
    try {
        ReadFileContents(missing);
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_THAT(e.Message(), AllOf(HasSubstr("\"" + missing + "\""), HasSubstr("No such file or directory")));
        EXPECT_EQ(e.ErrorCode(), ENOENT);
        EXPECT_EQ(SystemReason(e.ErrorCode()), "No such file or directory");
    }
    // A missing file or a missing folder gives nullopt. Any other failure, such as reading a
    // folder, throws.
    EXPECT_EQ(ReadFileIfExists(missing), std::nullopt);
    EXPECT_EQ(ReadFileIfExists(dir / "no-folder/x.ini"), std::nullopt);
    // A folder exists but cannot be read as a file: an error, not a missing file.
    EXPECT_THROW(ReadFileIfExists(dir.Path()), EInOutError);
    WriteFileContents(dir / "four", "1234");
    // The second argument caps the size: a 4-byte file reads under a cap of 4 and throws under 3.
    EXPECT_EQ(ReadFileIfExists(dir / "four", 4), "1234");
    EXPECT_THROW(ReadFileIfExists(dir / "four", 3), EInOutError);
    // Writing into a missing folder raises EFCreateError, not an open error.
    EXPECT_THROW(WriteFileContents(dir / "no-folder/x.ini", "x"), EFCreateError);
}

TEST(AtomicWriteTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder dir;
    const std::string target = dir / "settings.ini";
    WriteFileAtomic(target, "first version, longer than the second\r\n");
    // Mode 0640 is set before the second save, so the check shows that the replacement keeps the
    // old file's mode.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    WriteFileAtomic(target, "second\r\n");
    EXPECT_EQ(ReadFileContents(target), "second\r\n");
    // Only the target remains, because the temporary was renamed into place.
    EXPECT_THAT(dir.Entries(), ElementsAre("settings.ini"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicWriteTest, RemovesTemporariesOfSavesThatDiedAndNothingElse) {
    TempFolder dir;
    const std::string target = dir / "settings.ini";
    // Left by killed saves: the name pattern of a temporary, nobody holding its lock.
    WriteFileContents(dir / "settings.ini.4711-0.tmp", "half");
    WriteFileContents(dir / "settings.ini.1-23.tmp", "");
    // Mode 0200 denies reading, yet this stale temporary must still be removed, so cleanup does
    // not need to read it.
    ASSERT_EQ(::chmod((dir / "settings.ini.1-23.tmp").c_str(), 0200), 0);
    // A save in progress holds its lock; the rest only look alike.
    WriteFileContents(dir / "settings.ini.4712-0.tmp", "in progress");
    // This descriptor holds an exclusive flock through the save, standing in for a live writer.
    // LOCK_NB makes the lock fail at once rather than wait if it is already held.
    const int writer = ::open((dir / "settings.ini.4712-0.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    // Each name misses the pattern in one way: another suffix, a non-digit, an empty number, an
    // extra suffix, another target, or a shorter target name.
    const char* lookAlikes[] = {"settings.ini.bak",          "settings.ini.x-1.tmp", "settings.ini.1-.tmp",
                                "settings.ini.1-2.tmp.keep", "other.ini.1-0.tmp",    "settings.in.1-0.tmp"};
    for (const char* name : lookAlikes) WriteFileContents(dir / name, "keep");
    // A folder and a symlink with a matching name are also kept, so only regular files are removed
    // and the link is not followed.
    std::filesystem::create_directory(dir / "settings.ini.9-9.tmp");
    std::filesystem::create_symlink(dir / "settings.ini.bak", dir / "settings.ini.8-8.tmp");

    WriteFileAtomic(target, "new");
    ::close(writer);

    EXPECT_EQ(ReadFileContents(target), "new");
    // Expected: the look-alikes, the target, the locked temporary, the folder and the link. Both
    // unlocked temporaries are gone.
    auto expected = std::set<std::string>(std::begin(lookAlikes), std::end(lookAlikes));
    expected.insert({"settings.ini", "settings.ini.4712-0.tmp", "settings.ini.9-9.tmp", "settings.ini.8-8.tmp"});
    EXPECT_EQ(dir.Entries(), expected);
    EXPECT_EQ(ReadFileContents(dir / "settings.ini.bak"), "keep");
}

// Two threads save 30 times each. If one took the other's live temporary for stale and removed it,
// that save's rename would fail and be counted here.
TEST(AtomicWriteTest, ConcurrentSavesNeverTakeEachOthersTemporaryForStale) {
    TempFolder dir;
    const std::string target = dir / "settings.ini";
    std::atomic<int> failures{0};
    auto saves = [&](const std::string& text) {
        for (int i = 0; i < 30; ++i) {
            try {
                WriteFileAtomic(target, text);
            } catch (const EInOutError&) {
                ++failures;
            }
        }
    };
    std::thread first(saves, "first");
    std::thread second(saves, "second");
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    // When both threads are done, no temporary is left.
    EXPECT_THAT(dir.Entries(), ElementsAre("settings.ini"));
}

// The save goes through the link: link.ini stays a symlink and real.ini receives the text.
TEST(AtomicWriteTest, FollowsALinkToTheFileItNames) {
    TempFolder dir;
    WriteFileContents(dir / "real.ini", "old");
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
    WriteFileAtomic(dir / "link.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(ReadFileContents(dir / "real.ini"), "new");
}

TEST(AtomicWriteTest, AFailureLeavesTheTargetAndNoTemporary) {
    TempFolder dir;
    // The folder of the target does not exist: nothing can be created.
    EXPECT_THROW(WriteFileAtomic(dir / "no-folder/settings.ini", "x"), EFCreateError);

    // The target is a folder with content: the rename fails after the temporary was written.
    const std::string target = dir / "settings.ini";
    // A non-empty folder as the target makes the rename fail after the temporary is written. The
    // error quotes the target and carries a nonzero errno, the temporary is removed, and the
    // folder's content is untouched.
    ASSERT_TRUE(CreateDir(target));
    WriteFileContents(target + "/inside", "keep");
    try {
        WriteFileAtomic(target, "new");
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_THAT(e.Message(), HasSubstr("\"" + target + "\""));
        EXPECT_NE(e.ErrorCode(), 0);
    }
    EXPECT_THAT(dir.Entries(), ElementsAre("settings.ini"));
    EXPECT_EQ(ReadFileContents(target + "/inside"), "keep");
}

}  // namespace
