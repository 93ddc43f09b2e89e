#include "core/ZyConsts.h"

#include "platform/rtl/files.h"
#include "platform/rtl/userfolders.h"

// Made before the ordinary static objects of the library, so that its initialization at load can
// set them whatever order the linker gave the files.
#define HELVORA_EARLY __attribute__((init_priority(101)))
HELVORA_EARLY std::string ProgPath;
HELVORA_EARLY std::string ProgName;
HELVORA_EARLY std::string IniFileName;
HELVORA_EARLY std::string LocalAppDataDir;
HELVORA_EARLY std::string UserSettingsPath;
HELVORA_EARLY std::string UserSettings;
HELVORA_EARLY std::string UserDataPath;
#undef HELVORA_EARLY

namespace {

constexpr const char* UserSettingsExt = ".usr";

}  // namespace

void InitProgramPaths() {
    const std::string executable = HostExecutableName();
    IniFileName = ChangeFileExt(executable, ".INI");
    ProgName = ChangeFileExt(ExtractFileName(executable), "");
    ProgPath = ExtractFilePath(executable);

    const auto appData = RoamingAppDataDir();
    LocalAppDataDir = appData.value_or("");
    UserSettingsPath = appData ? *appData + PathDelim + ProgName + PathDelim : ProgPath;
    UserSettings = UserSettingsPath + ProgName + UserSettingsExt;

    UserDataPath = DocumentsDir().value_or(ProgPath);
}

void ClearProgramPaths() {
    for (std::string* global :
         {&ProgPath, &ProgName, &IniFileName, &LocalAppDataDir, &UserSettingsPath, &UserSettings, &UserDataPath})
        global->clear();
}

void ZyInitDirs() {
    if (FileExists(UserSettings)) return;
    CreateDir(UserSettingsPath);
    CopyFile(ProgPath + ProgName + UserSettingsExt, UserSettings, true);
}
