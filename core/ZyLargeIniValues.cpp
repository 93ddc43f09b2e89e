// Compound settings values: lists of numbers, vectors, points, fonts and styles.

#include <algorithm>
#include <optional>
#include <vector>

#include "core/ZyDraw.h"
#include "core/ZyLargeIni.h"
#include "core/ZyStrings.h"
#include "core/ZyVector.h"
#include "platform/graphics/font.h"

namespace {

// Builds the key of one field of a group, so every field lives under its own ident in the same
// section: Key("Axis", "Color") gives "Axis.Color".
std::string Key(std::string_view ident, std::string_view field) {
    std::string key(ident);
    key.append(".").append(field);
    return key;
}

// Puts ";" only between values, never after the last: {3, -4, 7} with IntText gives "3;-4;7", and
// an empty span gives the empty string.
template <class Number, class Format>
std::string Joined(std::span<const Number> values, Format format) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ';';
        text += format(values[i]);
    }
    return text;
}

// Plain functions, so that Joined can take them as its Format argument by name.
std::string RealText(double x) { return RealToAmericanStr(x); }
std::string IntText(int n) { return std::to_string(n); }

// The first count numbers of text; the extraction error passes on when it holds fewer.
template <class Number>
std::vector<Number> LeadingNumbers(std::string text, std::size_t count, Number (*extract)(std::string&)) {
    // Calls extract exactly count times. Each call consumes the front of text, which is a local
    // copy, so the caller's string stays as it was. When extract raises, the partly filled vector
    // is dropped with it.
    std::vector<Number> numbers;
    numbers.reserve(count);
    while (numbers.size() < count) numbers.push_back(extract(text));
    return numbers;
}

// Fills every element of target from the entry's text, all or nothing: a failed read raises and
// leaves target as it was.
template <class Number>
void FillFrom(const std::string& text, std::span<Number> target, Number (*extract)(std::string&)) {
    // A missing key reads as "", so a missing or empty entry leaves target untouched; numbers past
    // target.size() are never extracted.
    if (text.empty()) return;
    const std::vector<Number> numbers = LeadingNumbers(text, target.size(), extract);
    // Runs only after every extraction succeeded: with a target of three and the entry "1;2", the
    // third extraction raises and target keeps all three old values.
    std::copy(numbers.begin(), numbers.end(), target.begin());
}

// Every real of text, passing over the parts that do not read as one.
std::vector<double> EveryReal(std::string text) {
    std::vector<double> numbers;
    // Reading stops once MaxVectorCount numbers are held; the rest of text is dropped unread.
    while (!text.empty() && numbers.size() < static_cast<std::size_t>(MaxVectorCount)) {
        try {
            numbers.push_back(ExtractOneReal(text));
        } catch (const Exception&) {
            // Each failed extraction consumes at least one character, so this ends.
        }
    }
    return numbers;
}

template <class Enum>
std::optional<Enum> OrdinalIn(int value, Enum last) {
    // Answers nullopt below 0 or past last, so that the caller keeps its current value; last is
    // the highest ordinal the enumeration accepts.
    if (value < 0 || value > static_cast<int>(last)) return std::nullopt;
    return static_cast<Enum>(value);
}

// WriteFont and ReadFont both walk kFontFlags, so the four style keys are written and read under
// the same names and in the same order.
struct FontFlag {
    const char* field;
    TFontStyle style;
};
constexpr FontFlag kFontFlags[] = {
    {"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}, {"StrikeOut", fsStrikeOut}};

}  // namespace

// ---- numbers -----------------------------------------------------------------------------------

void TZyIniList::WriteRealArray(std::string_view Section, std::string_view Ident, std::span<const double> A) {
    WriteString(Section, Ident, Joined(A, RealText));
}

void TZyIniList::ReadRealArray(std::string_view Section, std::string_view Ident, std::span<double> A) const {
    FillFrom(ReadString(Section, Ident, ""), A, &ExtractOneReal);
}

void TZyIniList::WriteIntArray(std::string_view Section, std::string_view Ident, std::span<const int> A) {
    WriteString(Section, Ident, Joined(A, IntText));
}

void TZyIniList::ReadIntArray(std::string_view Section, std::string_view Ident, std::span<int> A) const {
    FillFrom(ReadString(Section, Ident, ""), A, &ExtractOneInt);
}

void TZyIniList::WriteRealVector(std::string_view Section, std::string_view Ident, const TZyCustomRealVector& V) {
    // Copies the values into contiguous storage because WriteRealArray takes a span; a Count of 0
    // writes the empty value.
    std::vector<double> values(static_cast<std::size_t>(V.Count()));
    for (int i = 0; i < V.Count(); ++i) values[static_cast<std::size_t>(i)] = V.GetValue(i);
    WriteRealArray(Section, Ident, values);
}

void TZyIniList::ReadRealVector(std::string_view Section, std::string_view Ident, TZyRealVector& V) const {
    // All reals are extracted before V is cleared, and EveryReal passes over bad parts. A missing
    // entry reads as "" and so clears V.
    const std::vector<double> values = EveryReal(ReadString(Section, Ident, ""));
    V.Clear();
    for (double x : values) V.Add(x);
}

void TZyIniList::WriteRealPos(std::string_view Section, std::string_view Ident, const TZyRealPos& P) {
    WriteString(Section, Ident, RealText(P.X) + ";" + RealText(P.Y));
}

void TZyIniList::ReadRealPos(std::string_view Section, std::string_view Ident, TZyRealPos& P) const {
    // Seeded with the current point. FillFrom either fills both elements or raises before P is
    // assigned, so an empty entry or a failed read leaves P as it was.
    double xy[2] = {P.X, P.Y};
    FillFrom(ReadString(Section, Ident, ""), std::span<double>(xy), &ExtractOneReal);
    P = {xy[0], xy[1]};
}

void TZyIniList::ReadXYVector(std::string_view Section, TZyRealVector& X, TZyRealVector& Y) const {
    const int header = FindHeader(Section);
    // A missing section returns before either vector is touched.
    if (header < 0) return;
    // Every pair is read before either vector changes, so that a bad line leaves both as they were.
    std::vector<double> pairs;
    for (int i = header + 1; i < SectionEnd(header); ++i) {
        if (Get(i).empty()) continue;
        // Takes only the first two reals of a line, so a line with three numbers gives one pair
        // and drops the third; a line with fewer raises here, before any Clear.
        const std::vector<double> pair = LeadingNumbers(Get(i), 2, &ExtractOneReal);
        pairs.insert(pairs.end(), pair.begin(), pair.end());
    }
    X.Clear();
    Y.Clear();
    // pairs holds x0, y0, x1, y1 and so on; each line adds exactly two numbers, so i + 1 is always
    // in range.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        X.Add(pairs[i]);
        Y.Add(pairs[i + 1]);
    }
}

// ---- fonts and styles --------------------------------------------------------------------------

void TZyIniList::WriteFont(std::string_view Section, std::string_view Ident, const TFont& Font) {
    WriteString(Section, Key(Ident, "Name"), Font.Name());
    WriteInteger(Section, Key(Ident, "Charset"), Font.Charset());
    WriteInteger(Section, Key(Ident, "Color"), Font.Color());
    WriteInteger(Section, Key(Ident, "Size"), Font.Size());
    for (const FontFlag& flag : kFontFlags)
        WriteBool(Section, Key(Ident, flag.field), Font.Style().Contains(flag.style));
}

void TZyIniList::ReadFont(std::string_view Section, std::string_view Ident, TFont& Font) const {
    const std::string name = ReadString(Section, Key(Ident, "Name"), Font.Name());
    // The current name is the default; an empty stored name or one holding a NUL is not applied.
    if (!name.empty() && name.find('\0') == std::string::npos) Font.SetName(name);
    const int charset = ReadInteger(Section, Key(Ident, "Charset"), Font.Charset());
    // A stored charset outside 0..255, such as 300, keeps the current one.
    if (charset >= 0 && charset <= 255) Font.SetCharset(static_cast<TFontCharset>(charset));
    Font.SetColor(ReadInteger(Section, Key(Ident, "Color"), Font.Color()));
    // A stored 5000 becomes 1000 and -5000 becomes -1000; a missing key gives the current size,
    // which is then left alone.
    const int size =
        std::clamp(ReadInteger(Section, Key(Ident, "Size"), Font.Size()), -MaxSettingsFontSize, MaxSettingsFontSize);
    // Size is derived from the pixel height: setting an unchanged size could move the height.
    if (size != Font.Size()) Font.SetSize(size);
    for (const FontFlag& flag : kFontFlags) {
        // Re-read on every pass, so each SetStyle keeps the flags set in earlier passes; each
        // flag's default is its current state.
        TFontStyles style = Font.Style();
        if (ReadBool(Section, Key(Ident, flag.field), style.Contains(flag.style))) {
            style.Include(flag.style);
        } else {
            style.Exclude(flag.style);
        }
        Font.SetStyle(style);
    }
}

void TZyIniList::WriteLine(std::string_view Section, std::string_view Ident, const TZyLineStyle& Style) {
    WriteBool(Section, Key(Ident, "Visible"), Style.Visible());
    WriteInteger(Section, Key(Ident, "Color"), Style.Color());
    WriteInteger(Section, Key(Ident, "Style"), Style.Style());
    WriteInteger(Section, Key(Ident, "Width"), Style.Width());
}

void TZyIniList::ReadLine(std::string_view Section, std::string_view Ident, TZyLineStyle& Style) const {
    // Color and width are applied as read, without bounds; the pen style is applied only when its
    // ordinal lies within 0..psInsideFrame.
    Style.SetVisible(ReadBool(Section, Key(Ident, "Visible"), Style.Visible()));
    Style.SetColor(ReadInteger(Section, Key(Ident, "Color"), Style.Color()));
    if (const auto pen = OrdinalIn(ReadInteger(Section, Key(Ident, "Style"), Style.Style()), psInsideFrame))
        Style.SetStyle(*pen);
    Style.SetWidth(ReadInteger(Section, Key(Ident, "Width"), Style.Width()));
}

void TZyIniList::WriteArea(std::string_view Section, std::string_view Ident, const TZyAreaStyle& Style) {
    WriteBool(Section, Key(Ident, "Visible"), Style.Visible());
    WriteInteger(Section, Key(Ident, "Color"), Style.Color());
    WriteInteger(Section, Key(Ident, "Style"), Style.Style());
    WriteBool(Section, Key(Ident, "DrawXORed"), Style.DrawXOred());
}

void TZyIniList::ReadArea(std::string_view Section, std::string_view Ident, TZyAreaStyle& Style) const {
    Style.SetVisible(ReadBool(Section, Key(Ident, "Visible"), Style.Visible()));
    Style.SetColor(ReadInteger(Section, Key(Ident, "Color"), Style.Color()));
    // A stored brush ordinal outside 0..bsDiagCross keeps the current style.
    if (const auto brush = OrdinalIn(ReadInteger(Section, Key(Ident, "Style"), Style.Style()), bsDiagCross))
        Style.SetStyle(*brush);
    Style.SetDrawXOred(ReadBool(Section, Key(Ident, "DrawXORed"), Style.DrawXOred()));
}
