/*
 * Text output and value-level input of the form format. TWriter appends to one string, indenting
 * two spaces per level: BeginProperty starts a "Name = " line, value writers append to it and
 * EndProperty ends it, and while FListDepth is above zero each value goes on its own line one step
 * deeper. TReader's value readers take tokens from FLexer. Its DefineProperty hands the stream to
 * the one DefineProperties handler whose name matches FPropName, which the property reader sets
 * beforehand.
 */
#include "platform/classes/filer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/exceptions.h"

// ---- TWriter: values ---------------------------------------------------------------------------

void TWriter::Indent(int Levels) { FText.append(2 * static_cast<std::size_t>(Levels), ' '); }

void TWriter::BeginProperty(const std::string& Name) {
    Indent(FLevel);
    FText += Name;
    FText += " = ";
}

// Outside a list the value follows "Name = " on the same line. Inside one, at FLevel 1 and
// FListDepth 1 for example, it starts a new line indented four spaces.
void TWriter::BeginValue() {
    if (FListDepth == 0) return;
    FText += '\n';
    Indent(FLevel + FListDepth);
}

// Nothing is written when HasData is false. FListDepth is reset after WriteData so that a list the
// handler left open cannot indent the properties that follow.
void TWriter::DefineProperty(const std::string& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
    if (!HasData || !WriteData) return;
    BeginProperty(FPropPrefix + Name);
    WriteData(this);
    FListDepth = 0;
    EndProperty();
}

void TWriter::WriteListBegin() {
    BeginValue();
    FText += '(';
    ++FListDepth;
}

void TWriter::WriteListEnd() {
    // The guard keeps FListDepth from going negative on an extra end; the ')' is still appended.
    if (FListDepth > 0) --FListDepth;
    FText += ')';
}

void TWriter::WriteInteger(long long Value) {
    BeginValue();
    FText += std::to_string(Value);
}

void TWriter::WriteFloat(double Value) {
    BeginValue();
    if (std::isnan(Value)) {
        FText += "NaN";
        return;
    }
    if (std::isinf(Value)) {
        FText += Value < 0 ? "-Inf" : "Inf";
        return;
    }
    // to_chars with no format gives the shortest text that reads back to the same double, so 0.1
    // becomes "0.1". 1.0 comes out as "1" and gets ".0" below, while "1e+20" keeps its exponent
    // and gets nothing added.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    FText += text;
    // A real always shows it is one, so that "1.0" does not read back as an integer.
    if (text.find_first_of(".e") == std::string_view::npos) FText += ".0";
}

void TWriter::WriteString(std::string_view Value) {
    BeginValue();
    if (Value.empty()) {
        FText += "''";
        return;
    }
    // Switches between quoted runs and #n codes only when the kind of character changes. "a\nb"
    // becomes 'a'#10'b', and a string made only of control characters gets no quotes at all.
    bool quoted = false;
    for (const char c : Value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7F;
        if (control == quoted) {
            FText += '\'';
            quoted = !quoted;
        }
        if (control) {
            FText += '#';
            FText += std::to_string(byte);
        } else {
            FText += c;
            if (c == '\'') FText += '\'';
        }
    }
    if (quoted) FText += '\'';
}

void TWriter::WriteBoolean(bool Value) { WriteIdent(Value ? "True" : "False"); }

void TWriter::WriteIdent(std::string_view Ident) {
    BeginValue();
    FText += Ident;
}

// ---- TReader: values ---------------------------------------------------------------------------

void TReader::DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc, bool) {
    // Only the first call that names FPropName and has a ReadData runs. FPropHandled is set before
    // ReadData so that ReadDefined can tell the property was found.
    if (FPropHandled || !ReadData || !SameName(Name, FPropName)) return;
    FPropHandled = true;
    ReadData(this);
}

void TReader::ReadListBegin() { FLexer.ExpectSymbol('('); }

// Also true at end of text, so a loop over list items stops on truncated input and ReadListEnd
// then raises the error.
bool TReader::EndOfList() const { return FLexer.AtSymbol(')') || FLexer.Peek().Kind == FormTokenKind::End; }

void TReader::ReadListEnd() { FLexer.ExpectSymbol(')'); }

int TReader::ReadInteger() {
    const FormToken& token = FLexer.Peek();
    if (token.Kind != FormTokenKind::Integer) FLexer.Error("Integer expected");
    std::string_view text = token.Text;
    // from_chars rejects a leading '+', which the lexer keeps in signed numbers such as "+5".
    if (text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value that fits a long long but not an int, such as 3000000000, also fails here as out of
    // range.
    if (result.ec != std::errc() || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        FLexer.Error("Integer out of range");
    FLexer.Next();
    return static_cast<int>(value);
}

double TReader::ReadFloat() {
    const FormToken& token = FLexer.Peek();
    // Integer tokens are accepted as reals, so "2" reads as 2.0.
    if (token.Kind == FormTokenKind::Integer || token.Kind == FormTokenKind::Float) {
        std::string_view text = token.Text;
        if (text.front() == '+') text.remove_prefix(1);
        double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            FLexer.Error("Invalid floating point number");
        FLexer.Next();
        return value;
    }
    if (FLexer.AtIdent("NaN")) {
        FLexer.Next();
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The lexer joins a sign to a number only when a digit follows, so "-Inf" arrives as the
    // symbol '-' and then the identifier Inf.
    double sign = 1.0;
    if (FLexer.AtSymbol('-')) {
        FLexer.Next();
        sign = -1.0;
    }
    if (!FLexer.AtIdent("Inf")) FLexer.Error("Floating point number expected");
    FLexer.Next();
    return sign * std::numeric_limits<double>::infinity();
}

std::string TReader::ReadString() {
    if (FLexer.Peek().Kind != FormTokenKind::String) FLexer.Error("String expected");
    std::string value = FLexer.Next().Text;
    // String tokens joined by '+' form one value: 'ab' + 'cd' reads as "abcd".
    while (FLexer.AtSymbol('+')) {
        FLexer.Next();
        if (FLexer.Peek().Kind != FormTokenKind::String) FLexer.Error("String expected");
        value += FLexer.Next().Text;
    }
    return value;
}

bool TReader::ReadBoolean() {
    // The result is matched with SameName, the same test AtIdent applied.
    if (FLexer.AtIdent("True") || FLexer.AtIdent("False")) return SameName(FLexer.Next().Text, "True");
    FLexer.Error("True or False expected");
}

std::string TReader::ReadIdent() { return FLexer.ExpectIdent(); }
