#pragma once
// The number formats of the report's placeholders.
//   "%0.0F"/"%0.0f"       fixed, no separator            56
//   "%0.2f", "%0.3f"      fixed, exactly 2 or 3 decimals  2.400
//   "%0.3e"/"%0.3E"       scientific, 3 significant       2.00E+005
//   "%0.4E"               scientific, 4 significant       1.235E+006
// The letter's case has no effect. Digits are rounded as decimal_digits.h
// says. A negative value whose printed digits are all zero prints without its
// sign. Under a fixed specifier a value of 1E18 or more prints compactly as
// its significant digits and exponent, e.g. 1.5E19 with two decimals.

#include <initializer_list>
#include <string>
#include <string_view>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

void appendFixed(std::string& out, Ext value, int decimals, char decimalSeparator);
void appendScientific(std::string& out, Ext value, int significantDigits, char decimalSeparator);

// Appends `literal` with each placeholder "%0.<n><f|F|e|E>" replaced by the
// next value. Any other text, "%" included, is copied as it stands.
void appendFormatted(std::string& out, std::string_view literal, std::initializer_list<Ext> values,
                     char decimalSeparator);

}  // namespace deckslab
