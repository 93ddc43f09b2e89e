/*
 * Checks the program path globals set by InitProgramPaths and the user settings copy made by
 * ZyInitDirs. FakeUserFolders supplies a fake executable path and environment variables for each
 * case, and the TearDown call to ClearProgramPaths resets the globals so no case sees another's
 * paths. InitDirsTest works in a temporary folder, with a program folder created before each test.
 */
#include "core/ZyConsts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/rtl/files.h"
#include "tests/support/fake_user_folders.h"
#include "tests/support/temp_folder.h"

namespace {

using Variables = std::map<std::string, std::string>;

// The seven globals in one value, to compare them at once.
struct Paths {
    // These are the seven globals, in the order CurrentPaths reads them.
    std::string progPath, progName, iniFileName, localAppDataDir, userSettingsPath, userSettings, userDataPath;
    friend bool operator==(const Paths&, const Paths&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Paths& p) {
        return out << p.progPath << " | " << p.progName << " | " << p.iniFileName << " | " << p.localAppDataDir << " | "
                   << p.userSettingsPath << " | " << p.userSettings << " | " << p.userDataPath;
    }
};

Paths CurrentPaths() {
    return {ProgPath, ProgName, IniFileName, LocalAppDataDir, UserSettingsPath, UserSettings, UserDataPath};
}

class ProgramPathsTest : public ::testing::Test {
protected:
    void TearDown() override { ClearProgramPaths(); }
};

struct PathsCase {
    const char* what;
    const char* executable;
    Variables variables;
    Paths paths;
};

TEST_F(ProgramPathsTest, DerivedFromHostAndUserFoldersWithProgramFolderFallbacks) {
    const PathsCase cases[] = {
        {"both folders found",
         "/apps/lab/Graphs.exe",
         {{"XDG_CONFIG_HOME", "/home/u/.config"}, {"XDG_DOCUMENTS_DIR", "/home/u/Documents"}},
         {"/apps/lab/", "Graphs", "/apps/lab/Graphs.INI", "/home/u/.config", "/home/u/.config/Graphs/",
          "/home/u/.config/Graphs/Graphs.usr", "/home/u/Documents"}},
        {"from the home folder, no extension",
         "/opt/lab/bin/graphs",
         {{"HOME", "/nonexistent/u"}},
         {"/opt/lab/bin/", "graphs", "/opt/lab/bin/graphs.INI", "/nonexistent/u/.config",
          "/nonexistent/u/.config/graphs/", "/nonexistent/u/.config/graphs/graphs.usr", "/nonexistent/u/Documents"}},
        {"no application data, no documents",
         "/apps/lab/Graphs.exe",
         {},
         {"/apps/lab/", "Graphs", "/apps/lab/Graphs.INI", "", "/apps/lab/", "/apps/lab/Graphs.usr", "/apps/lab/"}},
        {"documents missing only",
         "/apps/lab/Graphs.exe",
         {{"XDG_CONFIG_HOME", "/nonexistent/cfg"}},
         {"/apps/lab/", "Graphs", "/apps/lab/Graphs.INI", "/nonexistent/cfg", "/nonexistent/cfg/Graphs/",
          "/nonexistent/cfg/Graphs/Graphs.usr", "/apps/lab/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake lasts one iteration, so each case's paths are computed under its own variables
        // only.
        FakeUserFolders fake(c.executable, c.variables);
        InitProgramPaths();
        EXPECT_EQ(CurrentPaths(), c.paths);
    }
    ClearProgramPaths();
    EXPECT_EQ(CurrentPaths(), Paths{});
}

// A program folder and a configuration folder in a temporary folder.
class InitDirsTest : public ProgramPathsTest {
protected:
    void SetUp() override { ASSERT_TRUE(CreateDir(root / "prog")); }
    void Init(const Variables& variables) {
        // The fake executable is "Graphs" in the prog folder, so the program file copied is
        // prog/Graphs.usr.
        FakeUserFolders fake(root / "prog/Graphs", variables);
        InitProgramPaths();
    }
    Variables WithConfig() const { return {{"XDG_CONFIG_HOME", root / "cfg"}}; }

    TempFolder root;
};

TEST_F(InitDirsTest, CopiesTheProgramFoldersFileOnce) {
    WriteFileContents(root / "prog/Graphs.usr", "[GraphScale]\n");
    ASSERT_TRUE(CreateDir(root / "cfg"));
    Init(WithConfig());
    ZyInitDirs();
    EXPECT_EQ(ReadFileContents(root / "cfg/Graphs/Graphs.usr"), "[GraphScale]\n");

    WriteFileContents(root / "prog/Graphs.usr", "changed");
    // An existing user copy is never overwritten.
    ZyInitDirs();
    EXPECT_EQ(ReadFileContents(root / "cfg/Graphs/Graphs.usr"), "[GraphScale]\n");

    // Once the copy is deleted, the next call copies the program file's current contents.
    DeleteFile(root / "cfg/Graphs/Graphs.usr");  // the folder stays: only the copy is needed
    ZyInitDirs();
    EXPECT_EQ(ReadFileContents(root / "cfg/Graphs/Graphs.usr"), "changed");
}

TEST_F(InitDirsTest, WithoutProgramFileCreatesTheFolderOnly) {
    ASSERT_TRUE(CreateDir(root / "cfg"));
    Init(WithConfig());
    ZyInitDirs();
    EXPECT_TRUE(DirectoryExists(root / "cfg/Graphs"));
    EXPECT_FALSE(FileExists(UserSettings));
}

TEST_F(InitDirsTest, FailuresStayQuiet) {
    WriteFileContents(root / "prog/Graphs.usr", "x");
    // Only the program's subfolder is created, not a missing parent, so nothing appears beside
    // prog.
    Init(WithConfig());  // the configuration folder itself is missing: one level is not enough
    EXPECT_NO_THROW(ZyInitDirs());
    EXPECT_EQ(root.Entries(), (std::set<std::string>{"prog"}));

    Init({});  // no application data: the user file is the program folder's file itself
    EXPECT_EQ(UserSettings, root / "prog/Graphs.usr");
    EXPECT_NO_THROW(ZyInitDirs());
    EXPECT_EQ(ReadFileContents(UserSettings), "x");
    DeleteFile(UserSettings);
    EXPECT_NO_THROW(ZyInitDirs());
    // When the user file is the program's own file, a missing file is not created.
    EXPECT_FALSE(FileExists(UserSettings));
}

}  // namespace
