#pragma once
// The partial factors of the design loads: g1 = gammaG * g1k and
// q1 = gammaQ * q1k, in the construction stage and the use stage alike.
//
// Each factor is read once, where it is chosen, into the extended value the
// run multiplies with and the text the sheet prints beside it ("g1=1.2*g1k=").
// The run, the tables and the batch take the chosen factors as they are, so a
// search over thousands of grid points reads no factor again. There is no
// default pair: whoever asks for a run names the factors it runs with.
//
// The sheet was designed for the factors of GB 50009-2012 (1.2 and 1.4),
// which it has always printed with a point whatever the separator;
// GB 55001-2021 asks for 1.3 and 1.5.

#include <optional>
#include <string>
#include <string_view>

#include "numeric/extended_arithmetic.h"

namespace deckslab {

struct LoadFactor {
  LoadFactor(Ext value, std::string text) : value(value), text(std::move(text)) {}
  Ext value;         // unrounded, as the sheet's own constants are held
  std::string text;  // as the sheet prints it

  bool operator==(const LoadFactor&) const = default;
};

struct LoadFactors {
  LoadFactor permanent;  // gammaG
  LoadFactor variable;   // gammaQ

  bool operator==(const LoadFactors&) const = default;
};

// The load codes whose factors a window offers.
enum class LoadCode { Gb50009, Gb55001 };
std::string_view loadCodeName(LoadCode code);  // "GB 50009-2012", ...

// A code's factors as a run with `decimalSeparator` prints them: GB
// 55001-2021's with that separator, as the sheet's other numbers;
// GB 50009-2012's always with a point, as the sheet has always printed them.
LoadFactors loadCodeFactors(LoadCode code, char decimalSeparator);

// The sheet's own factors, GB 50009-2012's, for a caller to name its choice.
inline LoadFactors sheetLoadFactors() { return loadCodeFactors(LoadCode::Gb50009, '.'); }

// The code whose pair `factors` is, by value: 1.20 is 1.2 however written.
std::optional<LoadCode> loadCodeOf(const LoadFactors& factors);

// A factor as the load codes write it: 1 to 2 in plain decimals with the
// run's separator ("1", "1.35", "2.0"), nothing else -- no sign, exponent or
// blank, which the sheet would print as they stand.
bool isLoadFactorText(std::string_view text, char decimalSeparator);

// gammaG and gammaQ as typed, each read exactly as a field's text is read
// (field_text.h) with the run's decimal separator and printed as typed.
// Throws the field's Error(Convert) for a text that is not a number.
LoadFactors readLoadFactors(std::string permanent, std::string variable, char decimalSeparator);

}  // namespace deckslab
