/*
 * Keeps a settings file as a list of text lines and reads and writes INI-style entries in it,
 * matching section and ident names without regard to ASCII case. Values with a line break, or
 * starting with the marker byte, are stored escaped behind that marker and decoded on reading.
 * Writes go through a cursor that maps the upper-cased idents of one section to their lines and is
 * trusted only while EditStamp is the one it recorded. TZyLargeIniFile loads the file once when
 * constructed and writes it back from Save or, when modified, from its destructor.
 */
#include "core/ZyLargeIni.h"

#include "core/ZyStrings.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"

namespace {

constexpr char ValueMarker = '\x1B';
// A settings file is a few kilobytes; anything near this size is not one of ours.
constexpr std::size_t MaxSettingsFileBytes = std::size_t{64} << 20;

bool StartsSection(std::string_view line) { return !line.empty() && line.front() == '['; }

// Only the exact form counts, in any ASCII case: "[axis]" is a header of "Axis", while "[Axis] "
// and " [Axis]" are not.
bool IsHeaderOf(std::string_view line, std::string_view section) {
    return line.size() == section.size() + 2 && line.front() == '[' && line.back() == ']' &&
           SameTextAscii(line.substr(1, section.size()), section);
}

bool IsEntryOf(std::string_view line, std::string_view ident) {
    // The ident must be followed directly by '=': "Width=3" is an entry of Width, while "Width =3"
    // and "Widths=3" are not.
    return line.size() > ident.size() && line[ident.size()] == '=' && StartsWithTextAscii(line, ident);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string EncodeValue(std::string_view value) {
    // Plain values are stored unchanged, backslashes included; only the escaped form doubles them.
    // Example: "a", a line break and "b" become the marker followed by a, backslash, n, b.
    if (!HasLineBreak(value) && (value.empty() || value.front() != ValueMarker)) return std::string(value);
    std::string encoded(1, ValueMarker);
    for (char c : value) {
        if (c == '\\') {
            encoded += "\\\\";
        } else if (c == '\r') {
            encoded += "\\r";
        } else if (c == '\n') {
            encoded += "\\n";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// Undoes EncodeValue; a backslash before any other character, or at the end, stays as it is.
std::string DecodeValue(std::string_view stored) {
    if (stored.empty() || stored.front() != ValueMarker) return std::string(stored);
    std::string value;
    for (std::size_t i = 1; i < stored.size(); ++i) {
        const char next = i + 1 < stored.size() ? stored[i + 1] : '\0';
        if (stored[i] != '\\' || (next != '\\' && next != 'r' && next != 'n')) {
            value += stored[i];
            continue;
        }
        value += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
        ++i;
    }
    return value;
}

void CheckSectionName(std::string_view section) {
    // A "]" would end the header early and a line break would split it, so neither could be read
    // back.
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos) {
        throw EConvertError("Section name \"" + std::string(section) +
                            "\" cannot be stored in settings: it contains a line break or \"]\"");
    }
}

// An ident with a NUL would lose its "=" and value where the line is cut at the NUL.
void CheckIdent(std::string_view ident) {
    // An '=' would be taken as the end of the ident and a leading '[' would make the line a
    // header.
    if (HasLineBreak(ident) || ident.find_first_of(std::string_view("=\0", 2)) != std::string_view::npos ||
        StartsSection(ident)) {
        throw EConvertError(
            "Ident \"" + std::string(ident) +
            "\" cannot be stored in settings: it contains a line break, \"=\" or NUL or starts with \"[\"");
    }
}

std::string HeaderLine(std::string_view section) {
    std::string header;
    header.reserve(section.size() + 2);
    header.append(1, '[').append(section).append(1, ']');
    return header;
}

// Loading drops one byte-order mark at the start of a file. When the first line itself starts
// with one, as a mark after empty lines or a doubled mark leaves it, a mark in front keeps it.
std::string FileText(std::string text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.insert(0, byteOrderMark);
    return text;
}

std::string CutAtNul(std::string line) {
    const auto nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    return line;
}

}  // namespace

// ---- TZyIniList ----

std::string TZyIniList::ReadString(std::string_view Section, std::string_view Ident, const std::string& Default) const {
    // Unlike the write cursor, reads scan across empty lines up to the next header; the first
    // matching header and the first matching entry win.
    const int header = FindHeader(Section);
    if (header < 0) return Default;
    const int stop =
        FindLine(header + 1, [Ident](std::string_view line) { return IsEntryOf(line, Ident) || StartsSection(line); });
    if (stop == Count() || !IsEntryOf(Get(stop), Ident)) return Default;
    return DecodeValue(std::string_view(Get(stop)).substr(Ident.size() + 1));
}

void TZyIniList::WriteString(std::string_view Section, std::string_view Ident, const std::string& Value) {
    // Both checks come before anything changes, so a rejected name leaves the list and FModified
    // as they were.
    CheckSectionName(Section);
    CheckIdent(Ident);
    FModified = true;
    const std::string line = std::string(Ident) + "=" + EncodeValue(CutAtNul(Value));
    if (!CursorHolds(Section)) {
        const int header = FindHeader(Section);
        // A new section goes at the end behind an empty line, "" then "[Axis]", with the cursor on
        // that header so the entry follows it.
        if (header < 0) {
            const StringsUpdateGuard update(*this);
            Add("");
            Add(HeaderLine(Section));
        }
        PlaceCursor(Section, header < 0 ? Count() - 1 : header);
    }
    WriteAtCursor(Ident, line);
}

bool TZyIniList::CursorHolds(std::string_view Section) const {
    // Any edit the cursor did not stamp itself makes it stale, so successive writes to one section
    // reuse the map only until the list changes otherwise.
    return FCursor.Valid && FCursor.Stamp == EditStamp() && SameTextAscii(FCursor.Section, Section);
}

void TZyIniList::PlaceCursor(std::string_view Section, int Header) {
    // Invalid while it is rebuilt, so an exception half-way leaves no cursor that CursorHolds
    // would trust.
    FCursor.Valid = false;
    FCursor.Section = Section;
    FCursor.Header = Header;
    FCursor.Lines.clear();
    int i = Header + 1;
    for (; i < Count(); ++i) {
        const std::string& existing = Get(i);
        // The map ends at the first empty line: an entry behind it is not found, and a write adds
        // a new one before the empty line, which reads then find first.
        if (existing.empty() || StartsSection(existing)) break;
        const std::size_t equals = existing.find('=');
        // emplace keeps the first of duplicate idents, the same one reads find.
        if (equals != std::string::npos) FCursor.Lines.emplace(UpperCaseAscii(existing.substr(0, equals)), i);
    }
    FCursor.Stop = i;
    FCursor.Stamp = EditStamp();
    FCursor.Valid = true;
}

// The entry's line is replaced in place; a new entry goes after the section's last entry, which
// moves no line the cursor knows.
void TZyIniList::WriteAtCursor(std::string_view Ident, const std::string& Line) {
    FCursor.Valid = false;  // until the write is through
    // Stop is the would-be index, right for a new line; every mapped line lies before Stop, so the
    // insertion moves none of them.
    const auto [entry, added] = FCursor.Lines.emplace(UpperCaseAscii(Ident), FCursor.Stop);
    if (added) {
        Insert(FCursor.Stop, Line);
        ++FCursor.Stop;
    } else {
        Put(entry->second, Line);
    }
    // Re-stamped after its own edit, so the next write to this section still holds the cursor.
    FCursor.Stamp = EditStamp();
    FCursor.Valid = true;
}

int TZyIniList::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
    std::string value = ReadString(Section, Ident, "");
    if (value.empty()) return Default;
    try {
        return ExtractOneInt(value);
    } catch (const Exception&) {
        return Default;
    }
}

int TZyIniList::ReadPixels(std::string_view Section, std::string_view Ident, int Default) const {
    const int value = ReadInteger(Section, Ident, Default);
    return value >= -MaxSettingsPixels && value <= MaxSettingsPixels ? value : Default;
}

void TZyIniList::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
    WriteString(Section, Ident, std::to_string(Value));
}

bool TZyIniList::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
    const std::string value = ReadString(Section, Ident, "");
    if (value.empty()) return Default;
    // "1" and "true" in any case are true; any other non-empty value, such as "yes", is false.
    return value == "1" || SameTextAscii(value, "TRUE");
}

void TZyIniList::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

double TZyIniList::ReadReal(std::string_view Section, std::string_view Ident, double Default) const {
    std::string value = ReadString(Section, Ident, "");
    if (value.empty()) return Default;
    try {
        return ExtractOneReal(value);
    } catch (const Exception&) {
        return Default;
    }
}

void TZyIniList::WriteReal(std::string_view Section, std::string_view Ident, double Value) {
    WriteString(Section, Ident, RealToAmericanStr(Value));
}

void TZyIniList::WriteRealDigits(std::string_view Section, std::string_view Ident, double Value, std::int16_t Digits) {
    WriteString(Section, Ident, RealToAmericanStrDigits(Value, Digits));
}

bool TZyIniList::SectionExists(std::string_view Section) const { return FindHeader(Section) >= 0; }

void TZyIniList::ReadSections(TStrings& Strings) const {
    const StringsUpdateGuard update(Strings);
    Strings.Clear();
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = Get(i);
        if (!StartsSection(line)) continue;
        // Each line starting with '[' counts, duplicates included; the name ends at the first ']',
        // and a line without one gives an empty name.
        const auto close = line.find(']');
        Strings.Add(close == std::string::npos ? std::string() : line.substr(1, close - 1));
    }
}

void TZyIniList::ReadSection(std::string_view Section, TStrings& Strings) const {
    const StringsUpdateGuard update(Strings);
    Strings.Clear();
    const int header = FindHeader(Section);
    if (header < 0) return;
    // Empty lines are skipped; a line without '=' adds an empty ident.
    for (int i = header + 1; i < SectionEnd(header); ++i) {
        const std::string& line = Get(i);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        Strings.Add(eq == std::string::npos ? std::string() : line.substr(0, eq));
    }
}

void TZyIniList::ReadSectionValues(std::string_view Section, TStrings& Strings) const {
    const StringsUpdateGuard update(Strings);
    Strings.Clear();
    const int header = FindHeader(Section);
    if (header < 0) return;
    for (int i = header + 1; i < SectionEnd(header); ++i) {
        if (!Get(i).empty()) Strings.Add(Get(i));
    }
}

void TZyIniList::EraseSection(std::string_view Section) {
    FModified = true;
    const int header = FindHeader(Section);
    // FModified is already set even when the section is missing. Only the first section of that
    // name goes, from its header to the line before the next header, including any empty line
    // there.
    if (header < 0) return;
    const StringsUpdateGuard update(*this);
    // From the back, so that each deletion moves only the lines behind the section.
    for (int i = SectionEnd(header) - 1; i >= header; --i) Delete(i);
}

int TZyIniList::FindHeader(std::string_view Section) const {
    const int index = FindLine(0, [Section](std::string_view line) { return IsHeaderOf(line, Section); });
    return index < Count() ? index : -1;
}

int TZyIniList::SectionEnd(int HeaderIndex) const { return FindLine(HeaderIndex + 1, StartsSection); }

// ---- TZyLargeIniFile ----

TZyLargeIniFile::TZyLargeIniFile(const std::string& FileName) : FFilename(FileName) {
    try {
        // Any exception while reading sets FLoadFailed, so neither Save nor the destructor
        // overwrites the file; a missing file just leaves the list empty.
        if (const auto bytes = ReadFileIfExists(FFilename, MaxSettingsFileBytes)) SetText(WithoutByteOrderMark(*bytes));
    } catch (const std::exception&) {
        FLoadFailed = true;
    }
}

TZyLargeIniFile::~TZyLargeIniFile() {
    if (!Modified() || FLoadFailed) return;
    try {
        Save();
    } catch (...) {
        // A destructor must not throw; Save reports the failure to callers who need it.
    }
}

void TZyLargeIniFile::Save() {
    if (FLoadFailed) {
        throw EInOutError("Settings file \"" + FFilename + "\" could not be read; it is not overwritten");
    }
    while (Count() > 0 && Get(0).empty()) Delete(0);
    WriteFileAtomic(FFilename, FileText(Text()));
    // Cleared only after the write returned, so a failed write leaves the list modified.
    SetModified(false);
}
