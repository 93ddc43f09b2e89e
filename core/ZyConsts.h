#pragma once
// Program and per-user folders and file names, derived once when the library is initialized and
// cleared when it is finalized. Folders end with "/" where a file name is appended to them.
//
//   ProgPath          folder of the host executable
//   ProgName          its file name without folder and extension
//   IniFileName       the host executable's full name with the extension ".INI"
//   LocalAppDataDir   the roaming application-data folder; empty when there is none
//   UserSettingsPath  LocalAppDataDir/ProgName/, or ProgPath without an application-data folder
//   UserSettings      UserSettingsPath + ProgName + ".usr": the per-user settings file
//   UserDataPath      the documents folder, or ProgPath without one
//
// The library itself reads only UserSettings; the rest is there for applications.

#include <string>

#include "core/ZyTypes.h"

extern std::string ProgPath;
extern std::string ProgName;
extern std::string IniFileName;
extern std::string LocalAppDataDir;
extern std::string UserSettingsPath;
extern std::string UserSettings;
extern std::string UserDataPath;

// Sets all seven from the host executable and the user's folders; creates nothing.
void InitProgramPaths();
// Empties all seven again.
void ClearProgramPaths();

// For applications: when UserSettings is missing, creates its folder (one level) and copies the
// program folder's ProgName + ".usr" there, never over an existing file. Failures stay quiet.
void ZyInitDirs();
