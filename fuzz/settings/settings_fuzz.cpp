// Settings files: the input is a settings file. It is loaded, every key is read in every typed
// way, the list is saved and loaded again, and the second load must mean what the first meant.
// Every value read also goes through a write into a fresh list and must read back unchanged.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ZyDraw.h"
#include "core/ZyLargeIni.h"
#include "core/ZyVector.h"
#include "fuzz/support/FuzzInput.h"
#include "platform/classes/component.h"
#include "platform/graphics/font.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"

namespace {

constexpr std::size_t kMaxInput = 8192;
constexpr int kMaxKeys = 64;

std::string RealText(double Value) {
    if (Value != Value) return "nan";
    char text[40];
    std::snprintf(text, sizeof text, "%a", Value);
    return text;
}

template <class T>
std::string Join(const std::vector<T>& Values) {
    std::string text;
    for (const T& v : Values) {
        if constexpr (std::is_same_v<T, double>) {
            text += RealText(v);
        } else {
            text += std::to_string(v);
        }
        text += ',';
    }
    return text;
}

std::vector<double> Values(const TZyCustomRealVector& V) {
    std::vector<double> values;
    for (int i = 0; i < V.Count(); ++i) values.push_back(V.GetValue(i));
    return values;
}

// What a reader that may refuse an entry did: "read", or the message of the conversion error it
// raised. Any other exception is a fault and ends the run.
template <class Read>
std::string Outcome(Read read) {
    try {
        read();
    } catch (const EConvertError& E) {
        return E.Message();
    }
    return "read";
}

// The compound readers start from fixed values, so that what they leave unchanged shows too.
std::string CompoundMeaning(const TZyIniList& List, const std::string& Section, const std::string& Stem) {
    TComponent owner(nullptr);
    std::string m;
    TFont font;
    List.ReadFont(Section, Stem, font);
    m += font.Name() + "|" + std::to_string(font.Charset()) + "|" + std::to_string(font.Color()) + "|" +
         std::to_string(font.Size()) + "|" + std::to_string(font.Style().Contains(fsBold)) +
         std::to_string(font.Style().Contains(fsItalic)) + std::to_string(font.Style().Contains(fsUnderline)) +
         std::to_string(font.Style().Contains(fsStrikeOut)) + "\n";
    TZyLineStyle line(&owner);
    List.ReadLine(Section, Stem, line);
    m += std::to_string(line.Visible()) + std::to_string(line.Color()) + "|" + std::to_string(line.Style()) + "|" +
         std::to_string(line.Width()) + "\n";
    TZyAreaStyle area(&owner);
    List.ReadArea(Section, Stem, area);
    m += std::to_string(area.Visible()) + std::to_string(area.Color()) + "|" + std::to_string(area.Style()) + "|" +
         std::to_string(area.DrawXOred()) + "\n";
    return m;
}

std::string KeyMeaning(const TZyIniList& List, const std::string& Section, const std::string& Ident) {
    std::string m = "<" + Section + "><" + Ident + ">";
    m += List.ReadString(Section, Ident, "(default)") + "\n";
    m += std::to_string(List.ReadInteger(Section, Ident, -7)) + "|" +
         std::to_string(List.ReadBool(Section, Ident, true)) + "|" + RealText(List.ReadReal(Section, Ident, -7.5)) +
         "\n";
    std::vector<double> reals{1.5, 2.5, 3.5};
    std::vector<int> ints{1, 2, 3};
    m += Outcome([&] { List.ReadRealArray(Section, Ident, reals); }) + Join(reals) + "\n";
    m += Outcome([&] { List.ReadIntArray(Section, Ident, ints); }) + Join(ints) + "\n";
    TZyRealVector vector(nullptr);
    List.ReadRealVector(Section, Ident, vector);
    m += Join(Values(vector)) + "\n";
    TZyRealPos pos{-1.0, -2.0};
    m += Outcome([&] { List.ReadRealPos(Section, Ident, pos); }) + RealText(pos.X) + "," + RealText(pos.Y) + "\n";
    const std::size_t dot = Ident.rfind('.');
    if (dot != std::string::npos) m += CompoundMeaning(List, Section, Ident.substr(0, dot));
    return m;
}

std::vector<std::string> Names(const TStrings& Strings) {
    std::vector<std::string> names;
    for (int i = 0; i < Strings.Count() && i < kMaxKeys; ++i) names.push_back(Strings.Strings(i));
    return names;
}

// Everything a reader can take from the list, as text.
std::string Meaning(const TZyIniList& List) {
    std::string m;
    TStringList sections;
    List.ReadSections(sections);
    int keys = 0;
    for (const std::string& section : Names(sections)) {
        m += "[" + section + "] " + std::to_string(List.SectionExists(section)) + "\n";
        TZyRealVector x(nullptr);
        TZyRealVector y(nullptr);
        m += Outcome([&] { List.ReadXYVector(section, x, y); }) + Join(Values(x)) + ";" + Join(Values(y)) + "\n";
        TStringList idents;
        List.ReadSection(section, idents);
        for (const std::string& ident : Names(idents)) {
            if (++keys > kMaxKeys) return m;
            m += KeyMeaning(List, section, ident);
        }
    }
    return m;
}

// A value read is written into a fresh list and must read back as it was.
void CheckValuesWriteBack(const TZyIniList& List) {
    TStringList sections;
    List.ReadSections(sections);
    int keys = 0;
    for (const std::string& section : Names(sections)) {
        TStringList idents;
        List.ReadSection(section, idents);
        for (const std::string& ident : Names(idents)) {
            if (++keys > kMaxKeys) return;
            const std::string value = List.ReadString(section, ident, "");
            TZyIniList fresh;
            try {
                fresh.WriteString(section, ident, value);
            } catch (const EConvertError&) {
                continue;  // a section or ident that cannot be stored is refused, as documented
            }
            const std::string expected = value.substr(0, value.find('\0'));
            TZyIniList reread;
            reread.SetText(fresh.Text());
            fuzz::Check(reread.ReadString(section, ident, "(default)") == expected,
                        "written value reads back: [" + section + "] " + ident);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size > kMaxInput) return 0;
    const std::string path = (fuzz::ScratchFolder() / "settings.ini").string();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(Data, 1, Size, f);
        std::fclose(f);
    }
    std::string first;
    {
        TZyLargeIniFile file(path);
        if (file.LoadFailed()) return 0;
        first = Meaning(file);
        CheckValuesWriteBack(file);
        file.Save();
    }
    TZyLargeIniFile again(path);
    fuzz::Check(!again.LoadFailed(), "a saved settings file loads");
    const std::string second = Meaning(again);
    fuzz::Check(first == second, "second load means what the first meant:\n" + first + "\n----\n" + second);
    return 0;
}
