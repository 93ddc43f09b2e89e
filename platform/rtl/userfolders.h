#pragma once
// Where the running program lives and where the user keeps settings and documents, the XDG way.
// Folders come back without a trailing "/"; a lookup that finds no usable absolute folder answers
// nothing, so callers can fall back as they see fit.

#include <functional>
#include <optional>
#include <string>

// Full file name of the host executable (/proc/self/exe); empty when the system does not say.
std::string HostExecutableName();
// The roaming application-data folder: $XDG_CONFIG_HOME, else $HOME/.config.
std::optional<std::string> RoamingAppDataDir();
// The documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR entry of the user-dirs file
// in the configuration folder (with $HOME expanded), else $HOME/Documents.
std::optional<std::string> DocumentsDir();

// What the lookups read from the process. Tests substitute both, so they never see the real home
// folder; an empty function keeps the real source.
struct UserFolderSources {
    std::function<std::string()> ExecutableName;
    // The value of an environment variable, or nothing when it is not set.
    std::function<std::optional<std::string>(const std::string& name)> Variable;
};

// Replaces the sources while it lives, and restores the previous ones afterwards.
class ScopedUserFolderSources {
public:
    explicit ScopedUserFolderSources(UserFolderSources sources);
    ScopedUserFolderSources(const ScopedUserFolderSources&) = delete;
    ScopedUserFolderSources& operator=(const ScopedUserFolderSources&) = delete;
    ~ScopedUserFolderSources();

private:
    UserFolderSources FPrevious;
};
