#pragma once
// The per-user store for small program settings, in place of the window system's registry: one
// settings file per name, "<configuration folder>/helvora/<Name>.ini", read and written with the
// library's settings-file unit. Reads never raise (a missing file or value gives the default);
// writes are kept until UpdateFile, which raises EInOutError when the file cannot be written or
// no configuration folder is known. The destructor saves what is left unsaved and swallows errors.

#include <memory>
#include <string>

class TZyLargeIniFile;

class TRegIniFile {
public:
    explicit TRegIniFile(const std::string& Name);
    ~TRegIniFile();
    TRegIniFile(const TRegIniFile&) = delete;
    TRegIniFile& operator=(const TRegIniFile&) = delete;

    // The file behind Name; empty when no configuration folder is known.
    static std::string FileNameOf(const std::string& Name);

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void UpdateFile();

private:
    std::string FFileName;
    std::unique_ptr<TZyLargeIniFile> FIni;
};
