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
// and idents holding CR, LF, "=" or NUL or starting with "[", cannot be stored safely: writing
// them raises EConvertError.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/ZyTypes.h"
#include "platform/classes/component.h"
#include "platform/rtl/stringlist.h"

class TFont;
class TForm;
class TZyAreaStyle;
class TZyCustomRealVector;
class TZyLineStyle;
class TZyRealVector;

// Bounds that the compound readers hold values read from settings to.
inline constexpr int MaxSettingsFontSize = 1000;  // points, either sign
inline constexpr int MinFormExtent = 64;          // pixels, width and height of a form
inline constexpr int MaxSettingsPixels = 10000;   // pixels, lengths and gaps of either sign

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
    // A length or gap in pixels, of either sign; Default also for one beyond +-MaxSettingsPixels,
    // more than any screen shows.
    int ReadPixels(std::string_view Section, std::string_view Ident, int Default) const;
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

    // ---- compound values ------------------------------------------------------------------------
    // Numbers of one entry are joined by ";" (reals with 14 significant digits and "."); on input
    // any run of non-number characters separates them. Groups store one object under the idents
    // Ident + "." + field. Readers take the current value as the default of every key; ordinals
    // outside their enumeration keep the current value, sizes are held to sane bounds. The readers
    // of number lists, points and tables raise EConvertError ("Error during floating point number
    // extraction", "Error during integer extraction") for an entry they cannot read in full, and
    // then leave their target unchanged.

    void WriteRealArray(std::string_view Section, std::string_view Ident, std::span<const double> A);
    // Fills every element of A from the entry, ignoring surplus numbers. A missing or empty entry
    // leaves A unchanged; one with too few or unreadable numbers raises.
    void ReadRealArray(std::string_view Section, std::string_view Ident, std::span<double> A) const;
    void WriteIntArray(std::string_view Section, std::string_view Ident, std::span<const int> A);
    // As ReadRealArray, for integers.
    void ReadIntArray(std::string_view Section, std::string_view Ident, std::span<int> A) const;
    // Values 0..Count-1; an empty vector writes the empty value.
    void WriteRealVector(std::string_view Section, std::string_view Ident, const TZyCustomRealVector& V);
    // Clears V (also for a missing or empty entry), then appends every real of the entry; parts
    // that do not read as a number are passed over. Never raises for the entry's text.
    void ReadRealVector(std::string_view Section, std::string_view Ident, TZyRealVector& V) const;
    void WriteRealPos(std::string_view Section, std::string_view Ident, const TZyRealPos& P);
    // X and Y from the first two reals; unchanged for a missing or empty entry; an entry with fewer
    // than two numbers raises.
    void ReadRealPos(std::string_view Section, std::string_view Ident, TZyRealPos& P) const;
    // The section as a table: every non-empty line gives one pair, its first real appended to X,
    // its second to Y, after both were cleared. A missing section changes nothing; a line without
    // two readable numbers raises, with both vectors unchanged.
    void ReadXYVector(std::string_view Section, TZyRealVector& X, TZyRealVector& Y) const;

    // .Name .Charset .Color .Size .Bold .Italic .Underline .StrikeOut. Reading sets each property
    // through the font's setters when its value differs; an empty name, a charset outside 0..255
    // keep the current one, the size is held to +-MaxSettingsFontSize.
    void WriteFont(std::string_view Section, std::string_view Ident, const TFont& Font);
    void ReadFont(std::string_view Section, std::string_view Ident, TFont& Font) const;
    // .Visible .Color .Style (pen style ordinal) .Width; read through the style's setters, so its
    // owner hears of every real change.
    void WriteLine(std::string_view Section, std::string_view Ident, const TZyLineStyle& Style);
    void ReadLine(std::string_view Section, std::string_view Ident, TZyLineStyle& Style) const;
    // .Visible .Color .Style (brush style ordinal) .DrawXORed; likewise.
    void WriteArea(std::string_view Section, std::string_view Ident, const TZyAreaStyle& Style);
    void ReadArea(std::string_view Section, std::string_view Ident, TZyAreaStyle& Style) const;

    // .State .Top .Left .Height .Width: the window state and the normal (restored) bounds.
    void WriteFormPrms(std::string_view Section, std::string_view Ident, TForm& Form);
    // Sets the normal bounds read (width and height held to MinFormExtent..the screen's size), has
    // the form centred on the screen when they would leave it off the screen, then sets the state.
    void ReadFormPrms(std::string_view Section, std::string_view Ident, TForm& Form) const;
    // Top and Left only, with the same screen check.
    void ReadFormPos(std::string_view Section, std::string_view Ident, TForm& Form) const;

    // The owner path of C from below the Application ("Form1.XVector"); empty for nullptr or an
    // unnamed C. The key is written in every case.
    void WriteComponentRef(std::string_view Section, std::string_view Ident, const TComponent* C);
    // Resolves the stored owner path from the Application down, names compared without regard to
    // case. C takes the component found when it is a T and differs from C (answering True);
    // otherwise C is unchanged.
    template <class T>
    bool ReadComponentRef(std::string_view Section, std::string_view Ident, T*& C) const {
        T* found = dynamic_cast<T*>(ResolveComponentRef(Section, Ident));
        if (found == nullptr || found == C) return false;
        C = found;
        return true;
    }

private:
    TComponent* ResolveComponentRef(std::string_view Section, std::string_view Ident) const;

    int FindHeader(std::string_view Section) const;
    // Index of the line ending the section that starts after the header at HeaderIndex, for
    // reading: the next line starting with "[", or Count.
    int SectionEnd(int HeaderIndex) const;

    // Where the last write went, so that a run of writes into one section (a results list written
    // key by key) finds its line without scanning; valid while the lines have not changed since.
    struct WriteCursor {
        std::string Section;
        int Header = -1;
        int Stop = -1;                               // the first empty or header line after the section's entries
        std::unordered_map<std::string, int> Lines;  // ident in upper case -> its first line
        std::uint64_t Stamp = 0;
        bool Valid = false;
    };
    bool CursorHolds(std::string_view Section) const;
    void PlaceCursor(std::string_view Section, int Header);
    void WriteAtCursor(std::string_view Ident, const std::string& Line);

    bool FModified = false;
    WriteCursor FCursor;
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
