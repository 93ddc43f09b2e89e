/*
 * Formats reals and integers as text, scans numbers out of strings and finds single-letter formula
 * tokens. Real formatting goes through FloatToStrF with either the locale separator or "."; the
 * digit-limited form retries with fewer significant digits until the text fits. Extraction skips
 * to a number character, scans with ScanReal or ScanInteger, and cuts what it consumed from the
 * caller's string. Token replacement collects positions with TokenPositions, then rebuilds the
 * text in one pass with ReplaceAt.
 */
#include "core/ZyStrings.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/rtl/asciitext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"

namespace {

constexpr std::string_view kNumberCharacters = "+-.0123456789Ee";
constexpr std::string_view kTokenDelimiters = "()*+-/^";

bool IsNumberCharacter(char c) { return kNumberCharacters.find(c) != std::string_view::npos; }

std::string ReplacedChars(const std::string& S, char from, char to) {
    std::string result = S;
    std::replace(result.begin(), result.end(), from, to);
    return result;
}

std::string DigitsText(double x, int n, char separator) {
    // The first try uses n significant digits with an exponent of up to 4 digits; each later round
    // drops one digit while the text is longer than n, and precision 0 ends the loop with whatever
    // text that gives.
    if (n == 0) return FloatToStrF(x, ffGeneral, 15, 0, separator);
    int precision = n;
    std::string text = FloatToStrF(x, ffGeneral, precision, std::min(n, 4), separator);
    while (static_cast<int>(text.size()) > n && precision > 0) {
        --precision;
        text = FloatToStrF(x, ffGeneral, precision, 0, separator);
    }
    return text;
}

bool IsDelimiter(char c, bool bracketEndsToken) {
    // A "(" before a letter always delimits it, but after it only when bracketEndsToken is true,
    // so in "f(x)" the f is a function name for the bracket variant.
    if (c == '(' && !bracketEndsToken) return false;
    return kTokenDelimiters.find(c) != std::string_view::npos;
}

// The 0-based positions of the tokens C in S. A letter is a token when it stands alone or between
// delimiters and the ends of the text; with bracketEndsToken false a letter before "(" is a
// function name, not a token.
std::vector<std::size_t> TokenPositions(const std::string& S, char C, bool bracketEndsToken) {
    std::vector<std::size_t> positions;
    const char letter = UpperAscii(C);
    const std::size_t last = S.empty() ? 0 : S.size() - 1;
    for (std::size_t p = 0; p < S.size(); ++p) {
        if (UpperAscii(S[p]) != letter) continue;
        // In "2*x+1" the x has "*" before and "+" after, so position 2 is a token; in "max" the a
        // has letters on both sides and is none.
        const bool beforeOk = p == 0 || IsDelimiter(S[p - 1], true);
        const bool afterOk = p == last || IsDelimiter(S[p + 1], bracketEndsToken);
        if (beforeOk && afterOk) positions.push_back(p);
    }
    return positions;
}

std::string ReplaceAt(const std::string& S, const std::vector<std::size_t>& positions, const std::string& R) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t p : positions) {
        // Positions arrive ascending and each token is one character, so the copy resumes one past
        // each token.
        result.append(S, from, p - from);
        result += R;
        from = p + 1;
    }
    result.append(S, from, std::string::npos);
    return result;
}

std::string TwoDigits(int n) { return IntToStrDigits(n, 2); }

}  // namespace

std::string RealToStr(double x) { return FloatToStrF(x, ffGeneral, 14, 0); }

// Formatted with "." directly rather than by replacing the locale separator afterwards: the same
// text, and safe even for a separator that also occurs in number text.
std::string RealToAmericanStr(double x) { return FloatToStrF(x, ffGeneral, 14, 0, '.'); }

std::string RealToStrDigits(double x, int n) { return DigitsText(x, n, FormatSettings().DecimalSeparator); }
std::string RealToAmericanStrDigits(double x, int n) { return DigitsText(x, n, '.'); }

std::string Float8_4(double x) { return FloatToStrF(x, ffGeneral, 8, 4); }

std::string IntToStrDigits(int n, int Digits) {
    std::string text = IntToStr(n);
    if (static_cast<int>(text.size()) < Digits) text.insert(0, static_cast<std::size_t>(Digits) - text.size(), '0');
    return text;
}

std::string SecondsToStr(int s) {
    // Example: 90061 gives 1 second, 1 minute, 1 hour and 1 day, so the text is "1d01:01:01";
    // hours and days appear only when non-zero.
    const int seconds = s % 60;
    const int minutes = (s / 60) % 60;
    const int hours = (s / 3600) % 24;
    const int days = s / 86400;
    std::string text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (hours > 0) text = TwoDigits(hours) + ":" + text;
    if (days > 0) text = IntToStr(days) + "d" + text;
    return text;
}

std::string ColumnToCharHeader(int n) {
    std::string text;
    while (n > 0) {
        // Decrementing before the remainder makes the letters run A..Z without a zero digit: 27
        // gives 26 ("A"), then 1 becomes 0 ("A"), so "AA"; 28 gives "AB".
        --n;
        text.insert(text.begin(), static_cast<char>('A' + n % 26));
        n /= 26;
    }
    return text;
}

bool IsNumber(const std::string& S) {
    double value = 0.0;
    // As used throughout this file, ScanReal returns 0 when it read the whole text, else the
    // 1-based position where it stopped.
    return ScanReal(S, value) == 0;
}

void EraseToNumber(std::string& S) {
    const auto first = std::find_if(S.begin(), S.end(), IsNumberCharacter);
    S.erase(S.begin(), first);
}

void EraseToNextNumber(std::string& S) {
    EraseToNumber(S);
    const auto end = std::find_if_not(S.begin(), S.end(), IsNumberCharacter);
    S.erase(S.begin(), end);
    EraseToNumber(S);
}

int ExtractOneInt(std::string& S) {
    EraseToNumber(S);
    int value = 0;
    const int stop = ScanInteger(S, value);
    // Zero means the number ran to the end, so nothing is left in S.
    if (stop == 0) {
        S.clear();
        return value;
    }
    // Example: "12,34" stops at 3, the comma; number is "12" and erasing 3 characters leaves "34".
    const auto stopIndex = static_cast<std::size_t>(stop - 1);
    // A scan that stops on a digit stopped at an overflow: the digits before it are no answer.
    const bool overflow = stopIndex < S.size() && S[stopIndex] >= '0' && S[stopIndex] <= '9';
    const std::string number = S.substr(0, stopIndex);
    S.erase(0, static_cast<std::size_t>(stop));
    // Rescanning the cut text rejects a front such as a lone "-" or "." that holds no digits.
    if (overflow || ScanInteger(number, value) != 0) throw EConvertError("Error during integer extraction");
    return value;
}

double ExtractOneReal(std::string& S) {
    EraseToNumber(S);
    double value = 0.0;
    const int stop = ScanReal(S, value);
    if (stop == 0) {
        S.clear();
        return value;
    }
    const std::string number = S.substr(0, static_cast<std::size_t>(stop - 1));
    S.erase(0, static_cast<std::size_t>(stop));
    // Unlike the integer form, the rest is skipped up to the next number.
    EraseToNumber(S);
    if (ScanReal(number, value) != 0) throw EConvertError("Error during floating point number extraction");
    return value;
}

std::string Americanize(const std::string& S) {
    const char separator = FormatSettings().DecimalSeparator;
    // With "." as the separator the text comes back unchanged; only then is no copy with replaced
    // characters made.
    return separator == '.' ? S : ReplacedChars(S, separator, '.');
}

std::string DeAmericanize(const std::string& S) {
    const char separator = FormatSettings().DecimalSeparator;
    return separator == '.' ? S : ReplacedChars(S, '.', separator);
}

std::string StripBlanks(const std::string& S) {
    std::string result = S;
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    return result;
}

bool ContainsToken(const std::string& S, char C) { return !TokenPositions(S, C, true).empty(); }

std::string ReplaceTokenWith(const std::string& S, char C, const std::string& R) {
    return ReplaceAt(S, TokenPositions(S, C, true), R);
}

std::string ReplaceTokenWithBracket(const std::string& S, char C, const std::string& R) {
    return ReplaceAt(S, TokenPositions(S, C, false), R);
}
