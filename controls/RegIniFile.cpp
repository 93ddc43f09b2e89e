/*
 * Each name maps to one settings file under the user's roaming configuration folder, held in
 * memory by a TZyLargeIniFile owned through FIni. When no folder is known, FIni stays null. Every
 * method checks FIni first: ReadString falls back to its default, while WriteString and UpdateFile
 * throw EInOutError.
 */
#include "controls/RegIniFile.h"

#include <filesystem>

#include "core/ZyLargeIni.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/userfolders.h"

std::string TRegIniFile::FileNameOf(const std::string& Name) {
    const auto folder = RoamingAppDataDir();
    // The empty name tells the constructor to create no store; with a folder, Name "plot" gives
    // "<folder>/helvora/plot.ini".
    if (!folder) return {};
    return *folder + "/helvora/" + Name + ".ini";
}

TRegIniFile::TRegIniFile(const std::string& Name) : FFileName(FileNameOf(Name)) {
    // Without a configuration folder the store is empty and cannot be saved.
    if (!FFileName.empty()) FIni = std::make_unique<TZyLargeIniFile>(FFileName);
}

TRegIniFile::~TRegIniFile() {
    try {
        // A destructor must not throw, so any save error is discarded; a store that reports no
        // modification is not written at all.
        if (FIni && FIni->Modified()) UpdateFile();
    } catch (...) {}
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
    return FIni ? FIni->ReadString(Section, Ident, Default) : Default;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
    if (!FIni) throw EInOutError("No configuration folder for the settings");
    FIni->WriteString(Section, Ident, Value);
}

void TRegIniFile::UpdateFile() {
    if (!FIni) throw EInOutError("No configuration folder for the settings");
    std::error_code ignored;
    // The error_code overload keeps this step from throwing, and folders that already exist are
    // not an error.
    std::filesystem::create_directories(std::filesystem::path(FFileName).parent_path(), ignored);
    FIni->Save();
}
