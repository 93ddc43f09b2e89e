/*
 * Splits form text into tokens and holds one at a time: the constructor scans the first, Peek
 * returns it, and Next hands it over and scans the next. Scan skips blanks while counting lines,
 * then dispatches on the first character to the identifier, number or string scanner, or takes a
 * single symbol. Each token records the line where it began, and Error reports that line, so
 * faults found inside a token point at its start. The lexer keeps only a view of the text, which
 * must outlive it.
 */
#include "platform/classes/formtext.h"

#include "platform/classes/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/utf8.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }
constexpr std::string_view kSymbols = "=:,.()[]+-";
constexpr unsigned kMaxCodePoint = 0x10FFFF;

}  // namespace

std::string Utf8Encode(unsigned cp) {
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(cp));
    return out;
}

FormLexer::FormLexer(std::string_view text) : FText(text) { Scan(); }

// FCurrent is moved out, so a reference obtained from Peek no longer shows the returned token
// after this call.
FormToken FormLexer::Next() {
    FormToken token = std::move(FCurrent);
    Scan();
    return token;
}

bool FormLexer::AtIdent(std::string_view ident) const {
    return FCurrent.Kind == FormTokenKind::Ident && SameName(FCurrent.Text, ident);
}

void FormLexer::ExpectSymbol(char symbol) {
    if (!AtSymbol(symbol)) Error(Format("'%s' expected", {std::string(1, symbol)}));
    Next();
}

std::string FormLexer::ExpectIdent() {
    if (FCurrent.Kind != FormTokenKind::Ident) Error("Identifier expected");
    return Next().Text;
}

void FormLexer::Error(const std::string& what) const { throw EReadError(Format("Line %d: %s", {FCurrent.Line, what})); }

void FormLexer::SkipBlanks() {
    while (FPos < FText.size()) {
        const char c = FText[FPos];
        // A "\r\n" pair counts as one line, at its '\n'; a lone '\r' counts as a line break of its
        // own.
        if (c == '\n' || (c == '\r' && (FPos + 1 == FText.size() || FText[FPos + 1] != '\n'))) {
            ++FLine;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            return;
        }
        ++FPos;
    }
}

void FormLexer::Scan() {
    SkipBlanks();
    // Reset before scanning so that a token at end of text has Kind End and empty Text.
    FCurrent = FormToken{};
    FCurrent.Line = FLine;
    if (FPos >= FText.size()) return;
    const char c = FText[FPos];
    // A sign becomes part of a number only when a digit follows at once. "-5" is one Integer
    // token, while "- 5" and "-Inf" start with the symbol '-'.
    const bool signedNumber = (c == '-' || c == '+') && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]);
    if (IsIdentStart(c)) {
        ScanIdent();
    } else if (IsDigit(c) || signedNumber) {
        ScanNumber();
    } else if (c == '\'' || c == '#') {
        ScanString();
    } else if (kSymbols.find(c) != std::string_view::npos) {
        FCurrent.Kind = FormTokenKind::Symbol;
        FCurrent.Symbol = c;
        ++FPos;
    } else {
        Error(Format("Invalid character (code %d)", {static_cast<unsigned char>(c)}));
    }
}

void FormLexer::ScanIdent() {
    const std::size_t start = FPos;
    while (FPos < FText.size() && IsIdentChar(FText[FPos])) ++FPos;
    FCurrent.Kind = FormTokenKind::Ident;
    FCurrent.Text = std::string(FText.substr(start, FPos - start));
}

void FormLexer::ScanNumber() {
    const std::size_t start = FPos;
    auto digits = [this] {
        const std::size_t from = FPos;
        while (FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
        return FPos > from;
    };
    // Accepted forms include "12", "-3", "1.5", "2e10" and "1.5E-3". A '.' needs digits after it,
    // so "1." fails. A letter or digit right after the number, as in "12ab", also fails rather
    // than splitting into two tokens.
    if (FText[FPos] == '-' || FText[FPos] == '+') ++FPos;
    digits();
    FCurrent.Kind = FormTokenKind::Integer;
    if (FPos < FText.size() && FText[FPos] == '.') {
        ++FPos;
        if (!digits()) Error("Invalid number");
        FCurrent.Kind = FormTokenKind::Float;
    }
    if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
        ++FPos;
        if (FPos < FText.size() && (FText[FPos] == '-' || FText[FPos] == '+')) ++FPos;
        if (!digits()) Error("Invalid number");
        FCurrent.Kind = FormTokenKind::Float;
    }
    if (FPos < FText.size() && IsIdentChar(FText[FPos])) Error("Invalid number");
    FCurrent.Text = std::string(FText.substr(start, FPos - start));
}

// A string is a run of quoted parts and #code parts: 'it''s'#13#10'next'.
void FormLexer::ScanString() {
    FCurrent.Kind = FormTokenKind::String;
    while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
        if (FText[FPos] == '\'') ScanQuoted();
        else ScanCharCode();
    }
}

void FormLexer::ScanQuoted() {
    ++FPos;
    while (true) {
        // A quoted part must close on its own line; reaching a line break or the end of text first
        // is an error.
        if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r') Error("Unterminated string");
        const char c = FText[FPos++];
        if (c != '\'') {
            FCurrent.Text += c;
        } else if (FPos < FText.size() && FText[FPos] == '\'') {
            FCurrent.Text += '\'';
            ++FPos;
        } else {
            return;
        }
    }
}

void FormLexer::ScanCharCode() {
    ++FPos;
    unsigned code = 0;
    std::size_t count = 0;
    // The count and range are checked after every digit, so code stays small and cannot wrap.
    // Leading zeros count as digits: "#0010" passes with four.
    while (FPos < FText.size() && IsDigit(FText[FPos])) {
        code = code * 10 + static_cast<unsigned>(FText[FPos++] - '0');
        if (++count > 7 || code > kMaxCodePoint) Error("Invalid character code");
    }
    // A '#' with no digits and the surrogate range 0xD800..0xDFFF are refused, so Utf8Encode is
    // only given code points its contract allows.
    if (count == 0 || (code >= 0xD800 && code <= 0xDFFF)) Error("Invalid character code");
    FCurrent.Text += Utf8Encode(code);
}
