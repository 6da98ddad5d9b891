#pragma once
// The partial factors of the design loads: g1 = gammaG * g1k and
// q1 = gammaQ * q1k, in the construction stage and the use stage alike.
// They are kept as the decimal texts the engineer chose, so the sheet prints
// them exactly as given; the run reads them as it reads a field, into
// extended precision. The defaults are the factors of the load code the
// sheet was designed for (GB 50009-2012); GB 55001-2021 asks for 1.3 and 1.5.

#include <string>
#include <string_view>

#include "extended_arithmetic.h"

namespace deckslab {

struct LoadFactors {
  std::string permanent = "1.2";  // gammaG
  std::string variable = "1.4";   // gammaQ
};

// GB 55001-2021's 1.3 and 1.5, written with the run's decimal separator so
// they read as fields do and print as the sheet's other numbers.
LoadFactors currentCodeLoadFactors(char decimalSeparator);

// A factor as the load codes write it: 1 to 2 in plain decimals with the
// run's separator ("1", "1.35", "2.0"), nothing else -- no sign, exponent or
// blank, which the sheet would print as they stand.
bool isLoadFactorText(std::string_view text, char decimalSeparator);

// The factors as the run multiplies with them.
struct LoadFactorValues {
  Ext permanent;  // gammaG
  Ext variable;   // gammaQ
};

// Reads gammaG, then gammaQ, each exactly as a field's text is read
// (field_text.h) with the run's decimal separator, and keeps the extended
// value unrounded, as the sheet's own constants are held. The default texts
// "1.2" and "1.4" are the sheet's own literals, which it has always printed
// with a point whatever the separator; they read as 1.2 and 1.4 under any
// separator, so a run with the defaults is the run it always was. Throws the
// field's Error(Convert) for a text that is not a number.
LoadFactorValues readLoadFactors(const LoadFactors& factors, char decimalSeparator);

}  // namespace deckslab
