#include "calc/calculation_run.h"

#include <limits>

#include "calc/check_record.h"
#include "calc/construction_as_built.h"
#include "calc/construction_stage.h"
#include "calc/continuous_support.h"
#include "calc/deflection_check.h"
#include "calc/elastic_check.h"
#include "calc/plastic_check.h"
#include "calc/propped_use_stage.h"
#include "calc/section_properties.h"
#include "calc/supplementary_checks.h"

namespace deckslab {
namespace {

// The deck as carried answers the block's ponding trigger; its allowance is
// in the as-built checks, so the single span's three repeated checks are not
// reached.
void setAsBuiltPonding(CheckResults& r, const AsBuiltPonding& p) {
  set(r, Check::Ponding, Verdict{true, std::numeric_limits<double>::quiet_NaN(), p.deltaS, p.limit});
  r.pondingCounts = p.counts;
  for (Check repeated : {Check::PondingTop, Check::PondingBottom, Check::PondingDeflection})
    r.verdicts[static_cast<std::size_t>(repeated)].reset();
}

// The steps in the sheet's order; `out` writes the sheet when there is one.
void runSteps(const RunInputs& inputs, const LoadFactors& factors, std::optional<ReportWriter>& out,
              CheckResults& r) {
  SlabInputs in;
  SectionProperties s;
  readInputs(inputs.fields, in, s, factors);
  const std::optional<SupplementaryValues> values = inputs.supplementaryValues();
  const DeckLayoutValues layout = inputs.deckLayoutValues();
  const ContinuousSlabValues continuous = inputs.continuousSlabValues();
  computeSectionProperties(in, s);
  const ConstructionStage construction = computeConstructionStage(in, s);
  // The deck as carried, when it is not the sheet's single span, replaces
  // the construction stage on the sheet and in the verdicts.
  std::optional<AsBuiltConstruction> asBuilt, beforePonding;
  std::optional<AsBuiltPonding> ponding;
  if (!layout.asSheet()) {
    asBuilt = computeAsBuiltConstruction(in, s, layout);
    // The block's ponding allowance joins the wet concrete of the deck as
    // carried, which is then computed again with it.
    if (values) {
      ponding = computeAsBuiltPonding(in, *asBuilt);
      beforePonding = asBuilt;
      if (ponding->counts) asBuilt = computeAsBuiltConstruction(in, s, layout, ponding->extraWeight);
    }
  }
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
  // A propped deck hands the slab its load history: the stresses follow it,
  // and their verdicts are the ones the run keeps.
  std::optional<ProppedUseStage> propped;
  if (layout.props > 0) propped = computeProppedUseStage(in, s, elastic, layout);
  if (out) {
    writePlasticCheck(*out, in, s, plastic, factors);
    if (propped)
      writeProppedUseStage(*out, in, s, elastic, *propped, factors);
    else
      writeElasticCheck(*out, elastic);
    writeDeflectionHeading(*out);
  }
  set(r, Check::SecondType, plastic.type);
  if (plastic.firstType) set(r, Check::Capacity, plastic.capacity);
  set(r, Check::ConcreteStress, propped ? propped->concrete : elastic.concrete);
  set(r, Check::DeckStress, propped ? propped->deck : elastic.deck);

  const DeflectionCheck deflection = computeDeflectionCheck(in, s, plastic.loads);
  if (out) writeDeflectionCheck(*out, deflection);
  set(r, Check::UseDeflection, deflection.deflection);

  // The slab continuous in use: its supports, after the use stage; the
  // block's shear then is theirs.
  std::optional<ContinuousShear> shear;
  if (!continuous.asSheet()) {
    const ContinuousSupportCheck supports = computeContinuousSupport(in, s, plastic.loads, continuous);
    if (out) writeContinuousSupport(*out, in, s, plastic.loads, supports);
    setReached(r, Check::SlabHogging, supports.hoggingVerdict);
    setReached(r, Check::SlabHoggingDepth, supports.depthVerdict);
    setReached(r, Check::SlabMinimumRatio, supports.ratioVerdict);
    setReached(r, Check::SlabCrackWidth, supports.crackVerdict);
    shear = ContinuousShear{supports.V, supports.Ls};
  }

  if (!values) return;
  const SupplementaryChecks supplementary = computeSupplementaryChecks(in, s, construction, plastic, *values, shear);
  if (out) {
    writeSupplementaryChecks(*out, in, s, construction, plastic, *values, supplementary,
                             continuous.asSheet() ? "(三)" : "(四)", !ponding);
    if (ponding) writeAsBuiltPonding(*out, in, *beforePonding, *ponding);
  }
  setSupplementary(r, supplementary);
  if (ponding) setAsBuiltPonding(r, *ponding);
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
