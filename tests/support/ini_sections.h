#pragma once
// Reading a settings list back whole in tests: its section names, a section's idents and lines.

#include <string>
#include <vector>

#include "core/ZyLargeIni.h"

inline std::vector<std::string> ToVector(const TStrings& Strings) {
    std::vector<std::string> items;
    for (int i = 0; i < Strings.Count(); ++i) items.push_back(Strings.Strings(i));
    return items;
}

inline std::vector<std::string> SectionNames(const TZyIniList& Ini) {
    TStringList list;
    Ini.ReadSections(list);
    return ToVector(list);
}

inline std::vector<std::string> SectionIdents(const TZyIniList& Ini, const std::string& Section) {
    TStringList list;
    Ini.ReadSection(Section, list);
    return ToVector(list);
}

// The section's entries as "Ident=Value" lines.
inline std::vector<std::string> SectionLines(const TZyIniList& Ini, const std::string& Section) {
    TStringList list;
    Ini.ReadSectionValues(Section, list);
    return ToVector(list);
}

// The idents of a font stored under Ident.
inline std::vector<std::string> FontIdents(const std::string& Ident) {
    std::vector<std::string> idents;
    for (const char* field : {"Name", "Charset", "Color", "Size", "Bold", "Italic", "Underline", "StrikeOut"})
        idents.push_back(Ident + "." + field);
    return idents;
}
