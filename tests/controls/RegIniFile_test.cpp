/*
 * Checks that TRegIniFile keeps values for a name in a file named after it under the configuration
 * folder, and saves on UpdateFile or at destruction. The fixture points HOME and XDG_CONFIG_HOME
 * into a temporary folder, and a second object opened on the same name reads back what the first
 * saved. A test without either variable expects reads to give defaults and writes to raise
 * EInOutError.
 */
#include "controls/RegIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/exceptions.h"
#include "tests/support/fake_user_folders.h"
#include "tests/support/temp_folder.h"

namespace {

class RegIniFileTest : public ::testing::Test {
protected:
    TempFolder Home;
    // The expected paths follow XDG_CONFIG_HOME, not HOME.
    FakeUserFolders Folders{"/usr/bin/probe",
                            {{"HOME", Home.Path() + "home"}, {"XDG_CONFIG_HOME", Home.Path() + "config"}}};
};

TEST_F(RegIniFileTest, ValuesSurviveInAFileUnderTheConfigurationFolder) {
    EXPECT_EQ(TRegIniFile::FileNameOf("Probe"), Home.Path() + "config/helvora/Probe.ini");
    {
        TRegIniFile reg("Probe");
        EXPECT_EQ(reg.ReadString("Colors", "ColorA", "none"), "none");
        reg.WriteString("Colors", "ColorA", "FF8000");
        reg.UpdateFile();
    }
    TRegIniFile again("Probe");
    EXPECT_EQ(again.ReadString("Colors", "ColorA", ""), "FF8000");
    EXPECT_TRUE(std::filesystem::exists(Home.Path() + "config/helvora/Probe.ini"));
}

TEST_F(RegIniFileTest, TheDestructorSavesAndNeverRaises) {
    {
        TRegIniFile reg("Late");
        reg.WriteString("S", "K", "v");
    }
    EXPECT_EQ(TRegIniFile("Late").ReadString("S", "K", ""), "v");
    // A folder in the way of the file: the save fails, the destructor stays quiet.
    std::filesystem::create_directories(Home.Path() + "config/helvora/Blocked.ini");
    // Held on the heap so that reset runs the destructor inside EXPECT_NO_THROW, after UpdateFile
    // has already thrown.
    auto reg = std::make_unique<TRegIniFile>("Blocked");
    reg->WriteString("S", "K", "v");
    EXPECT_THROW(reg->UpdateFile(), EInOutError);
    EXPECT_NO_THROW(reg.reset());
}

TEST(RegistryWithoutHomeTest, ReadsGiveDefaultsAndWritesRaise) {
    // With no HOME or XDG_CONFIG_HOME, there is no folder for the file.
    FakeUserFolders none{"/usr/bin/probe", {}};
    TRegIniFile reg("Probe");
    EXPECT_EQ(reg.ReadString("S", "K", "d"), "d");
    EXPECT_THROW(reg.WriteString("S", "K", "v"), EInOutError);
}

}  // namespace
