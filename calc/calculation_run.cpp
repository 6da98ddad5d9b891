#include "calc/calculation_run.h"

#include <limits>

#include "calc/construction_as_built.h"
#include "calc/construction_stage.h"
#include "calc/deflection_check.h"
#include "calc/elastic_check.h"
#include "calc/plastic_check.h"
#include "calc/section_properties.h"
#include "calc/supplementary_checks.h"

namespace deckslab {
namespace {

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

// The steps in the sheet's order; `out` writes the sheet when there is one.
void runSteps(const RunInputs& inputs, const LoadFactors& factors, std::optional<ReportWriter>& out,
              CheckResults& r) {
  SlabInputs in;
  SectionProperties s;
  readInputs(inputs.fields, in, s, factors);
  const std::optional<SupplementaryValues> values = inputs.supplementaryValues();
  const DeckLayoutValues layout = inputs.deckLayoutValues();
  computeSectionProperties(in, s);
  const ConstructionStage construction = computeConstructionStage(in, s);
  // The deck as carried, when it is not the sheet's single span, replaces
  // the construction stage on the sheet and in the verdicts.
  std::optional<AsBuiltConstruction> asBuilt;
  if (!layout.asSheet()) asBuilt = computeAsBuiltConstruction(in, s, layout);
  if (out) {
    out->clear();
    writeParameterBlock(*out, in, s);
    if (asBuilt)
      writeAsBuiltConstruction(*out, in, s, *asBuilt, factors);
    else
      writeConstructionStage(*out, in, s, construction, factors);
  }
  if (asBuilt) {
    set(r, Check::AsBuiltSagging, asBuilt->saggingVerdict);
    set(r, Check::AsBuiltHogging, asBuilt->hoggingVerdict);
    setReached(r, Check::AsBuiltSupport, asBuilt->supportVerdict);
    set(r, Check::AsBuiltDeflection, asBuilt->deflectionVerdict);
  } else {
    set(r, Check::ConstructionTop, construction.top);
    set(r, Check::ConstructionBottom, construction.bottom);
    set(r, Check::ConstructionDeflection, construction.deflection);
  }

  const PlasticCheck plastic = computePlasticCheck(in, s);
  const ElasticCheck elastic = computeElasticCheck(in, s, plastic.loads);
  if (out) {
    writePlasticCheck(*out, in, s, plastic, factors);
    writeElasticCheck(*out, elastic);
    writeDeflectionHeading(*out);
  }
  set(r, Check::SecondType, plastic.type);
  if (plastic.firstType) set(r, Check::Capacity, plastic.capacity);
  set(r, Check::ConcreteStress, elastic.concrete);
  set(r, Check::DeckStress, elastic.deck);

  const DeflectionCheck deflection = computeDeflectionCheck(in, s, plastic.loads);
  if (out) writeDeflectionCheck(*out, deflection);
  set(r, Check::UseDeflection, deflection.deflection);

  if (!values) return;
  const SupplementaryChecks supplementary = computeSupplementaryChecks(in, s, construction, plastic, *values);
  if (out) writeSupplementaryChecks(*out, in, s, construction, plastic, *values, supplementary);
  setSupplementary(r, supplementary);
}

}  // namespace

void runCalculation(const RunInputs& inputs, const LoadFactors& factors, ReportSink* sink, CheckResults& results) {
  std::optional<ReportWriter> out;
  if (sink) out.emplace(*sink, inputs.decimalSeparator);
  try {
    runSteps(inputs, factors, out, results);
  } catch (const FieldError& e) {
    results.error = e.message();
    results.errorField = e.field;
    throw;
  } catch (const Error& e) {
    results.error = e.message();
    throw;
  }
}

void runCalculation(const FieldTexts& texts, char decimalSeparator, ReportSink& sink, const LoadFactors& factors,
                    const std::optional<SupplementaryTexts>& supplementary) {
  CheckResults results;
  runCalculation(RunInputs(texts, decimalSeparator, supplementary), factors, &sink, results);
}

}  // namespace deckslab
