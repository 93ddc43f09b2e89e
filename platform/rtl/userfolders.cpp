/*
 * Finds the running program's file and the user's XDG configuration and documents folders, reading
 * the process only through ExecutableName and Variable. Each of these calls the function in the
 * shared static UserFolderSources when one is set, and otherwise reads /proc/self/exe or the
 * environment. ScopedUserFolderSources swaps that static for as long as it lives. Every folder
 * answer passes through AbsoluteFolder, so it is absolute and has no trailing delimiter.
 * DocumentsDir tries the variable first, then the user-dirs.dirs file under RoamingAppDataDir,
 * then $HOME/Documents.
 */
#include "platform/rtl/userfolders.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace {

std::string ReadOwnExecutableLink() {
    std::string name(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", name.data(), name.size());
    // readlink does not add a terminator, and it truncates without error, so a result that fills
    // the whole buffer is treated like a failure and gives an empty name.
    if (n <= 0 || static_cast<std::size_t>(n) >= name.size()) return {};
    name.resize(static_cast<std::size_t>(n));
    return name;
}

std::optional<std::string> ReadProcessVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

UserFolderSources& CurrentSources() {
    // Built on first use and shared by every lookup; ScopedUserFolderSources exchanges the whole
    // struct at once.
    static UserFolderSources sources;
    return sources;
}

std::string ExecutableName() {
    const auto& source = CurrentSources().ExecutableName;
    // An empty std::function here means the real /proc link is read.
    return source ? source() : ReadOwnExecutableLink();
}

std::optional<std::string> Variable(const std::string& name) {
    const auto& source = CurrentSources().Variable;
    return source ? source(name) : ReadProcessVariable(name);
}

// A folder name is usable only when absolute; relative ones are to be ignored, as XDG says.
std::optional<std::string> AbsoluteFolder(std::optional<std::string> folder) {
    if (!folder || folder->empty() || folder->front() != PathDelim) return std::nullopt;
    while (folder->size() > 1 && folder->back() == PathDelim) folder->pop_back();
    return folder;
}

std::optional<std::string> Home() { return AbsoluteFolder(Variable("HOME")); }

std::optional<std::string> BelowHome(const std::string& name) {
    const auto home = Home();
    if (!home) return std::nullopt;
    // The joined name goes through AbsoluteFolder again, so it is cleaned of trailing delimiters
    // the same way.
    return AbsoluteFolder(IncludeTrailingPathDelimiter(*home) + name);
}

// The quoted value of a user-dirs line, with its backslash escapes undone; nothing when the line
// is not of that form.
std::optional<std::string> QuotedValue(const std::string& text) {
    if (text.size() < 2 || text.front() != '"') return std::nullopt;
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The first unescaped quote ends the value, and anything after it is ignored; a value with
        // no closing quote gives nothing.
        if (text[i] == '"') return value;
        // A backslash makes the next character literal, so "a\"b" yields a"b; a backslash just
        // before the end is kept as itself.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        value += text[i];
    }
    return std::nullopt;
}

// A user-dirs value is "$HOME/..." or an absolute path.
std::optional<std::string> ExpandUserDirsValue(const std::string& value) {
    const std::string homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) != 0) return AbsoluteFolder(value);
    const std::string rest = value.substr(homeVariable.size());
    // Only "$HOME" alone or "$HOME/..." is expanded, and "$HOMEX" is rejected; with HOME=/home/u,
    // "$HOME/Docs" gives "/home/u/Docs" and "$HOME" gives "/home/u".
    if (!rest.empty() && rest.front() != PathDelim) return std::nullopt;
    const auto home = Home();
    if (!home) return std::nullopt;
    return AbsoluteFolder(*home + rest);
}

std::string TrimmedBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // first exists, so find_last_not_of also finds a character and the length is at least one.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<std::string> UserDirsEntry(const std::string& contents, const std::string& key) {
    std::optional<std::string> found;
    std::size_t start = 0;
    while (start < contents.size()) {
        std::size_t end = contents.find('\n', start);
        if (end == std::string::npos) end = contents.size();
        const std::string line = TrimmedBlanks(contents.substr(start, end - start));
        // Moves past the newline; a last line without one ends at contents.size(), which ends the
        // loop.
        start = end + 1;
        // The key and "=" must open the trimmed line with no blanks between them, so "#
        // XDG_DOCUMENTS_DIR=..." never matches.
        if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
        const auto value = QuotedValue(line.substr(key.size() + 1));
        // A later quoted entry that fails to expand sets found back to nothing; an unquoted one
        // leaves the earlier answer.
        if (value) found = ExpandUserDirsValue(*value);  // the last entry wins, as in a shell
    }
    return found;
}

// The user-dirs file is outside input: a small bound, and any read error means "no entry".
constexpr std::size_t MaxUserDirsBytes = 64 * 1024;

std::optional<std::string> DocumentsFromUserDirs() {
    const auto config = RoamingAppDataDir();
    if (!config) return std::nullopt;
    try {
        // At most MaxUserDirsBytes are read; an absent file gives no contents, and an Exception
        // from the read is caught below.
        const auto contents = ReadFileIfExists(*config + "/user-dirs.dirs", MaxUserDirsBytes);
        if (!contents) return std::nullopt;
        return UserDirsEntry(*contents, "XDG_DOCUMENTS_DIR");
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string HostExecutableName() { return ExecutableName(); }

std::optional<std::string> RoamingAppDataDir() {
    // A relative or empty XDG_CONFIG_HOME is skipped here and falls through to $HOME/.config.
    if (auto folder = AbsoluteFolder(Variable("XDG_CONFIG_HOME"))) return folder;
    return BelowHome(".config");
}

std::optional<std::string> DocumentsDir() {
    if (auto folder = AbsoluteFolder(Variable("XDG_DOCUMENTS_DIR"))) return folder;
    if (auto folder = DocumentsFromUserDirs()) return folder;
    return BelowHome("Documents");
}

// std::exchange installs the new sources and keeps the old ones, which the destructor restores, so
// nested scopes unwind in reverse order.
ScopedUserFolderSources::ScopedUserFolderSources(UserFolderSources sources)
    : FPrevious(std::exchange(CurrentSources(), std::move(sources))) {}

ScopedUserFolderSources::~ScopedUserFolderSources() { CurrentSources() = std::move(FPrevious); }
