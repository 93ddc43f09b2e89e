#pragma once
// Number text and string helpers: locale-independent reals for settings files and results lists,
// locale reals for edits and labels, scanning numbers out of text, formula tokens, column letters
// and time spans.

#include <string>

// General format, 14 significant digits, the locale's decimal separator. Never fails: NaN and the
// infinities get the texts "NAN", "INF" and "-INF", and -0 is written "0".
std::string RealToStr(double x);
// RealToStr with "." as the decimal point: every real in settings files and results lists.
std::string RealToAmericanStr(double x);
// At most n significant digits and, where possible, at most n characters; n = 0 is the plain
// 15-digit text. When no text fits, the one-digit text is the answer; a negative n gives it too.
std::string RealToStrDigits(double x, int n);
std::string RealToAmericanStrDigits(double x, int n);
// General format, 8 significant digits, exponent of at least 4 digits.
std::string Float8_4(double x);
// Decimal text of n with "0" put in front until it is at least Digits characters long.
std::string IntToStrDigits(int n, int Digits);
// "[d d][hh:]mm:ss" of a span in seconds.
std::string SecondsToStr(int s);
// Spreadsheet column letters: 1 -> "A", 27 -> "AA"; empty for n <= 0.
std::string ColumnToCharHeader(int n);

// True when the whole of S reads as a real ("." as the point, leading blanks allowed).
bool IsNumber(const std::string& S);
// Deletes characters from the front of S until it is empty or starts with + - . 0-9 E e.
void EraseToNumber(std::string& S);
// EraseToNumber, then deletes the number at the front, then EraseToNumber again.
void EraseToNextNumber(std::string& S);
// The first integer of S, removed from S with the character that ended it. Raises EConvertError
// "Error during integer extraction" when none can be read, and for a number outside the 32-bit
// range (its leading digits are no answer).
int ExtractOneInt(std::string& S);
// The first real of S, removed from S up to the next number. Raises EConvertError
// "Error during floating point number extraction" when none can be read.
double ExtractOneReal(std::string& S);

// The locale's decimal separator replaced by "." (and back).
std::string Americanize(const std::string& S);
std::string DeAmericanize(const std::string& S);

// S without blanks (only the space character).
std::string StripBlanks(const std::string& S);
// Formula tokens: the single letter C standing between delimiters ( ) * + - / ^ or the text ends,
// compared without regard to case.
bool ContainsToken(const std::string& S, char C);
std::string ReplaceTokenWith(const std::string& S, char C, const std::string& R);
// As ReplaceTokenWith, but a letter directly followed by "(" (a function call) is no token.
std::string ReplaceTokenWithBracket(const std::string& S, char C, const std::string& R);
