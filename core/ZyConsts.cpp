/*
 * Fills the seven path globals from the host executable and the user's roaming and documents
 * folders, empties them again, and seeds the per-user settings file from the copy beside the
 * executable. InitProgramPaths must have run before ZyInitDirs, which reads four of the globals.
 */
#include "core/ZyConsts.h"

#include "platform/rtl/files.h"
#include "platform/rtl/userfolders.h"

// Constant-initialized, so they are empty before any initialization code of the library runs.
constinit std::string ProgPath;
constinit std::string ProgName;
constinit std::string IniFileName;
constinit std::string LocalAppDataDir;
constinit std::string UserSettingsPath;
constinit std::string UserSettings;
constinit std::string UserDataPath;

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
    // With a roaming folder the settings go into a subfolder named after the program; without one
    // they fall back to the executable's folder.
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
