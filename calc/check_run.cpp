#include "calc/check_run.h"

#include <limits>

#include "calc/construction_stage.h"
#include "calc/deflection_check.h"
#include "calc/elastic_check.h"
#include "numeric/errors.h"
#include "calc/plastic_check.h"
#include "calc/section_properties.h"
#include "calc/supplementary_checks.h"

namespace deckslab {
namespace {

constexpr bool inSheetOrder() {
  for (std::size_t i = 0; i < kCheckCount; ++i)
    if (static_cast<std::size_t>(kChecks[i].check) != i) return false;
  return true;
}
static_assert(inSheetOrder(), "kChecks is indexed by Check");

void set(CheckResults& r, Check check, const Verdict& verdict) { r.verdicts[static_cast<std::size_t>(check)] = verdict; }
void set(CheckResults& r, Check check, const std::optional<Verdict>& verdict) {
  r.verdicts[static_cast<std::size_t>(check)] = verdict;
}

// A reached check: its verdict, or, without one, a check its input was
// missing for.
void setReached(CheckResults& r, Check check, const std::optional<Verdict>& verdict) {
  set(r, check, verdict);
  r.unchecked[static_cast<std::size_t>(check)] = !verdict;
}

// Shear is checked whenever the block is; punching only under a load.
void setSupplementary(CheckResults& r, const SupplementaryChecks& c) {
  if (c.secondType) set(r, Check::SecondTypeCapacity, c.secondType->verdict);
  setReached(r, Check::VerticalShear, c.vertical.verdict);
  setReached(r, Check::LongitudinalShear, c.longitudinal.verdict);
  if (c.punching.loaded) setReached(r, Check::Punching, c.punching.verdict);
  // The trigger decides, it does not check: no failure and no ratio.
  const double noRatio = std::numeric_limits<double>::quiet_NaN();
  set(r, Check::Ponding, Verdict{true, noRatio, c.ponding.deltaS, c.ponding.limit});
  r.pondingCounts = c.ponding.counts;
  if (!c.ponding.counts) return;
  set(r, Check::PondingTop, c.ponding.top);
  set(r, Check::PondingBottom, c.ponding.bottom);
  set(r, Check::PondingDeflection, c.ponding.deflection);
}

// Computes in the calculation run's order, recording each verdict as soon as
// the sheet would have written its line.
void computeChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors,
                   const std::optional<SupplementaryTexts>& supplementary, CheckResults& r) {
  SlabInputs in;
  SectionProperties s;
  readInputs(texts, decimalSeparator, in, s, factors);
  const auto values = supplementary ? std::optional(readSupplementaryInputs(*supplementary, decimalSeparator))
                                    : std::nullopt;
  computeSectionProperties(in, s);
  const ConstructionStage construction = computeConstructionStage(in, s);
  set(r, Check::ConstructionTop, construction.top);
  set(r, Check::ConstructionBottom, construction.bottom);
  set(r, Check::ConstructionDeflection, construction.deflection);

  const PlasticCheck plastic = computePlasticCheck(in, s);
  const ElasticCheck elastic = computeElasticCheck(in, s, plastic.loads);
  set(r, Check::SecondType, plastic.type);
  if (plastic.firstType) set(r, Check::Capacity, plastic.capacity);
  set(r, Check::ConcreteStress, elastic.concrete);
  set(r, Check::DeckStress, elastic.deck);

  const DeflectionCheck deflection = computeDeflectionCheck(in, s, plastic.loads);
  set(r, Check::UseDeflection, deflection.deflection);
  if (values) setSupplementary(r, computeSupplementaryChecks(in, s, construction, plastic, *values));
}

}  // namespace

std::string_view checkKey(Check check) { return kChecks[static_cast<std::size_t>(check)].key; }
std::string_view checkName(Check check) { return kChecks[static_cast<std::size_t>(check)].name; }

bool CheckResults::secondTypeSettled() const {
  const std::optional<Verdict>& type = (*this)[Check::SecondType];
  const std::optional<Verdict>& capacity = (*this)[Check::SecondTypeCapacity];
  return type && !type->passes && capacity && capacity->passes;
}

bool CheckResults::counts(Check check) const {
  const std::optional<Verdict>& v = (*this)[check];
  if (!v || v->passes) return false;
  return check != Check::SecondType || !secondTypeSettled();
}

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
    default: return {};
  }
}

std::string uncheckedKey(Check check) { return std::string(checkKey(check)) + "_unchecked"; }

std::string uncheckedName(Check check) {
  return std::string(checkName(check)) + "未验算：缺 " + std::string(missingInputs(check));
}

CheckResults runChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors,
                       const std::optional<SupplementaryTexts>& supplementary) {
  CheckResults r;
  try {
    computeChecks(texts, decimalSeparator, factors, supplementary, r);
  } catch (const FieldError& e) {
    r.error = e.message();
    r.errorField = e.field;
  } catch (const Error& e) {
    r.error = e.message();
  }
  return r;
}

}  // namespace deckslab
