#pragma once
// Tokens of the text form-file format. The text is outside input: every fault raises EReadError
// "Line %d: ..." and nothing grows beyond the size of the text.

#include <string>
#include <string_view>

enum class FormTokenKind { End, Ident, Integer, Float, String, Symbol };

struct FormToken {
    FormTokenKind Kind = FormTokenKind::End;
    std::string Text;  // identifier or number as written; the decoded value of a string
    char Symbol = 0;   // = : , . ( ) [ ] + -
    int Line = 1;
};

class FormLexer {
public:
    explicit FormLexer(std::string_view text);

    const FormToken& Peek() const { return FCurrent; }
    FormToken Next();
    int Line() const { return FCurrent.Line; }

    bool AtSymbol(char symbol) const { return FCurrent.Kind == FormTokenKind::Symbol && FCurrent.Symbol == symbol; }
    bool AtIdent(std::string_view ident) const;
    void ExpectSymbol(char symbol);
    std::string ExpectIdent();

    [[noreturn]] void Error(const std::string& what) const;

private:
    void Scan();
    void SkipBlanks();
    void ScanIdent();
    void ScanNumber();
    void ScanString();
    void ScanQuoted();
    void ScanCharCode();

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
    FormToken FCurrent;
};

// UTF-8 bytes of a code point (0..0x10FFFF, no surrogates).
std::string Utf8Encode(unsigned codePoint);
