#include "check_run.h"

#include "construction_stage.h"
#include "deflection_check.h"
#include "elastic_check.h"
#include "errors.h"
#include "plastic_check.h"
#include "section_properties.h"

namespace deckslab {
namespace {

constexpr bool inSheetOrder() {
  for (std::size_t i = 0; i < kCheckCount; ++i)
    if (static_cast<std::size_t>(kChecks[i].check) != i) return false;
  return true;
}
static_assert(inSheetOrder(), "kChecks is indexed by Check");

void set(CheckResults& r, Check check, const Verdict& verdict) { r.verdicts[static_cast<std::size_t>(check)] = verdict; }

// Computes in the calculation run's order, recording each verdict as soon as
// the sheet would have written its line.
void computeChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors, CheckResults& r) {
  SlabInputs in;
  SectionProperties s;
  readInputs(texts, decimalSeparator, in, s, factors);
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
}

}  // namespace

std::string_view checkKey(Check check) { return kChecks[static_cast<std::size_t>(check)].key; }
std::string_view checkName(Check check) { return kChecks[static_cast<std::size_t>(check)].name; }

bool CheckResults::passes() const {
  if (error) return false;
  for (const std::optional<Verdict>& v : verdicts)
    if (v && !v->passes) return false;
  return true;
}

CheckResults runChecks(const FieldTexts& texts, char decimalSeparator, const LoadFactors& factors) {
  CheckResults r;
  try {
    computeChecks(texts, decimalSeparator, factors, r);
  } catch (const FieldError& e) {
    r.error = e.message();
    r.errorField = e.field;
  } catch (const Error& e) {
    r.error = e.message();
  }
  return r;
}

}  // namespace deckslab
