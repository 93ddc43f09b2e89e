#include "package/Package.h"

#include <gtest/gtest.h>

#include "core/ZyConsts.h"
#include "tests/support/fake_user_folders.h"

namespace {

// This program links the units statically: nothing runs at load, the program initializes them.
TEST(StaticPackageTest, AProgramLinkedStaticallyInitializesTheUnitsItself) {
    FakeUserFolders fake("/apps/lab/Graphs", {});
    EXPECT_EQ(ProgName, "");
    HelvoraInitialize();
    EXPECT_EQ(ProgName, "Graphs");
    EXPECT_EQ(UserSettings, "/apps/lab/Graphs.usr");
    HelvoraFinalize();
    EXPECT_EQ(ProgName, "");
}

}  // namespace
