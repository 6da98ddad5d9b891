#pragma once
// Conversions between the text of an input field (or a number column of the
// profile table) and a number. The decimal separator is the user's, passed in.

#include <string>
#include <string_view>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

// Reads a field's text, exactly as typed. Accepted, left to right:
//   spaces (blank only; a tab is not skipped), an optional "+" or "-",
//   digits with an optional separator and further digits -- at least one
//   digit or the separator ("5.", ".5" and "." alone, which is 0),
//   optionally "E"/"e", an optional sign and exponent digits (none counts as
//   0; digits are read only while the exponent is below 500),
//   spaces, the end.
// The result is the decimal value rounded once to nearest in extended
// precision (the same on every platform); the caller rounds it to double when
// it stores it (which can overflow). Throws Error(Convert) "'<text>' is not a
// valid floating point value" for any other text and for a value beyond the
// extended range; a value below it becomes a denormal or zero, as a result of
// the arithmetic does.
Ext parseFieldText(std::string_view text, char decimalSeparator);
// Whether parseFieldText takes `text`: a check before a run, where a text
// that is no number is to be named rather than computed with.
bool readsAsNumber(std::string_view text, char decimalSeparator);

// A number as a field shows it: the exact value's first 15 significant
// digits, halves away from zero,
// trailing zeros dropped; fixed notation for 1E-4 <= |rounded| < 1E15,
// otherwise d[.ddd]E[-]x ("1E-5", "1.23456789012346E15"); zero is "0".
std::string generalNumberText(double value, char decimalSeparator);

// `text` with its decimal separator `from` written as `to` when it reads as a
// number with `from` (parseFieldText); any other text as it stands, since it
// is no number with either separator and the engineer's text is kept. For
// moving typed numbers between separators: a change of the window's
// separator, and inputs files, which hold their numbers with a point.
std::string withDecimalSeparator(std::string text, char from, char to);

}  // namespace deckslab
