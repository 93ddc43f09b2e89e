#pragma once
// A made-up host program and environment for the user-folder lookups, so tests never read the real
// executable name or home folder.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/rtl/userfolders.h"

class FakeUserFolders {
public:
    FakeUserFolders(std::string executable, std::map<std::string, std::string> variables)
        : FExecutable(std::move(executable)),
          FVariables(std::move(variables)),
          FScope(UserFolderSources{[this] { return FExecutable; },
                                   [this](const std::string& name) -> std::optional<std::string> {
                                       const auto found = FVariables.find(name);
                                       if (found == FVariables.end()) return std::nullopt;
                                       return found->second;
                                   }}) {}

private:
    std::string FExecutable;
    std::map<std::string, std::string> FVariables;
    ScopedUserFolderSources FScope;
};
