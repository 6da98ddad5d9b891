#pragma once
// The check-only run: the same calculation as the calculate button's, from
// the same fourteen field texts parsed the same way, without writing a sheet.
// It yields the eight verdicts -- the very ones the sheet's lines are written
// from -- and the error a run would stop with.
//
// A check is reached when the sheet would hold its verdict line: a failure
// while reading or in the construction stage reaches none; one in the plastic
// or elastic computations reaches the three construction checks; one in the
// deflection computation reaches all but use_deflection. The capacity check
// is reached for first-type sections only.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fields.h"
#include "load_factors.h"
#include "verdict.h"

namespace deckslab {

// In the order of the sheet's lines.
enum class Check {
  ConstructionTop,         // M < fWsc
  ConstructionBottom,      // M < fWst
  ConstructionDeflection,  // v < min(l/180, 20)
  SecondType,              // Ap*f <= a1*fc*B*hc (passing means a first-type section)
  Capacity,                // M < 0.8*a1*fc*x*B*yp
  ConcreteStress,          // s1 < fc
  DeckStress,              // s2 < fa
  UseDeflection,           // v < L/360
};
inline constexpr std::size_t kCheckCount = 8;

// The check's key: construction_top, construction_bottom, ...
std::string_view checkKey(Check check);
// The check's Chinese name, as tables and the book print it: 施工阶段受压区强度, ...
std::string_view checkName(Check check);

struct CheckResults {
  std::array<std::optional<Verdict>, kCheckCount> verdicts;  // empty where the run did not reach the check
  std::optional<std::string> error;                          // the message of the error the run stopped with
  std::optional<Field> errorField;  // the field whose text or value that error was, when it was one's

  const std::optional<Verdict>& operator[](Check check) const { return verdicts[static_cast<std::size_t>(check)]; }
  // True when the sheet would hold no failed check and no error.
  bool passes() const;
};

CheckResults runChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors = {});

}  // namespace deckslab
