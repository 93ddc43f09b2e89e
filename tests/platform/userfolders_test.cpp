/*
 * Tests how the executable name, the roaming configuration folder and the documents folder are
 * found. FakeUserFolders replaces the executable name and the environment variables while it
 * lives, and the real name comes back afterwards. TempFolder gives a real home folder with a
 * .config folder, where the user-dirs.dirs cases are written.
 */
#include "platform/rtl/userfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/rtl/files.h"
#include "tests/support/fake_user_folders.h"
#include "tests/support/temp_folder.h"

namespace {

using Variables = std::map<std::string, std::string>;

TEST(UserFoldersTest, HostExecutableIsThisTestProgram) {
    const std::string name = HostExecutableName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.front(), '/');
    // The name must be an absolute path to this test binary.
    EXPECT_EQ(ExtractFileName(name), "test_platform");
}

TEST(UserFoldersTest, ExecutableNameCanBeReplacedAndIsRestored) {
    const std::string real = HostExecutableName();
    {
        FakeUserFolders fake("/apps/lab/Graphs", {});
        EXPECT_EQ(HostExecutableName(), "/apps/lab/Graphs");
    }
    EXPECT_EQ(HostExecutableName(), real);
}

struct RoamingCase {
    const char* what;
    Variables variables;
    std::optional<std::string> folder;
};

TEST(UserFoldersTest, RoamingFolderFromConfigHomeElseHome) {
    // XDG_CONFIG_HOME is used only when it is absolute and non-empty, with trailing slashes
    // dropped. Otherwise HOME gets /.config added. A missing or relative HOME gives no folder.
    const RoamingCase cases[] = {
        {"config home", {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}}, "/cfg"},
        {"trailing slashes dropped", {{"XDG_CONFIG_HOME", "/cfg//"}}, "/cfg"},
        {"home", {{"HOME", "/home/u"}}, "/home/u/.config"},
        {"home with slash", {{"HOME", "/home/u/"}}, "/home/u/.config"},
        {"relative config home ignored", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}}, "/home/u/.config"},
        {"empty config home ignored", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config"},
        {"root home", {{"HOME", "/"}}, "/.config"},
        {"nothing set", {}, std::nullopt},
        {"relative home", {{"HOME", "home"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUserFolders fake("/apps/lab/Graphs", c.variables);
        EXPECT_EQ(RoamingAppDataDir(), c.folder);
    }
}

struct DocumentsCase {
    const char* what;
    const char* userDirs;  // nullptr: no user-dirs file
    std::optional<std::string> folder;
};

TEST(UserFoldersTest, DocumentsFolderFromUserDirsFileElseHome) {
    TempFolder home;
    // TempFolder's path ends with a slash, which is dropped here so the expected paths match.
    const std::string homeDir = home.Path().substr(0, home.Path().size() - 1);
    ASSERT_TRUE(CreateDir(home / ".config"));
    // Only a quoted, absolute value or one starting with $HOME/ counts, and an escaped quote
    // becomes a plain one. Any other value, including $HOMEX, falls back to HOME/Documents.
    const DocumentsCase cases[] = {
        {"no file", nullptr, homeDir + "/Documents"},
        {"below home", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
         homeDir + "/Papers"},
        {"absolute, CR LF", "XDG_DOCUMENTS_DIR=\"/data/docs/\"\r\n", "/data/docs"},
        {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"", homeDir + "/My \"Docs\""},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"", homeDir},
        {"last entry wins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"", "/b"},
        {"relative ignored", "XDG_DOCUMENTS_DIR=\"docs\"", homeDir + "/Documents"},
        {"other variable ignored", "XDG_DOCUMENTS_DIR=\"$HOMEX/docs\"", homeDir + "/Documents"},
        {"unquoted ignored", "XDG_DOCUMENTS_DIR=/docs", homeDir + "/Documents"},
        {"unterminated ignored", "XDG_DOCUMENTS_DIR=\"/docs", homeDir + "/Documents"},
        {"commented out", "#XDG_DOCUMENTS_DIR=\"/docs\"", homeDir + "/Documents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the file, so an earlier case cannot leak into the next.
        DeleteFile(home / ".config/user-dirs.dirs");
        if (c.userDirs != nullptr) WriteFileContents(home / ".config/user-dirs.dirs", c.userDirs);
        FakeUserFolders fake("/apps/lab/Graphs", {{"HOME", homeDir}});
        EXPECT_EQ(DocumentsDir(), c.folder);
    }
}

TEST(UserFoldersTest, DocumentsVariableComesFirstAndNoHomeMeansNoFolder) {
    TempFolder config;
    WriteFileContents(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/from/file\"\n");
    const std::string configDir = config.Path().substr(0, config.Path().size() - 1);
    {
        FakeUserFolders fake("/x", {{"XDG_DOCUMENTS_DIR", "/from/variable"}, {"XDG_CONFIG_HOME", configDir}});
        // The environment variable wins over the file.
        EXPECT_EQ(DocumentsDir(), "/from/variable");
    }
    {
        FakeUserFolders fake("/x", {{"XDG_CONFIG_HOME", configDir}});
        EXPECT_EQ(DocumentsDir(), "/from/file");  // the file in the configuration folder, no home needed
    }
    {
        FakeUserFolders fake("/x", {{"XDG_DOCUMENTS_DIR", "relative"}});
        // A relative variable is ignored, and with no HOME there is no fallback.
        EXPECT_EQ(DocumentsDir(), std::nullopt);
    }
}

TEST(UserFoldersTest, UnreadableOrHugeUserDirsFileCountsAsMissing) {
    TempFolder home;
    const std::string homeDir = home.Path().substr(0, home.Path().size() - 1);
    // Creates a folder where the file should be, so reading it fails.
    ASSERT_TRUE(ForceDirectories(home / ".config/user-dirs.dirs"));  // a folder where the file should be
    {
        FakeUserFolders fake("/x", {{"HOME", homeDir}});
        EXPECT_EQ(DocumentsDir(), homeDir + "/Documents");
    }
    std::filesystem::remove(home / ".config/user-dirs.dirs");
    // A valid entry followed by over a mebibyte of padding. The whole file counts as missing, so
    // even that entry is ignored.
    WriteFileContents(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/docs\"\n" + std::string(1 << 20, '#'));
    FakeUserFolders fake("/x", {{"HOME", homeDir}});
    EXPECT_EQ(DocumentsDir(), homeDir + "/Documents");
}

}  // namespace
