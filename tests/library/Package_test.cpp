#include "package/Package.h"

#include <gtest/gtest.h>

#include "core/ZyConsts.h"
#include "platform/rtl/files.h"
#include "tests/support/fake_user_folders.h"

namespace {

// This program links the shared library, so the paths were set when it was loaded.
TEST(PackageTest, LoadingTheLibrarySetsTheProgramPaths) {
    const std::string executable = HostExecutableName();
    EXPECT_EQ(ProgName, "test_library");
    EXPECT_EQ(ProgPath, ExtractFilePath(executable));
    EXPECT_EQ(IniFileName, executable + ".INI");
    // ctest gives this program a made-up home folder.
    EXPECT_EQ(LocalAppDataDir, HELVORA_TEST_HOME "/.config");
    EXPECT_EQ(UserSettings, HELVORA_TEST_HOME "/.config/test_library/test_library.usr");
    EXPECT_EQ(UserDataPath, HELVORA_TEST_HOME "/Documents");
}

TEST(PackageTest, FirstInitializationAndLastFinalizationDoTheWork) {
    FakeUserFolders fake("/apps/lab/Graphs", {});
    HelvoraInitialize();  // nested: the paths stay those of the load
    EXPECT_EQ(ProgName, "test_library");
    HelvoraFinalize();
    EXPECT_EQ(ProgName, "test_library");
    HelvoraFinalize();  // the load's own initialization ends here
    EXPECT_EQ(ProgName, "");
    EXPECT_EQ(UserSettings, "");
    HelvoraFinalize();  // one too many changes nothing
    HelvoraInitialize();
    EXPECT_EQ(ProgName, "Graphs");
    EXPECT_EQ(UserSettings, "/apps/lab/Graphs.usr");
}

}  // namespace
