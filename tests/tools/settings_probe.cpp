// Drives the settings file for the interoperability test, which checks it against an independent
// INI reader. Every text field travels as hexadecimal, so that any byte gets through.
//
//   settings_probe write FILE   stdin: "KIND SECTION IDENT VALUE" per line, KIND one of string,
//                               integer, bool, real, digitsN; reals as decimal text. Saves FILE.
//                               The decimal separator is "," meanwhile: reals must not follow it.
//   settings_probe read FILE    stdin: "SECTION IDENT" per line; prints the value or "?" when the
//                               entry is missing.

#include <charconv>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/ZyLargeIni.h"
#include "platform/rtl/formatsettings.h"

namespace {

std::string FromHex(const std::string& hex) {
    if (hex == "-") return {};
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex = bytes.empty() ? "-" : "";
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

template <class Number>
Number Parse(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("bad number " + text);
    return value;
}

void Write(TZyIniList& ini, const std::string& kind, const std::string& section, const std::string& ident,
           const std::string& value) {
    if (kind == "string") {
        ini.WriteString(section, ident, value);
    } else if (kind == "integer") {
        ini.WriteInteger(section, ident, Parse<int>(value));
    } else if (kind == "bool") {
        ini.WriteBool(section, ident, value == "1");
    } else if (kind == "real") {
        ini.WriteReal(section, ident, Parse<double>(value));
    } else if (kind.rfind("digits", 0) == 0) {
        ini.WriteRealDigits(section, ident, Parse<double>(value), static_cast<std::int16_t>(std::stoi(kind.substr(6))));
    } else {
        throw std::runtime_error("unknown kind " + kind);
    }
}

int WriteFile(const std::string& file) {
    FormatSettings().DecimalSeparator = ',';
    TZyLargeIniFile ini(file);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string kind, section, ident, value;
        fields >> kind >> section >> ident >> value;
        Write(ini, kind, FromHex(section), FromHex(ident), FromHex(value));
    }
    ini.Save();
    return 0;
}

int ReadFile(const std::string& file) {
    const TZyLargeIniFile ini(file);
    if (ini.LoadFailed()) throw std::runtime_error("cannot load " + file);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string section, ident;
        fields >> section >> ident;
        const std::string a = ini.ReadString(FromHex(section), FromHex(ident), "a");
        const std::string b = ini.ReadString(FromHex(section), FromHex(ident), "b");
        std::cout << (a != b ? "?" : ToHex(a)) << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: settings_probe write|read FILE\n";
        return 2;
    }
    try {
        const std::string mode = argv[1];
        if (mode == "write") return WriteFile(argv[2]);
        if (mode == "read") return ReadFile(argv[2]);
        std::cerr << "unknown mode " << mode << '\n';
    } catch (const std::exception& e) {
        std::cerr << "settings_probe: " << e.what() << '\n';
    }
    return 1;
}
