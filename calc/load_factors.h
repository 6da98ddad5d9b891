#pragma once
// The partial factors of the design loads: g1 = gammaG * g1k and
// q1 = gammaQ * q1k, in the construction stage and the use stage alike.
// They are kept as the decimal texts the engineer chose, so the sheet prints
// them exactly as given; the run reads them as it reads a field, into
// extended precision. The defaults are the factors of the load code the
// sheet was designed for (GB 50009-2012); GB 55001-2021 asks for 1.3 and 1.5.

#include <string>

namespace deckslab {

struct LoadFactors {
  std::string permanent = "1.2";  // gammaG
  std::string variable = "1.4";   // gammaQ
};

}  // namespace deckslab
