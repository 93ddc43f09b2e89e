#pragma once
// Settings in INI form kept whole in memory as a list of lines ("[Section]" headers and
// "Ident=Value" entries), and the same list bound to a file.
//
// Every operation scans the lines; there is no index, and writing never reorders lines, so a file
// keeps the order in which its sections and keys were first written. Headers and idents are
// matched without regard to ASCII case. Reads never create sections or keys and answer the
// caller's default for anything missing or unreadable.
//
// Values holding CR or LF are stored in one line as ESC (0x1B) followed by the value with "\"
// written "\\", CR written "\r" and LF written "\n"; a value that itself starts with ESC is stored
// that way too. ReadString decodes exactly the values that start with ESC, so every value reads
// back as written; all other values are stored as they are. Section names holding CR, LF or "]",
// and idents holding CR, LF or "=" or starting with "[", cannot be stored safely: writing them
// raises EConvertError.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/stringlist.h"

class TZyIniList : public TStringList {
public:
    TZyIniList() = default;

    // Set by every write and by EraseSection; never reset by the list itself. Line-level changes
    // through the inherited list operations leave it alone.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    std::string ReadString(std::string_view Section, std::string_view Ident, const std::string& Default) const;
    // Replaces the entry in place, or adds it at the end of its section (appending the section,
    // after one empty line, when it does not exist). The value is cut at its first NUL.
    void WriteString(std::string_view Section, std::string_view Ident, const std::string& Value);

    // The first integer of the value; Default when it is missing, empty or holds none.
    int ReadInteger(std::string_view Section, std::string_view Ident, int Default) const;
    void WriteInteger(std::string_view Section, std::string_view Ident, int Value);
    // True for "1" or "TRUE" in any case, False for any other text; Default when missing or empty.
    bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
    // Writes "1" or "0".
    void WriteBool(std::string_view Section, std::string_view Ident, bool Value);
    // The first real of the value, "." as decimal point; Default when missing, empty or unreadable.
    double ReadReal(std::string_view Section, std::string_view Ident, double Default) const;
    // 14 significant digits, "." as decimal point whatever the locale.
    void WriteReal(std::string_view Section, std::string_view Ident, double Value);
    void WriteRealDigits(std::string_view Section, std::string_view Ident, double Value, std::int16_t Digits);

    bool SectionExists(std::string_view Section) const;
    // The names of all lines that start with "[", in line order.
    void ReadSections(TStrings& Strings) const;
    // The idents of the section's non-empty lines (empty for a line without "=").
    void ReadSection(std::string_view Section, TStrings& Strings) const;
    // The section's non-empty lines whole, as stored.
    void ReadSectionValues(std::string_view Section, TStrings& Strings) const;
    // Removes the header and every line up to the next one that starts with "["; sets Modified
    // also when the section does not exist.
    void EraseSection(std::string_view Section);

private:
    int FindHeader(std::string_view Section) const;
    // Index of the line ending the section that starts after the header at HeaderIndex, for
    // reading: the next line starting with "[", or Count.
    int SectionEnd(int HeaderIndex) const;

    bool FModified = false;
};

// A settings list loaded from Filename when it is created and saved to it when destroyed after a
// change. A file that exists but could not be read is never overwritten; saves replace the file
// as a whole (a new file in the same folder renamed over the old one).
class TZyLargeIniFile : public TZyIniList {
public:
    // Loads FileName when it exists; a missing file gives an empty list. Load errors are not
    // raised here, but LoadFailed tells of them and saving is refused.
    explicit TZyLargeIniFile(const std::string& FileName);
    // Saves when Modified and the load succeeded; a failing save cannot be reported from here and
    // is ignored: call Save first where the failure matters.
    ~TZyLargeIniFile() override;

    const std::string& Filename() const { return FFilename; }
    bool LoadFailed() const { return FLoadFailed; }

    // Drops the empty lines at the start and writes the list to Filename; afterwards Modified is
    // False. Raises EInOutError when the file failed to load or cannot be written.
    void Save();
    void UpdateFile() { Save(); }

private:
    std::string FFilename;
    bool FLoadFailed = false;
};
