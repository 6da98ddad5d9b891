/*
 * Looks up each check's key and name in kChecks, decides from a run's recorded verdicts whether it
 * passes, names the inputs a check lacked, and runs the calculation without a sheet, leaving any
 * failure recorded in the returned results rather than thrown.
 */
#include "calc/check_run.h"

#include "calc/calculation_run.h"
#include "numeric/errors.h"

namespace deckslab {
namespace {

// Walks kChecks at compile time and returns true only when each entry's check equals its index, so
// checkKey and checkName can index the table by the enum; the static_assert below stops the build
// if an entry is out of place.
constexpr bool inSheetOrder() {
  for (std::size_t i = 0; i < kCheckCount; ++i)
    if (static_cast<std::size_t>(kChecks[i].check) != i) return false;
  return true;
}
static_assert(inSheetOrder(), "kChecks is indexed by Check");

}  // namespace

std::string_view checkKey(Check check) { return kChecks[static_cast<std::size_t>(check)].key; }
std::string_view checkName(Check check) { return kChecks[static_cast<std::size_t>(check)].name; }

// A failing second-type verdict is settled only when a second-type capacity verdict exists and
// passes.
bool CheckResults::secondTypeSettled() const {
  const std::optional<Verdict>& type = (*this)[Check::SecondType];
  const std::optional<Verdict>& capacity = (*this)[Check::SecondTypeCapacity];
  return type && !type->passes && capacity && capacity->passes;
}

// Only a present, failing verdict counts; a missing one never does. A failing SecondType stops
// counting once secondTypeSettled() holds.
bool CheckResults::counts(Check check) const {
  const std::optional<Verdict>& v = (*this)[check];
  if (!v || v->passes) return false;
  return check != Check::SecondType || !secondTypeSettled();
}

// A recorded error, any counted failure or any unchecked flag fails the run; a run that recorded
// no verdicts at all passes.
bool CheckResults::passes() const {
  if (error) return false;
  for (const CheckInfo& c : kChecks)
    if (counts(c.check) || unchecked[static_cast<std::size_t>(c.check)]) return false;
  return true;
}

std::string_view missingInputs(Check check) {
  switch (check) {
    case Check::VerticalShear: return "ft";
    case Check::LongitudinalShear: return "m、k";
    // Without ft the vertical shear is left unchecked too, and named first.
    case Check::Punching: return "ft 或作用面边长 Pa、Pb";
    case Check::AsBuiltSupport: return "lb、ri（或超出公式适用范围）";
    case Check::SlabHogging:
    case Check::SlabHoggingDepth:
    case Check::SlabMinimumRatio:
    case Check::SlabCrackWidth: return "支座钢筋 d、s、c 或混凝土强度等级";
    // Checks with no input to miss get an empty view, so uncheckedName then ends with "缺 " and
    // nothing after it.
    default: return {};
  }
}

std::string uncheckedKey(Check check) { return std::string(checkKey(check)) + "_unchecked"; }

std::string uncheckedName(Check check) {
  return std::string(checkName(check)) + "未验算：缺 " + std::string(missingInputs(check));
}

// A null sink writes no sheet; runCalculation records its error in r before rethrowing, so
// swallowing it here leaves the error in r.
CheckResults runChecks(const RunInputs& inputs, const LoadFactors& factors) {
  CheckResults r;
  try {
    runCalculation(inputs, factors, nullptr, r);
  } catch (const Error&) {
    // Recorded in r.
  }
  return r;
}

CheckResults runChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors,
                       const std::optional<SupplementaryTexts>& supplementary) {
  return runChecks(RunInputs(texts, decimalSeparator, supplementary), factors);
}

}  // namespace deckslab
